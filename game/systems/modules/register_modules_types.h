// Registers the modules types (the manager, the definitions and their
// registry, the five module kinds) so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterModulesTypes(eng::TypeRegistry& types);
