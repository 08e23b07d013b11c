// The suit modules in whole runs: the turret shooting the locked dummy on
// its own, the shield against the helicopter's salvo, the modules and their
// levels surviving a restart, bad stored records, and the script's module
// lines.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The first target of that name, or a JSON null when the dump lists none, so a caller can test
// is_object() before it reads the fields.
json Target(const json& dump, const std::string& name) {
    for (const json& t : dump["targets"])
        if (t["name"] == name) return t;
    return nullptr;
}

// Slot order is kept, so comparing the result with a whole vector checks which module sits where
// as well as the number of slots. An empty slot counts too, as "NONE".
std::vector<std::string> Kinds(const json& dump) {
    std::vector<std::string> out;
    for (const json& s : dump["player"]["modules"]) out.push_back(s["kind"]);
    return out;
}

// Counts lines that begin with "error:"; the same text further along a line is not counted.
size_t ErrorLines(const std::string& output) {
    size_t n = 0, at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        // A last line without a newline still counts: its end becomes the output's size, and the
        // step past it ends the loop.
        if (end == std::string::npos) end = output.size();
        if (output.compare(at, 6, "error:") == 0) ++n;
        at = end + 1;
    }
    return n;
}

// Writes stored values (stored keys) into the store of `dataDir` before a run.
void Store(const fs::path& dataDir, const std::vector<std::pair<std::string, std::string>>& kv) {
    // SQLite creates a missing database file but not the directories above it.
    fs::create_directories(dataDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "store.db").c_str(), &db), SQLITE_OK);
    // No game has run on this directory yet, so the table may have to be made here. The primary
    // key on `key` is what lets INSERT OR REPLACE overwrite a value instead of adding a second
    // row.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (auto& [k, v] : kv) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1,
                                     &st, nullptr),
                  SQLITE_OK);
        // Parameters are numbered from 1. The length -1 reads up to the terminating NUL, and
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, v.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        // Each statement must be finalized before the close below, since sqlite3_close refuses
        // with SQLITE_BUSY while one is still open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

