/*
 * Turns effect requests into playing audio sources, reusing one element per channel. The
 * PlayEffect forms pack their arguments into a setup for _PlayEffect, which checks the settings,
 * looks the clip up in the catalogue built by Awake, then reuses or creates the element and starts
 * the sound. A destroyed element takes its own entry out of _effects through the callback set in
 * CreateElement. Music bypasses the channels: its methods share one source, made by the first
 * PlayMusic that the settings permit.
 */
#include "services/sound_manager.h"

#include "services/ks_manager.h"

void SoundManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->soundManager = eng::RefOf(this);
    eng::Object* child =
        world().CreateObject(SoundResourcesManager::StaticType().name, &gameObject());
    _rc = eng::RefOf(child->AddComponent<SoundResourcesManager>());
}

void SoundManager::PlayEffect(const std::string& song, float volume, const std::string& key,
                              float delta) {
    SoundEffectSetup s;
    s.volume = volume;
    s.key = key;
    s.delta = delta;
    _PlayEffect(song, s);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch,
                              const std::string& key, float delta) {
    SoundEffectSetup s;
    s.volume = volume;
    s.pitch = pitch;
    s.key = key;
    s.delta = delta;
    _PlayEffect(song, s);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, bool loop,
                              const std::string& key, float delta) {
    SoundEffectSetup s;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.key = key;
    s.delta = delta;
    _PlayEffect(song, s);
}

// A null spacialParent skips the positional branch of _PlayEffect, and spacialMaxDistance is then
// ignored.
void SoundManager::PlayEffect(const std::string& song, float volume, float pitch,
                              eng::Transform* spacialParent, float spacialMaxDistance, bool loop,
                              const std::string& key, float delta) {
    SoundEffectSetup s;
    s.volume = volume;
    s.pitch = pitch;
    s.spacialParent = spacialParent;
    s.spacialMaxDistance = spacialMaxDistance;
    s.loop = loop;
    s.key = key;
    s.delta = delta;
    _PlayEffect(song, s);
}

// A missing manager, configuration or data manager counts as on. Only a false configuration flag
// or a false player setting silences effects.
bool SoundManager::EffectsOn() const {
    KSManager* ks = KSMANAGER().get();
    if (ks && ks->ksConfig && !ks->ksConfig->SoundEffect) return false;
    return !(ks && ks->dataManager) || ks->dataManager->GetSoundEffect();
}

