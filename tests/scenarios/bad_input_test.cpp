// Broken content, options and scripts as a careless user, a broken install or
// a hostile file would give them: always exit 2 with one line, never a signal,
// and the store left as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "run_game.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A copy of the shipped content to break.
fs::path CopyContent(const TempDir& dir) {
    // Each caller works on a copy inside its own TempDir, so the shipped folder stays as it is
    // however badly a case damages its files. fs::copy throws on failure here, which ends the test
    // rather than leaving half a copy.
    const fs::path to = dir.path / "content";
    fs::copy(STORMSUIT_CONTENT_DIR, to, fs::copy_options::recursive);
    return to;
}

// Loads the whole file, lets the callback change it in memory and writes it back. The result is
// still well-formed JSON, so cases built on this reach the checks on fields and not the parser's
// own errors. The stream is a temporary that closes at the end of its statement, so the text is on
// disk before a game is started.
void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json j = ReadJson(file);
    edit(j);
    std::ofstream(file) << j.dump(1);
}

// Replaces the file with raw text, which, unlike EditJson, may be broken JSON.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
}

// A store holding only LEVEL1 = 2, as a player on the second level has.
void SeedStore(const fs::path& dataDir) {
    // sqlite3_open creates a missing database file but not its parent folder.
    fs::create_directories(dataDir);
    sqlite3* db = nullptr;
    sqlite3_open((dataDir / "store.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                 "INSERT INTO kv VALUES('LEVEL1', 2);",
                 nullptr, nullptr, nullptr);
    // Closing the last connection folds the WAL back into store.db, so the game process started
    // next finds the row there.
    sqlite3_close(db);
}

// One way to break one file. breakIt gets the full path of that file inside the copy, and expected
// is a piece of the error line the game has to print for it.
struct ContentCase {
    const char* name;
    const char* file;  // under the content folder
    std::function<void(const fs::path&)> breakIt;
    std::string expected;  // in the one line
};

// Built once and shared by two tests. The order matters: CheckContentNamesEveryBrokenFile takes
// the first entry by its index.
const std::vector<ContentCase>& ContentCases() {
    static const std::vector<ContentCase> cases = {
        // The map of the stored level, built on the game's first frame.
        {"truncated map", "Maps/Map1.json",
         [](const fs::path& f) {
             // The text is read to its end before WriteText empties the same file. Half of a JSON
             // object lacks its closing brace, so the parser has to fail.
             std::ifstream in(f);
             std::string text((std::istreambuf_iterator<char>(in)), {});
             WriteText(f, text.substr(0, text.size() / 2));
         },
         "invalid JSON"},
        {"name as a number", "Maps/Map1.json",
         [](const fs::path& f) { EditJson(f, [](json& j) { j["children"][0]["name"] = 5; }); },
         "field 'name': must be a string"},
        {"template as a number", "Maps/Map1.json",
         [](const fs::path& f) {
             // As the expected path shows, the first child is the Enemies group and its own first
             // child is TroopWeak1. The message has to give the way down to the object, not just
             // the file.
             EditJson(f, [](json& j) { j["children"][0]["children"][0]["template"] = 7; });
         },
         "Map1/Enemies/TroopWeak1: field 'template': must be a string"},
        {"component type as a number", "Maps/Map1.json",
         [](const fs::path& f) { EditJson(f, [](json& j) { j["components"][0]["type"] = 1; }); },
         "field 'type': must be a string"},
        {"active as a string", "Maps/Map1.json",
         [](const fs::path& f) {
             EditJson(f, [](json& j) { j["children"][0]["active"] = "yes"; });
         },
         "field 'active': must be true or false"},
        {"field of the wrong type", "Maps/Map1.json",
         [](const fs::path& f) {
             EditJson(f, [](json& j) { j["children"][0]["children"][0]["position"] = "north"; });
         },
         "Map1/Enemies/TroopWeak1"},
        {"nested 20000 deep", "Maps/Map1.json",
         [](const fs::path& f) {
             // Each turn opens an object and an array, so 20000 turns nest 40000 levels below the
             // root's two. Every bracket is closed again, which leaves the depth as the one thing
             // to complain about.
             std::string text = "{\"name\": \"Map1\", \"children\": [";
             for (int i = 0; i < 20000; ++i) text += "{\"children\": [";
             for (int i = 0; i < 20000; ++i) text += "]}";
             WriteText(f, text + "]}");
         },
         "nested deeper than"},
        {"symlink loop", "Maps/Map1.json",
         [](const fs::path& f) {
             // The link cannot be created while the real file holds the name. Its relative target
             // is resolved from the link's own folder, so Map1.json points at itself.
             fs::remove(f);
             fs::create_symlink("Map1.json", f);
         },
         "symbolic link loop"},
        // A pipe would block the loader for good, a device would fill the memory.
        {"a pipe", "Maps/Map1.json",
         [](const fs::path& f) {
             // A failed ASSERT leaves just this lambda, not the test that called it; the failure
             // is still recorded.
             fs::remove(f);
             ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
         },
         "not a regular file"},
        {"a link to an endless device", "Maps/Map1.json",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
         },
         "not a regular file"},
        {"asset type as a number", "Skills/Laser.json",
         [](const fs::path& f) { EditJson(f, [](json& j) { j["asset"] = 3; }); },
         "field 'asset': must be a string"},
    };
    return cases;
}

}  // namespace

