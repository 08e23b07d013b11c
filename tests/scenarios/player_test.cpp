// The player in whole-game runs: a fall onto the kill floor loses the run
// and the retry (Return stands in for the lose menu's button) goes Home and
// plays again; a cleared map flies the player back to the base ship's
// console.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>

#include "run_game.h"

namespace {

using nlohmann::json;

bool HasScreen(const json& dump, const std::string& name) {
    for (auto& s : dump["screens"])
        if (s == name) return true;
    return false;
}

double Distance(const json& position, const std::array<double, 3>& to) {
    double sum = 0;
    for (size_t i = 0; i < 3; ++i) sum += std::pow(position[i].get<double>() - to[i], 2);
    return std::sqrt(sum);
}

// The world position of the object at `path` (child names) in a content
// template whose objects are not rotated.
std::array<double, 3> PositionIn(const json& root, const std::vector<std::string>& path) {
    std::array<double, 3> p{0, 0, 0};
    auto add = [&p](const json& o) {
        if (o.contains("position"))
            for (size_t i = 0; i < 3; ++i) p[i] += o["position"][i].get<double>();
    };
    add(root);
    const json* at = &root;
    for (const std::string& name : path) {
        const json* next = nullptr;
        for (auto& c : (*at)["children"])
            if (c["name"] == name) next = &c;
        if (!next) throw std::runtime_error("no object " + name);
        add(*next);
        at = next;
    }
    return p;
}

TEST(Player, KillFloorLosesAndTheRetryPlaysAgainFromTheSpawn) {
    TempDir data;
    auto at = [&](const char* name) { return (data.path / name).string(); };
    // Straight back from the spawn, over the plaza and off its far edge.
    const std::string script =
        "at 5 axis Vertical -1\n"
        "at 700 axis Vertical 0\n"
        "at 700 dump " +
        at("lose.json") +
        "\n"
        "at 701 key down Return\n"
        "at 701 dump " +
        at("home.json") +
        "\n"
        "at 702 key up Return\n"
        "at 710 dump " +
        at("retry.json") +
        "\n"
        "at 711 axis Vertical 1\n"
        "at 770 dump " +
        at("again.json") +
        "\n"
        "at 771 quit\n";
    GameRun r = RunGame({"--headless", "--frames", "2000", "--data-dir", data.str(), "--script",
                         WriteScript(data.path, script)});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const json lose = ReadJson(at("lose.json"));
    EXPECT_EQ(lose["gameState"], "Lose");
    EXPECT_TRUE(HasScreen(lose, "MenuLose")) << lose["screens"];
    EXPECT_FALSE(HasScreen(lose, "MenuGame")) << lose["screens"];
    EXPECT_EQ(lose["player"]["life"], 0.0);
    EXPECT_LT(lose["player"]["position"][1].get<double>(), -20);

    const json home = ReadJson(at("home.json"));
    EXPECT_EQ(home["gameState"], "Home");
    EXPECT_TRUE(HasScreen(home, "MenuHome")) << home["screens"];

    const json retry = ReadJson(at("retry.json"));
    EXPECT_EQ(retry["gameState"], "Playing");
    EXPECT_TRUE(HasScreen(retry, "MenuGame")) << retry["screens"];
    EXPECT_EQ(retry["player"]["life"], retry["player"]["lifeMax"]);
    EXPECT_LT(Distance(retry["player"]["position"], {0, 0.01, 0}), 0.05);
    EXPECT_EQ(retry["player"]["playerState"], "Default");
    EXPECT_EQ(retry["player"]["controllerState"], "Default");

    const json again = ReadJson(at("again.json"));
    EXPECT_EQ(again["gameState"], "Playing");
    EXPECT_GT(again["player"]["position"][2].get<double>(), 3);
    EXPECT_EQ(again["player"]["grounded"], true);
}

// The game's content with a first map whose one enemy drops onto a kill
// floor of its own: the map clears itself a moment after it starts (and
// again each time it is rebuilt).
std::filesystem::path SelfClearingContent(const TempDir& data) {
    const std::filesystem::path content = data.path / "content";
    std::filesystem::copy(STORMSUIT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "Maps" / "Map0.json")
        << R"({"name": "Map0", "components": [{"type": "Map"}],
      "children": [
        {"name": "Enemies", "children": [
          {"name": "Faller", "position": [0, -20, 40], "components": [
            {"type": "Rigidbody", "fields": {"useGravity": true}},
            {"type": "BoxCollider"},
            {"type": "Enemy", "fields": {"_lifeMax": 1}}]}]},
        {"name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Pit", "position": [0, -30, 40], "scale": [10, 2, 10],
         "components": [{"type": "BoxCollider"}, {"type": "Ground"}]}]})";
    return content;
}