void SoundManager::_PlayEffect(const std::string& song, const SoundEffectSetup& setup) {
    // Drops entries whose element or audio source has gone, so the code below can dereference both
    // without testing them again.
    std::erase_if(_effects, [](const auto& e) { return !e.second || !e.second->audioSource; });
    if (!EffectsOn()) return;
    auto clip = GetEffectAudioClip(song);
    if (!clip) {
        DebugLogError("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
        return;
    }
    // Clip "shot" with key "2" plays on channel "shot2", which has its own source and restart time
    // apart from plain "shot".
    const std::string channel = song + setup.key;
    const float now = world().time().time;
    SoundElement* element = nullptr;
    if (auto it = _effects.find(channel); it != _effects.end()) {
        element = it->second.get();
        // Repeats inside the channel's delta are dropped, not queued.
        if (now < element->time) return;
    } else {
        element = CreateElement(song, channel);
        if (!element) return;
    }
    // A start at 10.00 with delta 0.03 sets 10.03: a request at 10.02 is dropped, a later one at
    // 10.05 plays. Each accepted request sets the wait from its own delta.
    element->time = now + setup.delta;
    eng::AudioSource& source = *element->audioSource;
    source.volume = setup.volume;
    source.pitch = setup.pitch;
    if (setup.spacialParent) {
        eng::Transform& t = element->transform();
        t.object().SetParent(&setup.spacialParent->object(), false);
        // The zero local position puts the source exactly on the parent, wherever the channel was
        // before.
        t.setLocalPosition(glm::vec3(0));
        source.maxDistance = setup.spacialMaxDistance;
        // Fully 3D; the mixer's roll-off is linear from minDistance to maxDistance.
        source.spatialBlend = 1;
    }
    // Play takes its clip and loop flag from the source, while a one-shot gets the clip as an
    // argument. PauseEffect and UnPauseEffect later test this same loop flag.
    if (setup.loop) {
        source.clip = clip;
        source.loop = true;
        source.Play();
    } else {
        // One-shots of the same channel overlap.
        source.PlayOneShot(clip);
    }
}

// Returns an element already entered in _effects, or null after destroying an instance that lacks
// a needed component.
SoundElement* SoundManager::CreateElement(const std::string& song, const std::string& channel) {
    eng::Object* o = nullptr;
    if (pfSoundElement) {
        o = world().Instantiate(*pfSoundElement, &gameObject());
    } else {
        o = world().CreateObject("", &gameObject());
        // The source goes on before the SoundElement, whose Awake looks for one on the same
        // object.
        o->AddComponent<eng::AudioSource>();
        o->AddComponent<SoundElement>();
    }
    o->setName("AudioSourceEffects-" + song);
    auto* element = o->GetComponent<SoundElement>();
    if (!element || !element->audioSource) {
        DebugLogError(
            "[SOUNDMANAGER] the element template needs an AudioSource and a SoundElement");
        world().Destroy(o);
        return nullptr;
    }
    // The captures are Refs and not raw pointers because the manager may be gone before the
    // element; then there is no map left to clean.
    element->onDestroyAction = [self = eng::RefOf(this), ref = eng::RefOf(element), channel] {
        SoundManager* sm = self.get();
        if (!sm) return;
        // Only this element's entry: the channel may already have a newer one.
        if (auto it = sm->_effects.find(channel); it != sm->_effects.end() && it->second == ref)
            sm->_effects.erase(it);
    };
    _effects[channel] = eng::RefOf(element);
    return element;
}

// The element and its entry stay after the stop, so the next request on the channel reuses the
// source.
void SoundManager::StopEffect(const std::string& song) {
    eng::AudioSource* source = GetEffectAudioSource(song);
    if (!source) {
        DebugLogError("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
        return;
    }
    source->Stop();
}

void SoundManager::PauseEffect(const std::string& song) {
    eng::AudioSource* source = GetEffectAudioSource(song);
    if (!source || !source->loop) {
        DebugLogError("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + song);
        return;
    }
    source->Pause();
}

void SoundManager::UnPauseEffect(const std::string& song) {
    eng::AudioSource* source = GetEffectAudioSource(song);
    if (!source || !source->loop) {
        DebugLogError("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + song);
        return;
    }
    source->UnPause();
}

// Searches by full channel name: a channel opened with a key is found only under clip name plus
// key.
eng::AudioSource* SoundManager::GetEffectAudioSource(const std::string& song) const {
    auto it = _effects.find(song);
    if (it == _effects.end() || !it->second) return nullptr;
    return it->second->audioSource.get();
}

// Null stands both for a missing catalogue and for an unknown name; _PlayEffect reports either as
// not found.
std::shared_ptr<eng::AudioClip> SoundManager::GetEffectAudioClip(const std::string& song) const {
    SoundResourcesManager* rc = _rc.get();
    if (!rc) return nullptr;
    auto it = rc->effects.find(song);
    return it == rc->effects.end() ? nullptr : it->second;
}

std::shared_ptr<eng::AudioClip> SoundManager::GetMusicAudioClip(const std::string& song) const {
    SoundResourcesManager* rc = _rc.get();
    if (!rc) return nullptr;
    auto it = rc->musics.find(song);
    return it == rc->musics.end() ? nullptr : it->second;
}

bool SoundManager::CanMusic() const {
    KSManager* ks = KSMANAGER().get();
    if (ks && ks->ksConfig && !ks->ksConfig->SoundMusic) return false;
    return !(ks && ks->dataManager) || ks->dataManager->GetSoundMusic();
}

// With music off the request is dropped and not remembered. An unknown name returns before the
// source is touched, so the current track plays on.
void SoundManager::PlayMusic(const std::string& song, float volume) {
    if (!CanMusic()) return;
    if (!_audioSourceMusics) {
        eng::Object* o = world().CreateObject("AudioSourceMusics", &gameObject());
        auto* source = o->AddComponent<eng::AudioSource>();
        source->loop = true;
        _audioSourceMusics = eng::RefOf(source);
    }
    auto clip = GetMusicAudioClip(song);
    if (!clip) {
        DebugLogError("[SOUNDMANAGER] MUSIC NOT FOUND " + song);
        return;
    }
    eng::AudioSource& source = *_audioSourceMusics;
    source.clip = clip;
    source.volume = volume;
    source.Play();
}

void SoundManager::PauseMusic() {
    if (auto* source = _audioSourceMusics.get()) source->Pause();
}

void SoundManager::UnPauseMusic() {
    // Asks CanMusic again, since the setting may have changed during the pause.
    if (auto* source = _audioSourceMusics.get(); source && CanMusic()) source->UnPause();
}

void SoundManager::StopMusic() {
    if (auto* source = _audioSourceMusics.get()) {
        source->Stop();
        // Gives up the source's hold on the clip; the catalogue keeps its own.
        source->clip.reset();
    }
}

void SoundManager::CheckStartStopMusic() {
    auto* source = _audioSourceMusics.get();
    if (!source) return;
    KSManager* ks = KSMANAGER().get();
    bool on = !(ks && ks->dataManager) || ks->dataManager->GetSoundMusic();
    if (on)
        source->UnPause();
    else
        source->Pause();
}
