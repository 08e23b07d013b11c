// AudioSource voices: started through the mixer, kept in step with the
// component's fields and position by the AudioSystem.
#include "audio/audio_source.h"

#include <algorithm>

#include "audio/audio_system.h"
#include "scene/object.h"

namespace eng {

AudioSource::~AudioSource() {
    // While tracked_ is set the system may hold a raw pointer to this source, which must go before
    // the memory does.
    if (!tracked_) return;
    if (auto sys = system_.lock()) sys->Untrack(this);
}

// Caches the service weakly, so a source neither keeps it alive nor reaches it after its end. Null
// if the world has none.
std::shared_ptr<AudioSystem> AudioSource::System() {
    if (auto sys = system_.lock()) return sys;
    if (auto* sys = world().Get<AudioSystem>()) {
        system_ = sys->weak_from_this();
        return system_.lock();
    }
    return nullptr;
}

// Reads the fields afresh on each call, which is how Sync carries later edits to running voices.
// Volume 0.5 with scale 0.4 gives 0.2.
VoiceParams AudioSource::Params(float volumeScale, bool looped) const {
    VoiceParams p;
    p.volume = volume * volumeScale;
    p.pitch = pitch;
    p.loop = looped;
    p.spatialBlend = std::clamp(spatialBlend, 0.f, 1.f);
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    return p;
}

void AudioSource::Track(AudioSystem& sys) {
    if (tracked_) return;
    sys.Track(this);
    tracked_ = true;
}

// Templates and disabled sources stay silent.
bool AudioSource::CanPlay() const {
    return gameObject().inScene() && isActiveAndEnabled();
}

void AudioSource::Play() {
    auto sys = System();
    if (!sys || !CanPlay()) return;
    // Stop the old voice before main_ is overwritten; after that nothing here could reach it.
    sys->mixer().Stop(main_);
    main_ = sys->mixer().Play(clip, Params(1, loop));
    if (main_ != 0) Track(*sys);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    auto sys = System();
    if (!sys || !CanPlay()) return;
    VoiceId id = sys->mixer().Play(std::move(oneShot), Params(volumeScale, false));
    // Id 0 means no voice was started, so there is nothing to track.
    if (id == 0) return;
    shots_.push_back({id, volumeScale});
    Track(*sys);
}

void AudioSource::Stop() {
    // Uses only the cached service: if none was ever found, this source has started no voice.
    auto sys = system_.lock();
    if (!sys) return;
    sys->mixer().Stop(main_);
    for (auto& s : shots_) sys->mixer().Stop(s.id);
    main_ = 0;
    shots_.clear();
}

void AudioSource::Pause() {
    auto sys = system_.lock();
    if (!sys) return;
    sys->mixer().Pause(main_);
    for (auto& s : shots_) sys->mixer().Pause(s.id);
}

void AudioSource::UnPause() {
    auto sys = system_.lock();
    if (!sys) return;
    sys->mixer().Resume(main_);
    for (auto& s : shots_) sys->mixer().Resume(s.id);
}

bool AudioSource::isPlaying() const {
    auto sys = system_.lock();
    if (!sys) return false;
    const Mixer& m = sys->mixer();
    return m.Playing(main_) || std::any_of(shots_.begin(), shots_.end(),
                                           [&](const Shot& s) { return m.Playing(s.id); });
}

float AudioSource::time() const {
    auto sys = system_.lock();
    return sys ? sys->mixer().Time(main_) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (auto sys = system_.lock()) sys->mixer().SetTime(main_, seconds);
}

// Forgets finished voices first, then updates the rest. On false, AudioSystem::Run removes this
// source from its list, so tracked_ must turn false too; otherwise the next Track would return
// early and new voices would miss their updates.
bool AudioSource::Sync(Mixer& mixer) {
    if (main_ != 0 && !mixer.Alive(main_)) main_ = 0;
    std::erase_if(shots_, [&](const Shot& s) { return !mixer.Alive(s.id); });
    if (main_ != 0) mixer.SetParams(main_, Params(1, loop));
    // The stored scale keeps a one-shot's own loudness while volume changes.
    for (auto& s : shots_) mixer.SetParams(s.id, Params(s.scale, false));
    tracked_ = main_ != 0 || !shots_.empty();
    return tracked_;
}

void AudioSource::Awake() {
    // Called just to fill system_ early.
    System();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // Untracks now instead of at the next Sync, since the system's pointer is raw. Clearing
    // tracked_ then lets the destructor return at once.
    if (auto sys = system_.lock()) sys->Untrack(this);
    tracked_ = false;
}

}  // namespace eng
