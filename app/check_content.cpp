/*
 * Walks the content folder for JSON files, then loads each one in a headless World of its own and
 * collects the mistakes as text lines. Walk finds the resource paths first and notes the folders
 * it cannot read. CheckContent then sets up the engine services and game types, loads every path
 * found and puts maps through one more test. Both stages add to the same error list, which is what
 * the caller gets.
 */
#include "check_content.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_barrack.h"
#include "combat/enemies/enemy_spawner.h"
#include "core/resources_manager.h"
#include "engine_services.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace fs = std::filesystem;

namespace {

struct Walk {
    fs::path root;
    std::vector<std::string> resources;  // paths without ".json", as the game names them
    std::vector<std::string> errors;
    // Works as a stack that holds just the ancestors of the current folder. A folder linked from
    // two separate places is therefore walked twice, and only a link back to an ancestor is an
    // error.
    std::vector<fs::path> open;  // the folders being walked, real paths

    // `prefix` is empty or ends in a slash: from the root, Folder(dir/"A", "A/") turns the file
    // B.json into the resource "A/B".
    void Folder(const fs::path& dir, const std::string& prefix) {
        std::error_code ec;
        // Resolves links, so one folder reached by two spellings compares equal below.
        const fs::path real = fs::canonical(dir, ec);
        if (ec) {
            errors.push_back(dir.string() + ": cannot be read: " + ec.message());
            return;
        }
        // A linked folder that leads back into one being walked would never end.
        if (std::find(open.begin(), open.end(), real) != open.end()) {
            errors.push_back(dir.string() + ": a symbolic link loop back to " + real.string());
            return;
        }
        open.push_back(real);
        std::vector<fs::directory_entry> entries;
        // A failed step ends the loop, but the entries read so far are still walked.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(*it);
        if (ec) errors.push_back(dir.string() + ": cannot be listed: " + ec.message());
        // Directory order is unspecified; sorting keeps the report in the same order on each run.
        std::sort(entries.begin(), entries.end());
        for (const auto& e : entries) {
            std::error_code typeError;
            const std::string name = e.path().filename().string();
            if (e.is_directory(typeError)) {
                Folder(e.path(), prefix + name + "/");
            } else if (e.path().extension() == ".json") {
                // Loading reports links that go nowhere or in a loop.
                resources.push_back(prefix + e.path().stem().string());
            }
        }
        open.pop_back();
    }
};

// True for files directly in the map folder whose names start with "Map": "Map3" passes,
// "Map3/Part" does not.
bool IsMapPath(const std::string& path) {
    const std::string folder = ResourcesManager::PATH_MAP;
    return path.rfind(folder + "Map", 0) == 0 && path.find('/', folder.size()) == std::string::npos;
}

// Enemies the map holds or will spawn: without any, the base ship's console
// never lights and the level can never be finished.
bool HasEnemies(const eng::Object& map) {
    return !map.GetComponentsInChildren<Enemy>(true).empty() ||
           !map.GetComponentsInChildren<EnemyBarrack>(true).empty() ||
           !map.GetComponentsInChildren<EnemySpawner>(true).empty();
}

}  // namespace

std::vector<std::string> CheckContent(const fs::path& contentDir) {
    Walk walk;
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) return {contentDir.string() + ": not a content folder"};
    walk.Folder(contentDir, "");

    eng::WorldOptions wo;
    wo.contentDir = contentDir;
    eng::World world(wo);
    InstallEngineServices(world, true);
    RegisterGameTypes(world.types());

    std::set<std::string> seen;  // a broken template is met by every file using it
    auto report = [&](const std::string& line) {
        // insert().second is true only the first time a line is seen.
        if (seen.insert(line).second) walk.errors.push_back(line);
    };
    for (const std::string& path : walk.resources) {
        const std::string file = (contentDir / (path + ".json")).string();
        // The try sits inside the loop so that one bad file does not hide the mistakes in the
        // next.
        try {
            auto loaded = world.resources().LoadResource(path);
            if (!loaded) {
                report(file + ": (root): cannot be read");
                continue;
            }
            if (!IsMapPath(path)) continue;
            auto* map = dynamic_cast<eng::Object*>(loaded.get());
            if (!map)
                report(file + ": (root): a map must be an object tree, not a data asset");
            else if (!HasEnemies(*map))
                report(file + ": " + map->name() +
                       ": no enemies and no spawner: the level could never be finished");
        } catch (const eng::ContentError& e) {
            // Passed on without the file prefix, so the same message met through several files is
            // reported once.
            report(e.what());
        } catch (const std::exception& e) {
            report(file + ": (root): " + e.what());
        }
    }
    return walk.errors;
}
