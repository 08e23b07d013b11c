// Registers the quests types (quests, the inventory, the quest screens) so that content files can
// name them.
#pragma once

namespace eng {
class TypeRegistry;
}

void RegisterQuestsTypes(eng::TypeRegistry& types);
