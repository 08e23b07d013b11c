// Registers the core game types so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterCoreTypes(eng::TypeRegistry& types);
