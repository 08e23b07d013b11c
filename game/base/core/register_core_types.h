// Registers the base types (save data, resources, registries, markers) so
// that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterCoreTypes(eng::TypeRegistry& types);
