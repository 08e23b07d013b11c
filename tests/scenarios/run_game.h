// Runs the game executable and reads back what it left: output, exit code,
// state dump and stored values.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs stormsuit with `args` (each one argument; no shell involved).
GameRun RunGame(const std::vector<std::string>& args);
// The same from the folder `workDir`: a script's relative file names land there.
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir);

// Starts stormsuit with `args` in the background (output discarded); the pid.
int SpawnGame(const std::vector<std::string>& args);
// Waits for `pred` (polled every few milliseconds, for at most `seconds`).
bool WaitFor(const std::function<bool()>& pred, double seconds);

// A fresh temporary folder, removed by the destructor.
struct TempDir {
    TempDir();
    ~TempDir();
    std::filesystem::path path;
    std::string str() const { return path.string(); }
};

// A value of the store in `dataDir` (nullopt when the key is absent).
std::optional<std::string> StoredValue(const std::filesystem::path& dataDir,
                                       const std::string& key);
// A fresh data folder's store holding `values` (key, whole number) before a run.
bool SeedStoreValues(const std::filesystem::path& dataDir,
                     const std::vector<std::pair<std::string, int>>& values);
nlohmann::json ReadJson(const std::filesystem::path& file);
// The path of a script kept in tests/scenarios/scripts (runnable by hand too).
std::string ScenarioScript(const std::string& fileName);
// Writes a scenario script into `dir` and returns its path.
std::string WriteScript(const std::filesystem::path& dir, const std::string& text);
size_t CountOccurrences(const std::string& text, const std::string& needle);
