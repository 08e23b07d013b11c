// Registers the quests types (the quest inventory) so that content files can name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterQuestsTypes(eng::TypeRegistry& types);
