// QuestInventory: the player's quests, in the order they were accepted:
// active, complete and claimed alike. The list lives in the data folder's
// file "QuestInventory" (a JSON array of guids), each quest's progress in
// its own file; Load restores both and activates what is not claimed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ks_behaviour.h"
#include "events/event.h"

class Quest;

class QuestInventory : public KSBehaviour {
    ENG_TYPE(QuestInventory, KSBehaviour)
  public:
    static constexpr const char* FILE_NAME = "QuestInventory";
    // Far above any list or quest file the game writes; a bigger one is not read.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // The world's inventory (the first to wake); nothing before it wakes.
    static QuestInventory* Instance(const eng::World& world);

    eng::Event<Quest&> onAddQuest;

    const std::vector<std::shared_ptr<Quest>>& quests() const { return _listQuest; }
    // The guids of the held quests, in inventory order.
    std::vector<std::string> QuestIds() const;
    bool Contains(const Quest& quest) const;

    void AddQuest(const std::shared_ptr<Quest>& quest);
    std::vector<std::shared_ptr<Quest>> GetListActiveQuests() const;
    int GetTotalNbQuestCompleted() const;

    // Writes every quest's file, then the list.
    void Save();
    // Reads the list back; a missing file means no quests.
    void Load();
    // The guids of a "QuestInventory" text, in order (entries that are not
    // strings are skipped). False when the text is not a JSON array.
    static bool ReadList(const std::string& text, std::vector<std::string>& guids);

    void Awake() override;
    void OnDestroy() override;

  private:
    std::filesystem::path File() const;
    bool SaveList() const;
    void Clear();

    std::vector<std::shared_ptr<Quest>> _listQuest;
    eng::Ref<DataManager> _dataManager;
    bool _loading = false;
};
