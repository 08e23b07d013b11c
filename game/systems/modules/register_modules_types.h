// Registers the modules types (the suit modules manager) so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterModulesTypes(eng::TypeRegistry& types);
