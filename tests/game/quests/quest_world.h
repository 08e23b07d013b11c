// A world for quest tests: the store in a temporary folder (the quest files
// land beside it), the services kit, the save data, the pickables registry
// and an inventory with the link that tells it of kills and pickups. Quests
// are made in code, or read from JSON as content is.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/data_manager.h"
#include "economy/manager_pickables.h"
#include "game/enemies/enemy_world.h"
#include "interaction/quest_feed_link.h"
#include "quests/objective_kill_int_entity_id.h"
#include "quests/objective_pickup.h"
#include "quests/quest.h"
#include "quests/quest_feed.h"
#include "quests/quest_inventory.h"

namespace quest_test {

// Builds the objective in memory only. The counter is preset without marking anything complete, so
// Kill(id, 3, 3) stands at its target and is still open until something checks it.
inline std::shared_ptr<ObjectiveKillIntEntityID> Kill(EEntityID id, int n, int killed = 0) {
    auto o = std::make_shared<ObjectiveKillIntEntityID>();
    o->targetID = id;
    o->nbToKill = n;
    o->totalKilled = killed;
    return o;
}
inline std::shared_ptr<ObjectivePickup> Pickup(PickableID id, int n, int picked = 0) {
    auto o = std::make_shared<ObjectivePickup>();
    o->_pickableID = id;
    o->_nbToPickup = n;
    o->_totalPickedUp = picked;
    return o;
}

// Kept apart from the gtest fixture, so it can also be built on its own. The raw pointers refer to
// components on objects of `level`'s world and do not own them, so they are good only as long as
// that world is.
struct QuestRig {
    QuestRig() : level(true) {
        eng::World& w = level.world;
        data = w.CreateObject("DataManager")->AddComponent<DataManager>();
        // Starts the purse at zero, so tests can compare whole balances.
        data->SetCurrencySoftCount(0);
        pickables = w.CreateObject("ManagerPickables")->AddComponent<ManagerPickables>();
        eng::Object* p = w.CreateObject("Player");
        link = p->AddComponent<QuestFeedLink>();
        inventory = p->AddComponent<QuestInventory>();
        // Runs one frame, so the components have had their first update before a test or a derived
        // fixture goes on.
        level.Frames(1);
    }

    eng::World& world() { return level.world; }
    QuestFeed& feed() { return QuestFeed::Of(level.world); }
    std::filesystem::path folder() const { return level.dataDir.path(); }

    // The guid also names the quest's file, Quest_ and then the guid, so it should be unique
    // within a test. Negative `nuts` leaves the reward out, while 0 stores a reward of zero.
    std::shared_ptr<Quest> NewQuest(const std::string& guid,
                                    std::vector<std::shared_ptr<BaseQuestObjective>> objectives,
                                    int nuts = 10) {
        auto q = std::make_shared<Quest>();
        q->name = guid;
        q->guid = guid;
        q->Title = "Title of " + guid;
        q->objectives = std::move(objectives);
        if (nuts >= 0) q->rewards[EReward::Nuts] = nuts;
        return q;
    }

    // A missing file reads as an empty string, so a search in it finds nothing and does not throw.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(folder() / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written before
        // the next call can read it. An existing file is replaced.
        std::ofstream(folder() / name) << text;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder() / name); }
    int Searches(PickableID id) const {
        // Uses find, so that asking adds no entry. A kind without one counts as 0.
        auto it = pickables->itemSearched().find(id);
        return it == pickables->itemSearched().end() ? 0 : it->second;
    }

    level_test::LevelWorld level;
    DataManager* data = nullptr;
    ManagerPickables* pickables = nullptr;
    QuestFeedLink* link = nullptr;
    QuestInventory* inventory = nullptr;
};

// gtest builds a new fixture for each test, so no world, inventory or quest folder carries over.
class QuestWorld : public ::testing::Test, public QuestRig {};

}  // namespace quest_test
