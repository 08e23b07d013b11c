// ClipBank: the game's named sounds, effects and musics, synthesised from the
// recipe files content/Sounds/Effects/<Name>.json and content/Sounds/Musics/<Name>.json.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "audio/audio_clip.h"

namespace eng {

class ClipBank {
  public:
    using Clips = std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>;

    // A clip from the JSON of one content file, {"asset": "AudioClip",
    // "fields": {"synth": {...}}}. Throws ContentError naming `file`.
    static std::shared_ptr<AudioClip> FromContent(const json& root, const std::string& file,
                                                  std::string name);

    // Every clip of the two sound folders under `contentDir` (missing folders are empty).
    void LoadContent(const std::filesystem::path& contentDir);
    // Every <Name>.json directly in `dir`, as effects or as musics. Returns how many.
    size_t LoadDirectory(const std::filesystem::path& dir, bool musics);

    void AddEffect(std::string name, std::shared_ptr<AudioClip> clip) {
        effects_[std::move(name)] = std::move(clip);
    }
    void AddMusic(std::string name, std::shared_ptr<AudioClip> clip) {
        musics_[std::move(name)] = std::move(clip);
    }

    // Null when there is no such clip.
    std::shared_ptr<AudioClip> Effect(std::string_view name) const;
    std::shared_ptr<AudioClip> Music(std::string_view name) const;
    const Clips& effects() const { return effects_; }
    const Clips& musics() const { return musics_; }

  private:
    Clips effects_, musics_;
};

}  // namespace eng
