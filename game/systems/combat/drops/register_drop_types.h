// The currency drop types that content files may name.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterDropTypes(eng::TypeRegistry& types);