TEST(Player, ClearedMapFliesThePlayerToTheConsolesTeleportPoint) {
    TempDir data;
    const std::filesystem::path content = SelfClearingContent(data);
    const auto tp = PositionIn(ReadJson(content / "BaseShip.json"), {"Console", "PosTP"});

    auto at = [&](const char* name) { return (data.path / name).string(); };
    std::string script;
    for (int frame = 10; frame <= 600; frame += 10)
        script += "at " + std::to_string(frame) + " dump " +
                  at(("f" + std::to_string(frame) + ".json").c_str()) + "\n";
    script += "at 601 quit\n";
    GameRun r =
        RunGame({"--headless", "--frames", "2000", "--data-dir", data.str(), "--content-dir",
                 content.string(), "--script", WriteScript(data.path, script)});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The map clears, the player flies (Fly in both machines), then walks on the point.
    int cleared = -1, flying = -1, landed = -1;
    for (int frame = 10; frame <= 600; frame += 10) {
        const json d = ReadJson(at(("f" + std::to_string(frame) + ".json").c_str()));
        if (cleared < 0 && d["map"]["enemies"] == 0 && d["map"]["totalEnemies"] == 1)
            cleared = frame;
        if (flying < 0 && d["player"]["playerState"] == "Fly") {
            flying = frame;
            EXPECT_EQ(d["player"]["controllerState"], "Fly");
        }
        if (flying > 0 && landed < 0 && d["player"]["playerState"] == "Default") landed = frame;
    }
    ASSERT_GT(cleared, 0);
    ASSERT_GT(flying, cleared);
    ASSERT_GT(landed, flying);
    // One second of wait, two of flight (frames of 1/60 s, dumps every 10).
    EXPECT_NEAR(flying - cleared, 60, 10);
    EXPECT_NEAR(landed - flying, 120, 10);
    const json end = ReadJson(at("f600.json"));
    EXPECT_EQ(end["player"]["playerState"], "Default");
    EXPECT_EQ(end["player"]["controllerState"], "Default");
    EXPECT_EQ(end["player"]["grounded"], true);
    EXPECT_LT(Distance(end["player"]["position"], tp), 0.15) << end["player"]["position"];
}

// Back to the home menu in the middle of the flight to the ship: the player
// starts over at the spawn, walking, with the stick and the swipe area
// working, and is not set down at the console when the flight would have
// ended. (The map clears about frame 80: the flight runs from about 140 to
// 260; the rebuilt map clears again about 255, so its own flight starts
// past frame 300.)
TEST(Player, GoingHomeDuringTheReturnFlightCancelsIt) {
    TempDir data;
    const std::filesystem::path content = SelfClearingContent(data);
    const auto tp = PositionIn(ReadJson(content / "BaseShip.json"), {"Console", "PosTP"});
    auto at = [&](const std::string& name) { return (data.path / name).string(); };
    const std::string script = "at 175 dump " + at("flying.json") +
                               "\n"
                               "at 180 button click back\n"
                               "at 185 dump " +
                               at("home.json") +
                               "\n"
                               "at 190 stick 0 1\n"
                               "at 200 drag 200 0\n"
                               "at 240 stick 0 0\n"
                               "at 245 dump " +
                               at("walked.json") +
                               "\n"
                               "at 290 dump " +
                               at("later.json") + "\nat 291 quit\n";
    GameRun r =
        RunGame({"--headless", "--frames", "2000", "--data-dir", data.str(), "--content-dir",
                 content.string(), "--script", WriteScript(data.path, script)});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const json flying = ReadJson(at("flying.json"));
    ASSERT_EQ(flying["player"]["playerState"], "Fly") << "the flight is under way";
    const json home = ReadJson(at("home.json"));
    EXPECT_EQ(home["gameState"], "Playing");
    EXPECT_LT(Distance(home["player"]["position"], {0, 0.01, 0}), 0.1) << home["player"];
    EXPECT_EQ(home["player"]["playerState"], "Default");
    EXPECT_EQ(home["player"]["controllerState"], "Default");

    // The stick walks the player and the swipe area turns the view.
    const json walked = ReadJson(at("walked.json"));
    const double moved = std::hypot(walked["player"]["position"][0].get<double>(),
                                    walked["player"]["position"][2].get<double>());
    EXPECT_GT(moved, 1) << walked["player"]["position"];
    EXPECT_EQ(walked["player"]["grounded"], true);
    EXPECT_GT(std::abs(walked["orbit"]["yaw"].get<double>() - home["orbit"]["yaw"].get<double>()),
              5);

    // Past the time the cancelled flight would have landed.
    const json later = ReadJson(at("later.json"));
    EXPECT_EQ(later["player"]["playerState"], "Default");
    EXPECT_GT(Distance(later["player"]["position"], tp), 10) << later["player"]["position"];
    EXPECT_LT(Distance(later["player"]["position"], walked["player"]["position"]), 0.5);
}

}  // namespace
