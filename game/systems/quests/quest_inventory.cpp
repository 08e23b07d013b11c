#include "quests/quest_inventory.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "store/data_folder.h"
#include "store/store.h"

std::filesystem::path QuestInventory::File() const {
    auto* kv = world().Get<eng::KeyValueStore>();
    return kv ? kv->file().parent_path() / FILE_NAME : std::filesystem::path();
}

void QuestInventory::Save() {
    DebugLog("[QuestInventory] Saving ...");
    const std::filesystem::path file = File();
    std::string error;
    if (!file.empty() && !eng::WriteFileAtomically(file, nlohmann::json(_questIds).dump(), &error))
        world().log().Error("[QuestInventory] " + error);
    DebugLog("[QuestInventory] Save done !\n");
}

void QuestInventory::Load() {
    DebugLog("[QuestInventory] Loading ...");
    const std::filesystem::path file = File();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    _questIds.clear();
    if (j.is_array())
        for (auto& e : j)
            if (e.is_string()) _questIds.push_back(e.get<std::string>());
    DebugLog("[QuestInventory] Loading Done !");
}
