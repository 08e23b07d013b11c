// Registers the interaction types (the interactable base, characters and their talks, quest givers)
// so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterInteractionTypes(eng::TypeRegistry& types);
