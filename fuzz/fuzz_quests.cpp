// The data folder's quest files on any bytes: the "QuestInventory" list and a
// "Quest_" + guid progress file. Reading never throws or crashes, counters
// read within 0 and the int limit, and what was read writes back to text
// that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "quests/objective_kill_int_entity_id.h"
#include "quests/objective_pickup.h"
#include "quests/quest.h"
#include "quests/quest_file.h"
#include "quests/quest_inventory.h"

namespace {
// A kill, a pickup and a second kill: stored elements meet every pairing.
std::shared_ptr<Quest> MakeQuest() {
    auto q = std::make_shared<Quest>();
    q->guid = "fuzz-quest";
    auto kill = std::make_shared<ObjectiveKillIntEntityID>();
    kill->nbToKill = 3;
    kill->targetID = EEntityID::EnemyTank;
    auto pickup = std::make_shared<ObjectivePickup>();
    pickup->_nbToPickup = 2;
    pickup->_pickableID = PickableID::Crate;
    q->objectives = {kill, pickup, std::make_shared<ObjectiveKillIntEntityID>()};
    return q;
}

void CheckList(const std::string& text) {
    std::vector<std::string> guids;
    if (!QuestInventory::ReadList(text, guids)) return;
    const std::string written = nlohmann::json(guids).dump(2) + "\n";
    std::vector<std::string> again;
    if (!QuestInventory::ReadList(written, again) || again != guids) std::abort();
}

void CheckQuestFile(const std::string& text) {
    auto quest = MakeQuest();
    std::string error;
    if (!quest->LoadValuesFromJson(text, &error)) {
        if (error.empty()) std::abort();  // a refusal says why
        return;
    }
    for (const auto& o : quest->objectives) {
        if (auto* k = dynamic_cast<ObjectiveKillIntEntityID*>(o.get()); k && k->totalKilled < 0)
            std::abort();
        if (auto* p = dynamic_cast<ObjectivePickup*>(o.get()); p && p->_totalPickedUp < 0)
            std::abort();
    }
    const std::string written = QuestFile::Write(*quest);
    auto again = MakeQuest();
    if (!again->LoadValuesFromJson(written, &error)) std::abort();
    if (QuestFile::Write(*again) != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckList(text);
    CheckQuestFile(text);
    return 0;
}
