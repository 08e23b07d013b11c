/*
 * Turns the command line into an Options value and holds the help texts. ParseOptions goes through
 * the arguments once from left to right, and the first mistake ends it with a message and no
 * result. Numbers and scene names are checked here, while paths are passed on as given for their
 * users to open.
 */
#include "options.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace {
// The whole string must be the number: "12x" stops at the x and fails, as do an empty string, a
// leading space or plus sign, and a value too large for T. With an unsigned T, as for the seed,
// "-1" fails too.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Scene names become content paths: keep them to one plain file name.
bool IsSceneName(std::string_view s) {
    // The letters, digits, _ and - allowed below leave out dots and slashes, so a name cannot lead
    // out of the Scenes folder.
    if (s.empty() || s.size() > 64) return false;
    // isalnum is undefined for negative values, which a plain char may hold; hence the cast.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}
}  // namespace

const char* UsageText() {
    return "usage: stormsuit [OPTION]...\n"
           "  --headless         no window, no sound; fixed frame time of 1/60 s, as fast as the "
           "machine goes\n"
           "  --frames N         stop after N frames (default: run until quit)\n"
           "  --data-dir DIR     where the store and the game's files live\n"
           "  --content-dir DIR  the content folder (default: content/ of the source tree)\n"
           "  --seed N           seed of every random draw (default 1)\n"
           "  --dev              development build: the kit's test-build log lines print\n"
           "  --script FILE      a scenario script\n"
           "  --dump FILE        write the state dump when the run ends\n"
           "  --screenshot FILE  write the last frame as PNG (needs a display)\n"
           "  --autoplay         the game plays itself through the player's controls\n"
           "  --fullscreen       a full-screen window\n"
           "  --fixed-step       in a window too, every frame advances 1/60 s\n"
           "  --scene NAME       start in content/Scenes/NAME.json instead of Game\n"
           "  --check-content    load every scene, map, template and asset; report each error\n"
           "  --help             this list\n"
           "  --version          the version the settings panel shows\n";
}

const char* HelpHint() {
    return "run 'stormsuit --help' for the list of options\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the current option's value and moves `i` onto it, so the
        // loop's own ++i then steps past it. For "--seed 7 --dev", `i` goes from 1 to 2 here and
        // the loop goes on at 3. The next argument is taken whatever it looks like, even if it
        // starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                *error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return std::nullopt;
            // The type is signed, so a negative count parses and has to be refused separately.
            if (!ParseNumber(v, n) || n < 0) {
                *error = "--frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                *error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--dump") {
            if (!value(o.dump)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            if (!IsSceneName(v)) {
                *error =
                    "--scene needs the name of a scene in content/Scenes (letters, digits, - and "
                    "_), not '" +
                    v + "'";
                return std::nullopt;
            }
            // An option given twice keeps its last value, here as for the others that take one.
            o.scene = v;
        } else {
            *error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    // --help and --version are only flags at this point, so a mistake elsewhere on the line still
    // wins over them.
    return o;
}
