// The base ship's workshops in whole-game runs: the zones open their screens,
// the shop, the module and skill workshops spend the stored nuts once per
// purchase, an upgrade waits for its interstitial, and the armor workshop
// switches suits with their bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "run_game.h"

namespace {

using nlohmann::json;

struct WorkshopRun {
    TempDir dir;
    GameRun run;
    std::filesystem::path data() const { return dir.path / "data"; }
    json Dump(const std::string& name) const { return ReadJson(dir.path / (name + ".json")); }
};

WorkshopRun RunWorkshops(const std::string& script,
                         const std::vector<std::pair<std::string, int>>& seed) {
    WorkshopRun r;
    EXPECT_TRUE(SeedStoreValues(r.data(), seed));
    r.run =
        RunGame({"--headless", "--data-dir", r.data().string(), "--script", ScenarioScript(script)},
                r.dir.path);
    return r;
}

const WorkshopRun& Spending() {
    static WorkshopRun r = RunWorkshops("workshops_spending.txt", {{"CURRENCYSOFT1", 500}});
    return r;
}

const json* ShopItem(const json& dump, const std::string& name) {
    for (const auto& i : dump["workshops"]["shop"])
        if (i["name"] == name) return &i;
    return nullptr;
}

TEST(Workshops, EachZoneOpensItsScreenAndLeavingClosesIt) {
    ASSERT_EQ(Spending().run.exitCode, 0) << Spending().run.output;
    const std::pair<const char*, json> steps[] = {
        {"ws_shop_open", "shop"},        {"ws_deck", nullptr}, {"ws_mod_selected", "modules"},
        {"ws_skill_equipped", "skills"}, {"ws_end", nullptr},
    };
    for (const auto& [dump, open] : steps) {
        SCOPED_TRACE(dump);
        const json d = Spending().Dump(dump);
        EXPECT_EQ(d["workshops"]["open"], open);
        EXPECT_EQ(d["gameState"], "Playing");
    }
}

// A skill's entry in the shop shows the icon its skill shows everywhere else
// (the skill workshop, the slots), read from the skill's own file.
TEST(Workshops, TheShopShowsEachSkillsOwnIcon) {
    ASSERT_EQ(Spending().run.exitCode, 0) << Spending().run.output;
    const json d = Spending().Dump("ws_shop_open");
    int skills = 0;
    for (const auto& item : d["workshops"]["shop"]) {
        const std::string name = item["name"];
        if (name.rfind("Skill", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++skills;
        const json def = ReadJson(std::filesystem::path(STORMSUIT_CONTENT_DIR) / "Skills" /
                                  (name.substr(5) + ".json"));
        EXPECT_EQ(item["icon"], def["fields"]["icon"]);
    }
    EXPECT_GT(skills, 0);
}

// Balance and ownership after each purchase: 500, a module at 100 (tapped
// twice), its level 2 at 150 (tapped twice), a skill at 150.
TEST(Workshops, EveryPurchaseIsPaidOnceAndDelivered) {
    const struct {
        const char* dump;
        int balance;
        json turretLevel;  // null: not owned
        bool tripleShots;
    } steps[] = {
        {"ws_shop_open", 500, nullptr, false},
        {"ws_shop_bought", 400, 1, false},
        {"ws_mod_upgraded", 250, 2, false},
        {"ws_skill_equipped", 100, 2, true},
        {"ws_end", 100, 2, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dump);
        const json d = Spending().Dump(s.dump);
        const json& owned = d["workshops"]["owned"];
        EXPECT_EQ(d["currency"], s.balance);
        EXPECT_EQ(owned["modules"].value("Turret", json(nullptr)), s.turretLevel);
        const json& skills = owned["skills"];
        EXPECT_EQ(std::find(skills.begin(), skills.end(), "TripleShots") != skills.end(),
                  s.tripleShots);
    }
    EXPECT_EQ(StoredValue(Spending().data(), "CURRENCYSOFT1"), "100");
    EXPECT_EQ(StoredValue(Spending().data(), "mod_Turret1"), "1");
    EXPECT_EQ(StoredValue(Spending().data(), "SUITMOD_01"), R"({"_level":2})");
    EXPECT_EQ(StoredValue(Spending().data(), "TripleShots1"), "1");
}

TEST(Workshops, ABoughtModuleIsEquippedAndItsItemOwned) {
    const json d = Spending().Dump("ws_shop_bought");
    EXPECT_EQ(d["player"]["modules"][0]["kind"], "Turret");
    const json* item = ShopItem(d, "ModuleTurret");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((*item)["owned"], true);
    EXPECT_EQ((*item)["buyable"], false);
    // What the balance no longer covers is offered but not buyable.
    const json end = Spending().Dump("ws_end");
    const json* monumental = ShopItem(end, "Monumental");
    ASSERT_NE(monumental, nullptr);
    EXPECT_EQ((*monumental)["owned"], false);
    EXPECT_EQ((*monumental)["buyable"], false);
}

TEST(Workshops, TheModulePanelShowsTheLevelAndTheNextPrice) {
    const json selected = Spending().Dump("ws_mod_selected")["workshops"]["modulePanel"];
    EXPECT_EQ(selected["selected"], "Turret");
    EXPECT_EQ(selected["level"], "Lv. 1");
    EXPECT_EQ(selected["price"], 150);
    const json upgraded = Spending().Dump("ws_mod_upgraded")["workshops"]["modulePanel"];
    EXPECT_EQ(upgraded["level"], "Lv. 2");
    EXPECT_EQ(upgraded["price"], 300);
    EXPECT_EQ(upgraded["upgradeShown"], true);
    EXPECT_EQ(Spending().Dump("ws_mod_upgraded")["player"]["modules"][0]["level"], 2);
}

TEST(Workshops, ABoughtSkillGoesIntoTheChosenSlotAndMovesWhole) {
    EXPECT_EQ(Spending().Dump("ws_skill_equipped")["player"]["skills"],
              json({"SimpleShot", "TripleShots", "NONE"}));
    // Chosen again for slot 2: it leaves slot 1, no copy stays behind.
    EXPECT_EQ(Spending().Dump("ws_skill_moved")["player"]["skills"],
              json({"SimpleShot", "NONE", "TripleShots"}));
    // The slots reach the store with the save at the end of the run.
    EXPECT_EQ(StoredValue(Spending().data(), "SKILLMANAGER1"), R"({"listSkill":[4,0,5]})");
}

TEST(Workshops, TapsWhileTheUpgradesAdRunsBuyNothingMore) {
    const WorkshopRun r =
        RunWorkshops("workshops_pending_upgrade.txt", {{"CURRENCYSOFT1", 500}, {"mod_Turret1", 1}});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    const struct {
        const char* dump;
        const char* level;
        bool pending;
        json onScreen;
    } steps[] = {
        {"up_first", "Lv. 2", false, nullptr},  // no ad due yet: at once
        {"up_pending", "Lv. 2", true, "interstitial"},
        {"up_tapped_again", "Lv. 2", true, "interstitial"},
        {"up_done", "Lv. 3", false, nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dump);
        const json d = r.Dump(s.dump);
        EXPECT_EQ(d["workshops"]["modulePanel"]["level"], s.level);
        EXPECT_EQ(d["workshops"]["modulePanel"]["pending"], s.pending);
        EXPECT_EQ(d["ads"]["onScreen"], s.onScreen);
    }
    // 150 for level 2, 300 for level 3, nothing for the taps in between.
    EXPECT_EQ(StoredValue(r.data(), "CURRENCYSOFT1"), "50");
    EXPECT_EQ(StoredValue(r.data(), "SUITMOD_01"), R"({"_level":3})");
}

TEST(Workshops, TheVitalitySuitRaisesTheLifeMaximumWhileWorn) {
    const WorkshopRun r =
        RunWorkshops("workshops_armor.txt", {{"LEVEL1", 4}, {"ARMORVitality1", 1}});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.output;
    const double base = r.Dump("arm_start")["player"]["lifeMax"].get<double>();
    ASSERT_GT(base, 0);
    const struct {
        const char* dump;
        double lifeFactor;
        json open;
        bool vitalityUnlocked, vitalitySelected;
    } steps[] = {
        {"arm_open", 1, "armor", true, false},
        {"arm_vitality", 1.2, "armor", true, true},
        // Chosen again: nothing changes, the bonus is not added twice.
        {"arm_vitality_landed", 1.2, "armor", true, true},
        {"arm_basic", 1, "armor", true, false},
        {"arm_closed", 1, nullptr, true, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.dump);
        const json d = r.Dump(s.dump);
        EXPECT_NEAR(d["player"]["lifeMax"].get<double>(), base * s.lifeFactor, 1e-3);
        EXPECT_NEAR(d["workshops"]["stats"]["health"].get<double>(), s.lifeFactor, 1e-5);
        EXPECT_EQ(d["workshops"]["open"], s.open);
        for (const auto& slot : d["workshops"]["armorSlots"])
            if (slot["name"] == "Vitality") {
                EXPECT_EQ(slot["unlocked"], s.vitalityUnlocked);
                EXPECT_EQ(slot["selected"], s.vitalitySelected);
            }
    }
    // The suits not won stay locked (the dump is held: a loop over a part of a
    // temporary would read freed memory).
    const json open = r.Dump("arm_open");
    for (const auto& slot : open["workshops"]["armorSlots"])
        if (slot["name"] == "Attack" || slot["name"] == "Fly") {
            EXPECT_EQ(slot["unlocked"], false);
        }
}

}  // namespace
