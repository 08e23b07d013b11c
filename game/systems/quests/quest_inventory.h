// QuestInventory: the player's quests, kept in the file "QuestInventory" of
// the data folder as a JSON array of quest identifiers. This form holds the
// identifiers and their file; the quests themselves (objectives, rewards,
// their own files) are not in the game yet.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/ks_behaviour.h"

class QuestInventory : public KSBehaviour {
    ENG_TYPE(QuestInventory, KSBehaviour)
  public:
    static constexpr const char* FILE_NAME = "QuestInventory";

    // The identifiers of the held quests, in inventory order.
    const std::vector<std::string>& QuestIds() const { return _questIds; }

    // Writes the identifier list to the data folder.
    void Save();
    // Reads it back; a missing file means no quests.
    void Load();

  private:
    // Beside the key/value store; empty when the World has no store.
    std::filesystem::path File() const;
    std::vector<std::string> _questIds;
};
