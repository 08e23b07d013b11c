// Every game type that content files may name.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterGameTypes(eng::TypeRegistry& types);
