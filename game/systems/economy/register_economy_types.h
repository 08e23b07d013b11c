// The shop screen, pickup and currency types that content files may name.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterEconomyTypes(eng::TypeRegistry& types);
