// A level world for races and escorts: real physics, the services kit, the
// save data, a Game with a map, a countdown label and a player body that the
// tests carry from place to place. Races come from small content trees, so
// they load and wake the way the maps' races do.
#pragma once

#include <string>

#include "core/data_manager.h"
#include "events/race_challenge.h"
#include "events/race_point.h"
#include "events/timer.h"
#include "events/ui_timer.h"
#include "game/enemies/enemy_world.h"
#include "ui/text.h"

namespace events_test {

class EventsWorld : public ::testing::Test {
  protected:
    EventsWorld() : level(true) {
        level.AddGameAndMap();
        data = level.world.CreateObject("DataManager")->AddComponent<DataManager>();
        eng::Object* label = level.world.CreateObject("Countdown");
        eng::Object* text = level.world.CreateObject("Text", label);
        text->AddComponent<eng::Text>();
        timerLabel = label->AddComponent<UITimer>();
        level.AddPlayer(kAway);
        level.Frames(1);
    }

    static constexpr glm::vec3 kAway{-200, 50, 0};

    // A race "id" on the map: the start ring at x = 0, `middle` rings 10 m
    // apart after it, then the end ring; 2 m trigger boxes at height 50. A
    // win drops `nuts` currency pieces.
    RaceChallenge* AddRace(const std::string& id, int middle, int seconds = 30, int nuts = 0) {
        nlohmann::json rings = nlohmann::json::array();
        auto ring = [&](const std::string& name, float x, bool start, bool end) {
            rings.push_back(
                {{"name", name},
                 {"position", {x, 50, 0}},
                 {"components",
                  {{{"type", "BoxCollider"},
                    {"fields", {{"isTrigger", true}, {"size", {2, 2, 2}}}}},
                   {{"type", "RacePoint"}, {"fields", {{"_isStart", start}, {"_isEnd", end}}}}}}});
        };
        ring("Start", 0, true, false);
        for (int i = 1; i <= middle; ++i) ring("Ring" + std::to_string(i), 10.f * i, false, false);
        ring("End", 10.f * (middle + 1), false, true);
        nlohmann::json root = {
            {"name", id},
            {"components",
             {{{"type", "RaceChallenge"},
               {"fields", {{"raceID", id}, {"_timeInSeconds", seconds}}}},
              {{"type", "Timer"}},
              {{"type", "ItemDrops"},
               {"fields",
                {{"_dropableTemplate", nuts ? nlohmann::json("Templates/Drops/Nut") : nullptr},
                 {"_nbDropMin", nuts},
                 {"_nbDropMax", nuts}}}}}},
            {"children", {{{"name", "RacePoints"}, {"children", rings}}}}};
        auto tmpl = std::dynamic_pointer_cast<eng::Object>(
            level.world.resources().Parse(root, "Test/" + id + ".json", id));
        eng::Object* o = level.world.Instantiate(*tmpl, &level.map->gameObject());
        level.Frames(1);
        return o->GetComponent<RaceChallenge>();
    }

    // Carries the player's body into the ring named `name` (or to `kAway`
    // for an empty name) and lets two physics steps see it there.
    void FlyTo(RaceChallenge& race, const std::string& name) {
        glm::vec3 at = kAway;
        if (!name.empty())
            at = race.gameObject().Find("RacePoints/" + name)->transform().position();
        // The capsule's centre is 1 m over the body's origin.
        level.player->transform().setPosition(at - glm::vec3(0, 1, 0));
        level.Frames(2);
    }
    // Through each ring in turn, out of reach between two.
    void FlyThrough(RaceChallenge& race, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            FlyTo(race, n);
            FlyTo(race, "");
        }
    }
    bool Shown(RaceChallenge& race, const std::string& name) {
        return race.gameObject().Find("RacePoints/" + name)->activeInHierarchy();
    }

    level_test::LevelWorld level;
    DataManager* data = nullptr;
    UITimer* timerLabel = nullptr;
};

}  // namespace events_test
