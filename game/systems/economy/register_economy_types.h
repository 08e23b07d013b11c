// Registers the economy types (the shop screen) so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterEconomyTypes(eng::TypeRegistry& types);
