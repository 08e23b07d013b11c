// Armor chests in whole-game runs on the scripted ads provider: the window's
// watch button, videos watched, closed early and failing, the armor won.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_game.h"

namespace {

struct ChestRun {
    TempDir data;
    GameRun run;
    nlohmann::json Dump(const std::string& name) const {
        return ReadJson(data.path / ("chest_" + name + ".json"));
    }
    const nlohmann::json& Chest(const nlohmann::json& d) const { return d["chests"]["armor"][0]; }
};

const ChestRun& TheRun() {
    static ChestRun r = [] {
        ChestRun c;
        c.run = RunGame({"--headless", "--data-dir", c.data.str(), "--script",
                         ScenarioScript("chest_rewarded.txt")},
                        c.data.path);
        return c;
    }();
    return r;
}

TEST(ChestRun, RunsToTheEndOnTheScriptedProvider) {
    ASSERT_EQ(TheRun().run.exitCode, 0) << TheRun().run.output;
    EXPECT_EQ(TheRun().Dump("watching")["ads"]["provider"], "scripted");
}

// Each step of the run: what is on screen, the game clock and the chest.
TEST(ChestRun, EachVideoCountsOnlyWhenWatchedToTheEnd) {
    struct Step {
        const char* dump;
        nlohmann::json onScreen;
        float timeScale;
        bool musicPaused;
        int watched;
        const char* progress;
        bool windowShown;
    };
    const Step steps[] = {
        {"watching", "rewarded", 0, true, 0, "0/3", true},
        {"one", nullptr, 1, false, 1, "1/3", true},
        {"closed", nullptr, 1, false, 1, "1/3", true},  // closed early: nothing counted
        {"before_fail", "rewarded", 0, true, 2, "2/3", true},
        {"failed", nullptr, 1, false, 2, "2/3", true},  // failing: the game runs on
        {"complete", nullptr, 1, false, 3, "3/3", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dump);
        const nlohmann::json d = TheRun().Dump(s.dump);
        ASSERT_TRUE(d.is_object());
        EXPECT_EQ(d["ads"]["onScreen"], s.onScreen);
        EXPECT_EQ(d["ads"]["timeScale"], s.timeScale);
        EXPECT_EQ(d["ads"]["musicPaused"], s.musicPaused);
        EXPECT_EQ(TheRun().Chest(d)["watched"], s.watched);
        EXPECT_EQ(d["chests"]["window"]["progress"], s.progress);
        EXPECT_EQ(d["chests"]["window"]["shown"], s.windowShown);
        EXPECT_EQ(d["gameState"], "Playing");
    }
}

TEST(ChestRun, TheArmorIsStoredWithTheLastVideoAndPutOnOnceTheLidIsOpen) {
    const nlohmann::json complete = TheRun().Dump("complete");
    // Stored before the lid's animation, not worn yet.
    EXPECT_EQ(TheRun().Chest(complete)["unlocked"], true);
    EXPECT_EQ(TheRun().Chest(complete)["won"], false);
    const nlohmann::json won = TheRun().Dump("won");
    EXPECT_EQ(TheRun().Chest(won)["won"], true);
    EXPECT_EQ(won["chests"]["suitWorn"], "Attack");
    EXPECT_EQ(won["player"]["wearingArmor"], true);
    EXPECT_EQ(StoredValue(TheRun().data.path, "ARMORAttack1"), "1");
}

TEST(ChestRun, ACompleteChestAsksForNoMoreVideos) {
    // Five videos were displayed; the presses on the full chest and the
    // second press while one was pending asked for none.
    EXPECT_EQ(TheRun().Dump("won")["ads"]["rewardeds"], 5);
    EXPECT_EQ(StoredValue(TheRun().data.path, "REWARDEDS_NB1"), "5");
    EXPECT_EQ(TheRun().Dump("won")["ads"]["pending"], false);
}

TEST(ChestRun, AWonChestIsGoneOnTheNextRun) {
    const ChestRun& first = TheRun();
    ASSERT_EQ(first.run.exitCode, 0);
    const std::string dump = (first.data.path / "again.json").string();
    GameRun again =
        RunGame({"--headless", "--frames", "5", "--data-dir", first.data.str(), "--dump", dump});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(ReadJson(dump)["chests"]["armor"], nlohmann::json::array());
}

}  // namespace

namespace {

// The plain chest: one press of the interact button opens it for good.
TEST(PlainChestRun, OnePressOpensItAndItStaysOpen) {
    TempDir data;
    GameRun r = RunGame(
        {"--headless", "--data-dir", data.str(), "--script", ScenarioScript("plain_chest.txt")},
        data.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json near = ReadJson(data.path / "plain_near.json");
    const nlohmann::json open = ReadJson(data.path / "plain_open.json");
    const auto has = [](const nlohmann::json& buttons, const char* name) {
        return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
    };
    EXPECT_TRUE(has(near["buttons"], "interact"));
    EXPECT_FALSE(has(near["buttons"], "jump"));
    EXPECT_EQ(near["chests"]["plain"][0]["open"], false);
    // The first interstitial request only arms the pacing: it opens at once.
    EXPECT_EQ(open["chests"]["plain"][0]["open"], true);
    EXPECT_EQ(open["chests"]["plain"][0]["interractable"], false);
    EXPECT_TRUE(has(open["buttons"], "jump"));
    EXPECT_FALSE(has(open["buttons"], "interact"));
    EXPECT_EQ(StoredValue(data.path, "Chest11"), "1");

    // The next launch finds it open and no longer usable.
    const std::string dump = (data.path / "again.json").string();
    GameRun again =
        RunGame({"--headless", "--frames", "5", "--data-dir", data.str(), "--dump", dump});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json plain = ReadJson(dump)["chests"]["plain"][0];
    EXPECT_EQ(plain["open"], true);
    EXPECT_EQ(plain["interractable"], false);
}

}  // namespace
