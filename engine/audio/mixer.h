// Mixer: the software mixer behind every sound of the game. Voices play
// AudioClips at a volume and pitch (linear-interpolation resampling), once or
// looped, optionally placed in 3D around a listener; Mix() renders 48 kHz
// interleaved stereo float. The same calls always give the same samples.
//
// Every method locks the mixer's own mutex: the audio device's callback pulls
// samples from its thread while the game changes voices from the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "audio/audio_clip.h"

namespace eng {

// A playing sound; 0 is never a voice.
using VoiceId = std::uint32_t;

struct VoiceParams {
    float volume = 1;
    float pitch = 1;  // 2 plays an octave higher and twice as fast
    bool loop = false;
    // 0: plain stereo at full volume; 1: fully 3D (roll-off and pan).
    float spatialBlend = 0;
    glm::vec3 position{0};
    float minDistance = 1;   // full volume up to here
    float maxDistance = 10;  // silent from here on
};

class Mixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // A new voice (one-shots of the same clip overlap). Returns 0 for an empty clip.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params = {});
    void Stop(VoiceId id);
    void StopAll();
    void Pause(VoiceId id);
    void Resume(VoiceId id);

    // Everything of `params` at once (one lock: the scene's per-frame update).
    void SetParams(VoiceId id, const VoiceParams& params);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);  // takes effect at the next sample
    void SetLoop(VoiceId id, bool loop);
    void SetSpatial(VoiceId id, float spatialBlend, float minDistance, float maxDistance);
    void SetPosition(VoiceId id, const glm::vec3& position);
    // Playback position in seconds of clip time.
    void SetTime(VoiceId id, float seconds);
    float Time(VoiceId id) const;

    // Alive (started, not stopped, not run out), paused or not.
    bool Alive(VoiceId id) const;
    // Alive and not paused.
    bool Playing(VoiceId id) const;
    bool Paused(VoiceId id) const;
    size_t voiceCount() const;

    // The listener: where 3D voices are heard from (right = rotation * +X).
    void SetListener(const glm::vec3& position, const glm::quat& rotation);
    void setMasterVolume(float v);
    float masterVolume() const;

    // Overwrites `frames` stereo frames of `out` with the mix of every voice.
    void Mix(float* interleavedStereo, int frames);
    // Moves every voice on by `frames` without producing samples (the null output).
    void Advance(long long frames);
    // Drops voices that ended (their clips are released on the caller's thread).
    void Collect();
    // Whether Play renders a clip's samples (on by default). Off, for an
    // output nobody hears, before the first Play: voices only keep time.
    void setRenderClips(bool render) { renderClips_.store(render, std::memory_order_relaxed); }
    bool rendersClips() const { return renderClips_.load(std::memory_order_relaxed); }

    // Gain of the left and right channel for a voice with these parameters,
    // heard by a listener at `listenerPos` whose right is `listenerRight`.
    static glm::vec2 StereoGain(const VoiceParams& p, const glm::vec3& listenerPos,
                                const glm::vec3& listenerRight);
    // 1 within minDistance, falling linearly to 0 at maxDistance.
    static float Rolloff(float distance, float minDistance, float maxDistance);

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double pos = 0;  // in clip samples
        bool paused = false;
        bool done = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static double Step(const Voice& v);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // in start order, which fixes the summing order
    VoiceId nextId_ = 1;
    glm::vec3 listenerPos_{0};
    glm::vec3 listenerRight_{1, 0, 0};
    float master_ = 1;
    std::atomic<bool> renderClips_{true};
};

}  // namespace eng
