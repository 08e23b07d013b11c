// Quests and talks in whole-game runs: a kill quest accepted, done and
// claimed pays once and stays claimed across a restart and a kill right
// after the claim; a talk with the scout behind the landing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_game.h"

namespace {

// The game's content with a player that outlives the soldiers' fire.
std::filesystem::path ToughPlayerContent(const std::filesystem::path& dir) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(STORMSUIT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path player = content / "Templates" / "Player.json";
    nlohmann::json p = ReadJson(player);
    for (auto& c : p["components"])
        if (c["type"] == "PlayerTPS") c["fields"]["_lifeMax"] = 100000;
    std::ofstream(player) << p.dump(2);
    return content;
}

const nlohmann::json& QuestIn(const nlohmann::json& dump, const std::string& guid) {
    for (const auto& q : dump["quests"])
        if (q["guid"] == guid) return q;
    static const nlohmann::json none;
    return none;
}

nlohmann::json QuestFile(const std::filesystem::path& data, const std::string& guid) {
    return ReadJson(data / ("Quest_" + guid));
}

constexpr const char* kGuid = "q-clear-the-landing";
constexpr int kReward = 30;

TEST(QuestRun, AKillQuestClaimedPaysOnceAndStaysClaimedAfterARestart) {
    TempDir dir;
    const auto content = ToughPlayerContent(dir.path);
    const auto data = dir.path / "data";
    GameRun r =
        RunGame({"--headless", "--frames", "1421", "--content-dir", content.string(), "--data-dir",
                 data.string(), "--script", ScenarioScript("quests_kill_claim.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json offer = ReadJson(dir.path / "offer.json");
    EXPECT_EQ(offer["questOffer"]["guid"], kGuid);
    EXPECT_EQ(offer["questOffer"]["reward"], std::to_string(kReward));

    const nlohmann::json before = ReadJson(dir.path / "before_claim.json");
    const nlohmann::json after = ReadJson(dir.path / "after_claim.json");
    const nlohmann::json end = ReadJson(dir.path / "end.json");
    const auto& done = QuestIn(before, kGuid);
    EXPECT_EQ(done["complete"], true);
    EXPECT_EQ(done["claimed"], false);
    EXPECT_EQ(done["objectives"][0]["progress"], 3);
    // No currency piece in flight: the balance moves by the claim alone.
    for (const auto* d : {&before, &after, &end}) EXPECT_EQ((*d)["drops"]["inFlight"], 0);
    const int paid = before["currency"].get<int>();
    EXPECT_EQ(after["currency"], paid + kReward);
    EXPECT_EQ(end["currency"], paid + kReward);
    EXPECT_EQ(QuestIn(end, kGuid)["claimed"], true);
    EXPECT_EQ(StoredValue(data, "CURRENCYSOFT1"), std::to_string(paid + kReward));
    EXPECT_EQ(QuestFile(data, kGuid)["isClaimed"], true);
    EXPECT_EQ(ReadJson(data / "QuestInventory"), nlohmann::json({kGuid}));

    // Restarted: the giver offers its next quest, and nothing can be claimed.
    GameRun again = RunGame({"--headless", "--frames", "131", "--content-dir", content.string(),
                             "--data-dir", data.string(), "--script",
                             WriteScript(dir.path,
                                         "at 10 stick 0.5 1\nat 70 stick 0 0\n"
                                         "at 80 dump restart_offer.json\n"
                                         "at 90 button click quests\n"
                                         "at 120 button click questClaim\n"
                                         "at 130 dump restart_end.json\n")},
                            dir.path);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json offered = ReadJson(dir.path / "restart_offer.json");
    EXPECT_EQ(offered["questOffer"]["guid"], "q-silence-the-turret");
    const nlohmann::json restarted = ReadJson(dir.path / "restart_end.json");
    EXPECT_EQ(QuestIn(restarted, kGuid)["claimed"], true);
    EXPECT_EQ(QuestIn(restarted, kGuid)["active"], false);
    EXPECT_EQ(restarted["currency"], paid + kReward);
    EXPECT_NE(again.output.find("questClaim button is not on screen"), std::string::npos)
        << again.output;
    EXPECT_EQ(StoredValue(data, "CURRENCYSOFT1"), std::to_string(paid + kReward));
}

TEST(QuestRun, KilledRightAfterAClaimKeepsTheNutsOnceAndTheClaim) {
    TempDir dir;
    const auto content = ToughPlayerContent(dir.path);
    const auto data = dir.path / "data";
    std::filesystem::create_directories(data);
    // The script's run without its end: the game goes on until it is killed.
    std::ifstream in(ScenarioScript("quests_kill_claim.txt"));
    std::string script((std::istreambuf_iterator<char>(in)), {});
    script = script.substr(0, script.find("at 1390"));
    // The spawned game runs in the test's folder: its dumps go to ours.
    for (size_t at = script.find(" dump "); at != std::string::npos;
         at = script.find(" dump ", at + 1))
        script.insert(at + 6, dir.str() + "/");
    const std::string scriptFile = WriteScript(dir.path, script);
    int pid = SpawnGame({"--headless", "--content-dir", content.string(), "--data-dir",
                         data.string(), "--script", scriptFile});
    ASSERT_GT(pid, 0);
    auto claimed = [&] {
        std::error_code ec;
        if (!std::filesystem::exists(data / (std::string("Quest_") + kGuid), ec)) return false;
        const nlohmann::json f = QuestFile(data, kGuid);
        return f.is_object() && f.value("isClaimed", false);
    };
    const bool sawClaim = WaitFor(claimed, 60);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(sawClaim);
    ASSERT_TRUE(WIFSIGNALED(status));
    const int paid = ReadJson(dir.path / "before_claim.json")["currency"].get<int>();

    GameRun next =
        RunGame({"--headless", "--frames", "5", "--content-dir", content.string(), "--data-dir",
                 data.string(), "--dump", (dir.path / "next.json").string()});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(StoredValue(data, "CURRENCYSOFT1"), std::to_string(paid + kReward));
    const nlohmann::json d = ReadJson(dir.path / "next.json");
    EXPECT_EQ(QuestIn(d, kGuid)["claimed"], true);
    EXPECT_EQ(QuestIn(d, kGuid)["active"], false);
}

TEST(QuestRun, TalkingToTheScout) {
    TempDir dir;
    GameRun r = RunGame({"--headless", "--data-dir", (dir.path / "data").string(), "--script",
                         ScenarioScript("quests_talk.txt")},
                        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto dump = [&](const char* name) {
        return ReadJson(dir.path / (std::string(name) + ".json"));
    };
    using J = nlohmann::json;
    const J zone = dump("zone");
    EXPECT_EQ(zone["conversation"], nullptr);
    EXPECT_NE(std::find(zone["buttons"].begin(), zone["buttons"].end(), "interact"),
              zone["buttons"].end());
    struct Step {
        const char* dump;
        const char* bubble;  // nullptr: no talk
        J answers;
        const char* camera;
    } steps[] = {
        {"typing_not_yet", "Hello", J::array(), "cutscene"},
        {"typing", "Hello", J::array(), "cutscene"},
        {"answers", "Hello", {"talkYes", "talkNo"}, "cutscene"},
        {"offer", "Offer", {"talkYesVideo", "talkNo"}, "cutscene"},
        // The video is refused: nothing changes.
        {"refused", "Offer", {"talkYesVideo", "talkNo"}, "cutscene"},
        {"closed", nullptr, nullptr, "orbit"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dump);
        const J d = dump(s.dump);
        EXPECT_EQ(d["camera"]["virtualCamera"], s.camera);
        // The tutorial's line and finger step aside for the bubbles and come back after.
        EXPECT_EQ(d["hud"]["tutorialText"].is_string(), s.bubble == nullptr);
        EXPECT_EQ(d["tutorialHint"]["shown"].is_string(), s.bubble == nullptr);
        // The scout stands out of the soldiers' reach: a talk costs no life.
        EXPECT_EQ(d["player"]["life"], zone["player"]["life"]);
        if (!s.bubble) {
            EXPECT_EQ(d["conversation"], nullptr);
            continue;
        }
        ASSERT_TRUE(d["conversation"].is_object());
        EXPECT_EQ(d["conversation"]["people"], "Scout");
        // Face to face, so the cutscene camera frames the two of them.
        const J& at = d["conversation"]["peoplePosition"];
        const J& from = d["player"]["position"];
        const J& fwd = d["player"]["forward"];
        const float dx = at[0].get<float>() - from[0].get<float>();
        const float dz = at[2].get<float>() - from[2].get<float>();
        const float len = std::sqrt(dx * dx + dz * dz);
        ASSERT_GT(len, 0.1f);
        EXPECT_GT((fwd[0].get<float>() * dx + fwd[2].get<float>() * dz) / len, 0.99f);
        EXPECT_EQ(d["conversation"]["bubble"], s.bubble);
        EXPECT_EQ(d["conversation"]["answers"], s.answers);
        // Talking takes the interact button away until the player comes back.
        EXPECT_EQ(std::find(d["buttons"].begin(), d["buttons"].end(), "interact"),
                  d["buttons"].end());
    }
    EXPECT_EQ(dump("typing_not_yet")["conversation"]["typed"], 0);
    const int typed = dump("typing")["conversation"]["typed"].get<int>();
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, dump("typing")["conversation"]["total"].get<int>());
}

// Where a quest giver's zone meets a chest's, their panels take turns: one
// screen on show, the other waiting, never one over the other; the
// tutorial's line is not drawn under them.
TEST(QuestRun, TheQuestPanelAndTheChestWindowTakeTurns) {
    TempDir dir;
    GameRun r = RunGame({"--headless", "--data-dir", (dir.path / "data").string(), "--script",
                         ScenarioScript("quest_beside_chest.txt")},
                        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(ReadJson(dir.path / "start.json")["hud"]["tutorialText"].is_string());
    const nlohmann::json near = ReadJson(dir.path / "both_near.json");
    EXPECT_EQ(near["questOffer"]["guid"], "q-clear-the-landing");
    EXPECT_EQ(near["chests"]["window"]["shown"], false);
    EXPECT_TRUE(near["hud"]["tutorialText"].is_null());
    const nlohmann::json closed = ReadJson(dir.path / "offer_closed.json");
    EXPECT_TRUE(closed["questOffer"].is_null());
    EXPECT_EQ(closed["chests"]["window"]["shown"], true);
    EXPECT_EQ(closed["chests"]["window"]["chest"], "ArmorChestAttack");
    EXPECT_TRUE(closed["hud"]["tutorialText"].is_null());
}

}  // namespace
