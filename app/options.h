// The command line of the stormsuit executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::string dataDir;         // empty: the default data folder
    std::string contentDir;      // empty: the built-in content folder
    std::uint64_t seed = 1;
    bool dev = false;
    std::string script;
    std::string dump;
    std::string screenshot;
    std::string scene = "Game";  // a scene of content/Scenes, by name
    bool autoplay = false;
    bool fullscreen = false;
    // A window's frames each advance 1/60 s, as headless ones do: scripted
    // runs and screenshots come out the same on a slow or a fast machine.
    bool fixedStep = false;
    bool help = false;
    bool version = false;
    bool checkContent = false;
};

// Parses argv; on a mistake returns nothing and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
// One line per option.
const char* UsageText();
// The line after an option error that points at --help.
const char* HelpHint();
// "v" + the game's version + "  sdk" + the kit's version, as the settings panel shows it.
std::string VersionLine();