// Each case gets a fresh folder, content copy and store, so one break cannot hide or cause
// another.
TEST(BadContent, EndsTheRunWithOneLineAndLeavesTheStoreAsItWas) {
    for (const auto& c : ContentCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path content = CopyContent(dir);
        c.breakIt(content / c.file);
        const fs::path data = dir.path / "data";
        SeedStore(data);
        // The seeded LEVEL1 = 2 makes the game build Map1, since level 1 plays Map0. That is why
        // most cases break Map1.json: another map's file would not be the one this run builds.
        GameRun r = RunGame({"--headless", "--frames", "30", "--content-dir", content.string(),
                             "--data-dir", data.string()});
        EXPECT_EQ(r.exitCode, 2) << r.output;
        // The prefix is counted to prove there is a single error line; a second error would bring
        // a second prefix.
        EXPECT_EQ(CountOccurrences(r.output, "stormsuit:"), 1u) << r.output;
        EXPECT_NE(r.output.find("stormsuit: " + (content / c.file).string()), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        // The aborted run wrote nothing, not even its launch.
        EXPECT_EQ(StoredValue(data, "LEVEL1"), "2");
        EXPECT_EQ(StoredValue(data, "KS_PLAYER_LAUNCH_COUNT1"), std::nullopt);
    }
}

// The baseline for the test below: the unbroken content gives no error line, so the errors
// expected there come from its breaks.
TEST(BadContent, CheckContentPassesOnTheShippedContent) {
    GameRun r = RunGame({"--check-content"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stormsuit:"), std::string::npos) << r.output;
}

// All the breaks go into one copy and are checked in one run, so the check has to carry on after
// its first error to name them all.
TEST(BadContent, CheckContentNamesEveryBrokenFile) {
    TempDir dir;
    const fs::path content = CopyContent(dir);
    std::set<std::string> expected;
    for (const auto& c : ContentCases()) {
        // One break per file: later cases on the same file would replace earlier ones.
        if (fs::exists(content / c.file) && c.file != std::string("Maps/Map1.json")) {
            // With the cases above, Skills/Laser.json is the one file that gets here.
            c.breakIt(content / c.file);
            expected.insert((content / c.file).string() + ": ");
        }
    }
    // Index 0 is the truncated map. A case added in front of it would be used here instead.
    ContentCases()[0].breakIt(content / "Maps/Map1.json");
    expected.insert((content / "Maps/Map1.json").string() + ": ");
    // A template that maps use, and a map that could never be finished.
    WriteText(content / "Templates/Enemies/Troop.json", "{\"name\": ");
    expected.insert((content / "Templates/Enemies/Troop.json").string() + ": ");
    // The map stays valid JSON with valid fields and just loses its enemies, so the error must
    // come from a check of what the map means. The loop takes each child by reference, or the edit
    // would be lost.
    EditJson(content / "Maps/Map2.json", [](json& j) {
        for (auto& child : j["children"])
            if (child["name"] == "Enemies") child["children"] = json::array();
    });
    expected.insert((content / "Maps/Map2.json").string() + ": Map2: no enemies");
    // A folder link back up would make a walk endless.
    fs::create_directory_symlink("..", content / "Templates" / "up");
    // A looping folder link is reported by its path alone, while the looping file link below also
    // gets the "(root)" place that file errors carry.
    expected.insert((content / "Templates/up").string() + ": a symbolic link loop");
    fs::create_symlink("Self.json", content / "UI" / "Self.json");
    expected.insert((content / "UI/Self.json").string() + ": (root): a symbolic link loop");

    GameRun r = RunGame({"--check-content", "--content-dir", content.string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // Looks for each expected text and ignores other lines, so further errors caused by the same
    // breaks do not fail the test.
    for (const auto& e : expected) EXPECT_NE(r.output.find(e), std::string::npos) << e;
    // Each error once, however many files use the broken template.
    EXPECT_EQ(CountOccurrences(r.output, "Troop.json: (root): invalid JSON"), 1u) << r.output;
}

// An unknown option, a missing value and a bad value. In the last, -3 has to be taken as the value
// of --seed and not as another option.
TEST(BadOptions, OneLineThenAPointerToHelp) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--bogus"}, "stormsuit: unknown option '--bogus'\n"},
        {{"--frames"}, "stormsuit: --frames needs a value\n"},
        {{"--seed", "-3"}, "stormsuit: --seed needs a whole number, not '-3'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        GameRun r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2);
        // The whole output is compared, so an extra line or a changed order fails too.
        EXPECT_EQ(r.output, c.expected + "run 'stormsuit --help' for the list of options\n");
    }
}

TEST(BadOptions, HelpListsEveryOptionOfTheReadmeAndVersionIsThePanelLine) {
    // The README is looked up beside the content folder. This needs a macro without a trailing
    // slash, as parent_path would then give the content folder itself.
    std::ifstream readme(fs::path(STORMSUIT_CONTENT_DIR).parent_path() / "README.md");
    std::string text((std::istreambuf_iterator<char>(readme)), {});
    // Matches a table row that starts a line and captures the option without its value: a row
    // beginning with `--frames N` gives --frames.
    const std::regex row("\n\\| `(--[a-z-]+)[^`]*` \\|");
    std::set<std::string> documented;
    for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it)
        documented.insert((*it)[1]);
    // Without this, a missing README or a new table layout would leave the set empty and the loop
    // below would pass without checking anything.
    ASSERT_GE(documented.size(), 10u);

    GameRun help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const auto& option : documented) {
        SCOPED_TRACE(option);
        // The newline and indent ask for an entry of its own, not a mention in some other text;
        // the space after it keeps a longer option with the same beginning from counting.
        EXPECT_NE(help.output.find("\n  " + option + " "), std::string::npos) << help.output;
    }
    GameRun version = RunGame({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // regex_match has to cover the whole output, so the version line must stand alone, with two
    // spaces before sdk.
    EXPECT_TRUE(std::regex_match(version.output, std::regex("v[0-9.]+  sdk[0-9.]+\n")))
        << version.output;
}

// The usual C and C++ number parsers accept nan, inf and infinity, so a line is not good merely
// because its number parses.
TEST(BadScript, NonFiniteNumbersAreBadLines) {
    const char* lines[] = {
        "at 2 axis Horizontal nan",
        "at 2 axis Vertical inf",
        "at 2 stick 0 -nan",
        "at 2 stick infinity 0",
        "at 2 pad stick right nan 0",
        "at 2 pad stick left 0 -inf",
        "at 2 drag nan 3",
        "at 2 drag 1 inf",
        "at 2 pointer down 0 nan 10",
        "at 2 pointer move 0 10 inf",
    };
    TempDir data;
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const std::string script =
            WriteScript(data.path, "at 1 key down W\n" + std::string(line) + "\nat 9 quit\n");
        GameRun r = RunGame({"--headless", "--frames", "20", "--data-dir",
                             (data.path / "d").string(), "--script", script});
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("scenario.txt:2: "), std::string::npos) << r.output;
        EXPECT_EQ(CountOccurrences(r.output, "stormsuit:"), 1u) << r.output;
    }
}

// On Linux a folder can often be opened like a file and then yields no text, which could pass for
// an empty script.
TEST(BadScript, AFolderIsNotAScript) {
    TempDir data;
    GameRun r =
        RunGame({"--headless", "--frames", "5", "--data-dir", data.str(), "--script", data.str()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("is a folder, not a file"), std::string::npos) << r.output;
    EXPECT_EQ(CountOccurrences(r.output, "stormsuit:"), 1u) << r.output;
}

// A script that never ends (a device) is read up to a bound, not into all memory.
TEST(BadScript, AnEndlessScriptIsBadInput) {
    TempDir data;
    GameRun r =
        RunGame({"--headless", "--frames", "5", "--data-dir", data.str(), "--script", "/dev/zero"});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // The expected text stops before the size, so the bound can change without touching this test.
    EXPECT_NE(r.output.find("stormsuit: the script /dev/zero is larger than"), std::string::npos)
        << r.output;
    EXPECT_EQ(CountOccurrences(r.output, "stormsuit:"), 1u) << r.output;
}

// A closed terminal (SIGHUP) and a polite kill end the run as quitting does:
// exit 0, the end-of-run dump written, the store saved.
TEST(Signals, HangUpInterruptAndTerminateQuitAndSave) {
    for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        TempDir data;
        const auto dump = data.path / "end.json";
        // No frame limit is given, so the run goes on until the signal ends it.
        int pid = SpawnGame({"--headless", "--data-dir", data.str(), "--dump", dump.string()});
        ASSERT_GT(pid, 0);
        // Running for real: the first launch has reached the store.
        ASSERT_TRUE(
            WaitFor([&] { return StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1") == "1"; }, 20));
        // Sent after the launch count is seen in the store. A signal that arrived before the game
        // handles it would kill the process by default, and WIFEXITED would be false.
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // waitpid has returned by now, so the dump is read after the process has finished with it.
        EXPECT_TRUE(ReadJson(dump).is_object());
    }
}
