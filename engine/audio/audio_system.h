// AudioSystem: the audio service of a World. Owns the mixer and its output
// (the sound card, or the null output when headless or when no card opens),
// the named clips, and once a frame moves the listener and the 3D voices to
// where their objects are.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "audio/audio_output.h"
#include "audio/clip_bank.h"
#include "audio/mixer.h"
#include "scene/world.h"

namespace eng {

class AudioListener;
class AudioSource;
class Resources;

struct AudioOptions {
    bool headless = false;  // always the null output
    // Render the clips played even when silent (a run that records its sound).
    bool renderSilentClips = false;
};

// The content types of this service: AudioClip, AudioSource, AudioListener.
void RegisterAudioTypes(TypeRegistry& types);

class AudioSystem : public System, public std::enable_shared_from_this<AudioSystem> {
  public:
    AudioSystem(World& world, AudioOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The world's audio service, created on first use (see System); `options`
    // count only then.
    static AudioSystem& Install(World& world, AudioOptions options = {});

    Mixer& mixer() { return mixer_; }
    AudioOutput& output() { return *output_; }
    bool silent() const { return output_->silent(); }
    // The clips of content/Sounds/Effects and content/Sounds/Musics, loaded
    // through the World's resources at the first call.
    ClipBank& clips();

    void Run(Stage stage, World& world) override;

    // Bookkeeping of the components (called by them).
    void Track(AudioSource* source);
    void Untrack(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  private:
    World& world_;
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;  // after the mixer: the device stops first
    std::optional<ClipBank> clips_;
    std::vector<AudioSource*> sources_;  // those with voices
    std::vector<AudioListener*> listeners_;
};

}  // namespace eng
