// The types of the road of one shot that content may name: the player's
// input and body, the skill buttons and displays, and the target lock.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterFireTypes(eng::TypeRegistry& types);
