// Registers the boss component types that boss maps name.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterBossTypes(eng::TypeRegistry& types);