TEST(Modules, TurretShootsTheLockedDummyWhileThePlayerDoesNotFire) {
    TempDir dir;
    GameRun r =
        RunGame({"--headless", "--scene", "Sandbox", "--data-dir", (dir.path / "data").string(),
                 "--script", ScenarioScript("sandbox_turret.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json on = ReadJson(dir.path / "turret_on.json");
    const json after = ReadJson(dir.path / "turret_after.json");
    const json upgraded = ReadJson(dir.path / "turret_upgraded.json");
    EXPECT_EQ(Kinds(on), (std::vector<std::string>{"Turret", "NONE", "NONE"}));
    EXPECT_EQ(on["player"]["modules"][0]["level"], 1);
    // The first dump gives the life before any slug lands and the second the life after; full life
    // at the start, checked below, makes the difference the turret's work alone.
    const json before = Target(on, "DummyStanding"), hit = Target(after, "DummyStanding");
    ASSERT_TRUE(hit.is_object());
    EXPECT_EQ(before["life"], before["lifeMax"]);
    // A slug every three seconds: two in the run.
    EXPECT_EQ(hit["life"].get<double>(), before["life"].get<double>() - 10);
    // The other dummy keeps full life, so the turret fires at the locked target and not at
    // whatever is near.
    EXPECT_EQ(Target(after, "DummyMoving")["life"], Target(after, "DummyMoving")["lifeMax"]);
    // An upgrade reaches the module on the shoulder at once, and the store.
    EXPECT_EQ(upgraded["player"]["modules"][0]["level"], 2);
    EXPECT_EQ(upgraded["moduleLevels"]["Turret"], 2);
    // The stored text is compared character for character, so a change in spacing or key names
    // fails here too. In the slot record below, 0 is the turret in the first slot and -1 an empty
    // slot.
    EXPECT_EQ(StoredValue(dir.path / "data", "SUITMOD_01"), R"({"_level":2})");
    EXPECT_EQ(StoredValue(dir.path / "data", "PLAYER_MODULES1"), R"({"modEquiped":[0,-1,-1]})");
}

TEST(Modules, ShieldTakesTheTriggeringHitAndIgnoresTheRestOfTheSalvo) {
    TempDir dir;
    GameRun r =
        RunGame({"--headless", "--scene", "HelicopterRange", "--data-dir",
                 (dir.path / "data").string(), "--script", ScenarioScript("helicopter_shield.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json charged = ReadJson(dir.path / "shield_charged.json");
    const json raised = ReadJson(dir.path / "shield_raised.json");
    const json held = ReadJson(dir.path / "shield_held.json");
    const json down = ReadJson(dir.path / "shield_down.json");
    ASSERT_TRUE(charged["player"]["shield"].is_object());
    EXPECT_EQ(charged["player"]["shield"]["charged"], true);
    EXPECT_EQ(charged["player"]["shield"]["active"], false);
    const double life = charged["player"]["life"].get<double>();
    // The player must be alive before the salvo, or the comparisons of life that follow would mean
    // nothing.
    ASSERT_GT(life, 0);
    EXPECT_LT(raised["player"]["life"].get<double>(), life) << "the triggering hit in full";
    EXPECT_EQ(raised["player"]["shield"]["active"], true);
    EXPECT_EQ(raised["player"]["shield"]["charged"], false);
    // Exactly equal life between these two dumps, with the shield still up in the second, shows
    // that the later hits cost nothing, not merely less.
    EXPECT_EQ(held["player"]["life"], raised["player"]["life"]);
    EXPECT_EQ(held["player"]["shield"]["active"], true);
    EXPECT_GT(held["player"]["life"].get<double>(), 0);
    EXPECT_EQ(down["player"]["shield"]["active"], false);
    EXPECT_EQ(down["gameState"], "Playing");
}

// The first run equips slots 0 and 2, leaving a gap, and upgrades one equipped module and one that
// is in no slot.
TEST(Modules, SlotsAndLevelsSurviveARestart) {
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    const std::string first = WriteScript(dir.path,
                                          "at 5 module equip Turret 0\n"
                                          "at 5 module equip ShockWave 2\n"
                                          "at 6 module upgrade ShockWave\n"
                                          "at 7 module upgrade ShockWave\n"
                                          "at 8 module upgrade Regen\n"
                                          "at 9 quit\n");
    GameRun r = RunGame({"--headless", "--scene", "Sandbox", "--data-dir", data, "--script", first},
                        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Same data directory but no script, so the modules and levels in this dump can come only from
    // the store.
    r = RunGame({"--headless", "--scene", "Sandbox", "--data-dir", data, "--frames", "5", "--dump",
                 (dir.path / "second.json").string()},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json d = ReadJson(dir.path / "second.json");
    // The stored slots fill the row from the first slot onward.
    EXPECT_EQ(Kinds(d), (std::vector<std::string>{"Turret", "ShockWave", "NONE"}));
    EXPECT_EQ(d["player"]["modules"][1]["level"], 3);
    // Levels start at 1 and belong to the kind, not the slot: ShockWave upgraded twice gives 3,
    // and Regen reaches 2 without being equipped. Comparing the whole object also fails on a kind
    // missing or added.
    EXPECT_EQ(
        d["moduleLevels"],
        (json{{"Turret", 1}, {"Shield", 1}, {"NutMultiplier", 1}, {"ShockWave", 3}, {"Regen", 2}}));
    EXPECT_EQ(ErrorLines(r.output), 0u) << r.output;
}

TEST(Modules, GarbageRecordsStartOnDefaultsWithOneErrorEach) {
    TempDir dir;
    const fs::path data = dir.path / "data";
    // Three ways to be bad: JSON cut short, valid JSON with a string where the level's number
    // belongs, and text that is not JSON at all.
    Store(data, {{"SUITMOD_01", "{\"_level\":"},
                 {"SUITMOD_31", R"({"_level":"high"})"},
                 {"PLAYER_MODULES1", "not a record"}});
    GameRun r = RunGame({"--headless", "--scene", "Sandbox", "--data-dir", data.string(),
                         "--frames", "30", "--dump", (dir.path / "d.json").string()},
                        dir.path);
    // Bad records are reported but do not stop the game.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json d = ReadJson(dir.path / "d.json");
    EXPECT_EQ(Kinds(d), (std::vector<std::string>{"NONE", "NONE", "NONE"}));
    EXPECT_EQ(d["moduleLevels"]["Turret"], 1);
    EXPECT_EQ(d["moduleLevels"]["ShockWave"], 1);
    for (const char* key : {"SUITMOD_01", "SUITMOD_31", "PLAYER_MODULES1"})
        EXPECT_EQ(CountOccurrences(r.output, std::string("stored record ") + key), 1u)
            << key << "\n"
            << r.output;
    // With one message per key above, a total of three leaves no room for any other error.
    EXPECT_EQ(ErrorLines(r.output), 3u) << r.output;
}

TEST(Modules, ScriptModuleLinesAreChecked) {
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"at 1 module equip Turret", true},     {"at 1 module equip Regen 2", true},
        {"at 1 module unequip 0", true},        {"at 1 module upgrade NutMultiplier", true},
        {"at 1 module equip Laser", false},     {"at 1 module equip NONE", false},
        {"at 1 module equip Turret -1", false}, {"at 1 module equip Turret 0 1", false},
        {"at 1 module unequip", false},         {"at 1 module upgrade", false},
        {"at 1 module fly Turret", false},      {"at 1 module", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh directory for each case keeps modules stored by one from reaching the next.
        TempDir dir;
        // The leading newline puts the tested line second, so the "scenario.txt:2: " expected
        // below proves that blank lines are counted. The quit at frame 2 ends the runs whose line
        // is accepted.
        const std::string script =
            WriteScript(dir.path, std::string("\n") + c.line + "\nat 2 quit\n");
        GameRun r = RunGame({"--headless", "--scene", "Sandbox", "--data-dir",
                             (dir.path / "data").string(), "--script", script},
                            dir.path);
        EXPECT_EQ(r.exitCode, c.ok ? 0 : 2) << r.output;
        if (!c.ok) {
            EXPECT_NE(r.output.find("scenario.txt:2: "), std::string::npos) << r.output;
        }
    }
}

}  // namespace
