// AudioSource: a component that plays clips from its object: one main voice
// (Play/Stop/Pause, optionally looped) plus any number of overlapping
// one-shots. 3D voices follow the object's world position every frame.
#pragma once

#include <memory>
#include <vector>

#include "audio/audio_clip.h"
#include "audio/mixer.h"
#include "scene/component.h"
#include "scene/ref_fields.h"

namespace eng {

class AudioSystem;

class AudioSource : public Component {
    ENG_TYPE(AudioSource, Component)
  public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float spatialBlend = 0;  // 0: 2D, 1: 3D
    float minDistance = 1;
    float maxDistance = 10;
    bool playOnAwake = false;  // plays `clip` whenever the source is enabled

    // Starts `clip` from the beginning (restarts it if it was playing).
    void Play();
    // An extra voice of `clip` at volume * volumeScale; several overlap.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Stops the main voice and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // A voice of this source is sounding (paused ones do not count).
    bool isPlaying() const;
    // Playback position of the main voice in seconds.
    float time() const;
    void setTime(float seconds);

    // Pushes the fields and the world position to the voices. False once no
    // voice is left (called by the AudioSystem once a frame).
    bool Sync(Mixer& mixer);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Fields<AudioSource>& f) {
        f("clip", &AudioSource::clip)("volume", &AudioSource::volume)("pitch", &AudioSource::pitch);
        f("loop", &AudioSource::loop)("spatialBlend", &AudioSource::spatialBlend);
        f("minDistance", &AudioSource::minDistance)("maxDistance", &AudioSource::maxDistance);
        f("playOnAwake", &AudioSource::playOnAwake);
    }

  private:
    struct Shot {
        VoiceId id;
        float scale;
    };
    std::shared_ptr<AudioSystem> System();
    VoiceParams Params(float volumeScale, bool looped) const;
    void Track(AudioSystem& sys);
    bool CanPlay() const;

    std::weak_ptr<AudioSystem> system_;
    VoiceId main_ = 0;
    std::vector<Shot> shots_;
    bool tracked_ = false;
};

}  // namespace eng
