/*
 * Holds the accepted quests and keeps the list of their guids on disk. AddQuest is the one way in,
 * both for a newly accepted quest and for each guid that Load finds in the registry; it binds,
 * restores and activates the quest, then announces it. `_loading` tells the two cases apart, so
 * that Load does not rewrite the list it is restoring. The deletion of save files empties the list
 * through the event subscribed in Awake.
 */
#include "quests/quest_inventory.h"

#include <nlohmann/json.hpp>

#include "core/data_manager.h"
#include "core/so_registry.h"
#include "quests/quest.h"
#include "quests/quest_file.h"
#include "store/data_folder.h"

QuestInventory* QuestInventory::Instance(const eng::World& world) {
    return world.singletons().Get<QuestInventory>();
}

void QuestInventory::Awake() {
    KSBehaviour::Awake();
    world().singletons().Claim(this);
    if (DataManager* dm = dataManager()) {
        // Remembered so that OnDestroy unsubscribes from this same DataManager; the listener
        // captures this component and must not outlive it.
        _dataManager = eng::RefOf(dm);
        dm->OnDeleteSaveFiles.AddListener([this] { Clear(); }, this);
    }
}

void QuestInventory::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (DataManager* dm = _dataManager.get()) dm->OnDeleteSaveFiles.RemoveListener(this);
}

std::filesystem::path QuestInventory::File() const {
    std::filesystem::path folder = QuestFile::Folder(world());
    return folder.empty() ? folder : folder / FILE_NAME;
}

std::vector<std::string> QuestInventory::QuestIds() const {
    std::vector<std::string> ids;
    for (auto& q : _listQuest) ids.push_back(q->guid);
    return ids;
}

// Compares addresses, not guids: two Quest objects with the same guid count as different.
bool QuestInventory::Contains(const Quest& quest) const {
    for (auto& q : _listQuest)
        if (q.get() == &quest) return true;
    return false;
}

void QuestInventory::AddQuest(const std::shared_ptr<Quest>& quest) {
    if (!quest) return;
    if (Contains(*quest)) {
        DebugLogWarning("Already contains this quest : " + quest->name + " (Quest)");
        return;
    }
    _listQuest.push_back(quest);
    // The order matters: LoadSave finds its file through the bound world, and Activate turns away
    // a quest whose restored isClaimed is true.
    quest->Bind(world());
    quest->LoadSave();
    quest->Activate();
    // The list is written at once, so an accepted quest outlives a crash.
    if (!_loading) SaveList();
    onAddQuest.Invoke(*quest);
}

std::vector<std::shared_ptr<Quest>> QuestInventory::GetListActiveQuests() const {
    std::vector<std::shared_ptr<Quest>> out;
    for (auto& q : _listQuest)
        if (q->isActive) out.push_back(q);
    return out;
}

int QuestInventory::GetTotalNbQuestCompleted() const {
    int n = 0;
    for (auto& q : _listQuest) n += q->isComplete ? 1 : 0;
    return n;
}

bool QuestInventory::SaveList() const {
    const std::filesystem::path file = File();
    // Without a store there is no path, and the result is false with nothing logged.
    if (file.empty()) return false;
    std::string error;
    if (!eng::WriteFileAtomically(file, nlohmann::json(QuestIds()).dump(2) + "\n", &error)) {
        world().log().Error("[QuestInventory] " + error);
        return false;
    }
    return true;
}

void QuestInventory::Save() {
    DebugLog("[QuestInventory] Saving ...");
    // A quest whose file cannot be written logs its own error and does not stop the others or the
    // list.
    for (auto& q : _listQuest) q->Save();
    SaveList();
    DebugLog("[QuestInventory] Save done !\n");
}

void QuestInventory::Load() {
    DebugLog("[QuestInventory] Loading ...");
    // The registry loads (and checks its guids) at every start, quests or not.
    auto registry = SO_Registry::GetInstance(world());
    const std::filesystem::path file = File();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::string text, error;
    if (!eng::ReadDataFile(file, kMaxFileBytes, text, &error)) {
        world().log().Error("[QuestInventory] " + error + ": read as no quests");
        return;
    }
    std::vector<std::string> guids;
    if (!ReadList(text, guids)) {
        world().log().Error("[QuestInventory] " + file.string() +
                            " is not a JSON array of guids: read as no quests");
        return;
    }
    if (!registry) {
        world().log().Error("Cant retrieve ScriptableObjectsRegistry");
        return;
    }
    // While set, AddQuest skips SaveList; otherwise a stored list of a, b, c would be overwritten
    // with just a after the first quest.
    _loading = true;
    for (const std::string& guid : guids) {
        auto it = registry->registry.find(guid);
        // Null both for a guid the registry does not know and for an asset that is not a Quest.
        auto quest =
            it == registry->registry.end() ? nullptr : std::dynamic_pointer_cast<Quest>(it->second);
        if (!quest) {
            world().log().Warning("[QuestInventory] no quest '" + guid +
                                  "' in the registry: skipped");
            continue;
        }
        // A guid listed twice finds the same object, and AddQuest refuses it the second time with
        // a warning.
        AddQuest(quest);
    }
    _loading = false;
    DebugLog("[QuestInventory] Loading Done !");
}

bool QuestInventory::ReadList(const std::string& text, std::vector<std::string>& guids) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Text that does not parse gives a discarded value, which is no array either, so this one test
    // covers both and leaves `guids` as it was.
    if (!j.is_array()) return false;
    guids.clear();
    for (const auto& e : j)
        if (e.is_string()) guids.push_back(e.get<std::string>());
    return true;
}

// Changes memory only: the quests lose isActive and leave the list, and no file is written or
// removed here.
void QuestInventory::Clear() {
    for (auto& q : _listQuest) q->Deactivate();
    _listQuest.clear();
}
