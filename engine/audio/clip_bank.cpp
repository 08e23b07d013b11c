// Reading recipe files and synthesising them.
#include "audio/clip_bank.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "audio/synth.h"

namespace eng {

// Turns recipe JSON into AudioClips and keeps them in two maps by name, one for effects and one
// for musics. LoadContent hands each sound folder to LoadDirectory, which parses the files and
// passes each to FromContent to be checked and prepared, then stores the clip under the file's
// stem. Effect and Music only look names up afterwards. A bad file stops the load with a
// ContentError, and the clips stored before it stay in the bank.
std::shared_ptr<AudioClip> ClipBank::FromContent(const json& root, const std::string& file,
                                                 std::string name) {
    if (!root.is_object() || root.value("asset", std::string()) != "AudioClip")
        throw ContentError(file, "(root)", "asset", "not an AudioClip asset");
    auto fields = root.find("fields");
    if (fields == root.end() || !fields->is_object() || !fields->contains("synth"))
        throw ContentError(file, "(root)", "synth", "an AudioClip needs fields.synth");
    // A misspelt or unsupported key is an error here instead of being silently ignored.
    for (auto it = fields->begin(); it != fields->end(); ++it)
        if (it.key() != "synth")
            throw ContentError(file, "(root)", it.key(), "AudioClip has no such field");
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->synth = (*fields)["synth"];
    try {  // what OnLoaded does, with the file named in the error
        clip->PrepareRecipe();
    } catch (const SynthError& e) {
        throw ContentError(file, "(root)", "synth", e.what());
    }
    return clip;
}

void ClipBank::LoadContent(const std::filesystem::path& contentDir) {
    LoadDirectory(contentDir / "Sounds" / "Effects", false);
    LoadDirectory(contentDir / "Sounds" / "Musics", true);
}

size_t ClipBank::LoadDirectory(const std::filesystem::path& dir, bool musics) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose type can't be read doesn't end the walk of the
        // directory.
        std::error_code typeError;
        if (it->path().extension() != ".json") continue;
        if (it->is_regular_file(typeError))
            files.push_back(it->path());
        else if (typeError == std::errc::too_many_symbolic_link_levels)
            throw ContentError(it->path().string(), "(root)", "",
                               "a symbolic link loop, not a file");
    }
    // Directory order is unspecified; sorted, the same bad file is reported first on every
    // machine.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        // With exceptions off, a parse failure comes back as a discarded value, so the error
        // thrown can name the file.
        json root = json::parse(in, nullptr, false);
        if (root.is_discarded()) throw ContentError(path.string(), "(root)", "", "not valid JSON");
        std::string name = path.stem().string();
        auto clip = FromContent(root, path.string(), name);
        (musics ? musics_ : effects_)[std::move(name)] = std::move(clip);
    }
    return files.size();
}

std::shared_ptr<AudioClip> ClipBank::Effect(std::string_view name) const {
    auto it = effects_.find(name);
    return it == effects_.end() ? nullptr : it->second;
}

std::shared_ptr<AudioClip> ClipBank::Music(std::string_view name) const {
    auto it = musics_.find(name);
    return it == musics_.end() ? nullptr : it->second;
}

}  // namespace eng
