// SoundManager: the kit's sound effects and music. Effects play on named
// channels (clip name + key) that refuse restarts inside their delta; music
// plays on one looping source created on the first request.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "audio/audio_source.h"
#include "core/execution_order.h"
#include "services/base_manager.h"
#include "services/sound_effect_setup.h"
#include "services/sound_element.h"
#include "services/sound_resources_manager.h"

class SoundManager : public BaseManager {
    ENG_TYPE(SoundManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitLateManager; }

    // The element template: an object with an AudioSource and a SoundElement.
    std::shared_ptr<eng::Object> pfSoundElement;

    void Awake() override;

    // One-shot at pitch 1.
    void PlayEffect(const std::string& song, float volume = 1, const std::string& key = "",
                    float delta = 0.03f);
    // One-shot at `pitch`.
    void PlayEffect(const std::string& song, float volume, float pitch, const std::string& key = "",
                    float delta = 0.03f);
    // A literal key would otherwise convert to the `loop` flag of the next form.
    void PlayEffect(const std::string& song, float volume, float pitch, const char* key,
                    float delta = 0.03f) {
        PlayEffect(song, volume, pitch, std::string(key), delta);
    }
    // Looping when `loop`: keeps playing until StopEffect.
    void PlayEffect(const std::string& song, float volume, float pitch, bool loop,
                    const std::string& key = "", float delta = 0.03f);
    // Positional: the channel moves under `spacialParent` and dies with it.
    void PlayEffect(const std::string& song, float volume, float pitch,
                    eng::Transform* spacialParent, float spacialMaxDistance, bool loop = false,
                    const std::string& key = "", float delta = 0.03f);

    void StopEffect(const std::string& song);
    // Looping channels only.
    void PauseEffect(const std::string& song);
    void UnPauseEffect(const std::string& song);

    eng::AudioSource* GetEffectAudioSource(const std::string& song) const;
    std::shared_ptr<eng::AudioClip> GetEffectAudioClip(const std::string& song) const;
    std::shared_ptr<eng::AudioClip> GetMusicAudioClip(const std::string& song) const;

    bool CanMusic() const;
    void PlayMusic(const std::string& song, float volume = 1);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();
    // Music follows the stored music setting.
    void CheckStartStopMusic();

    SoundResourcesManager* resources() const { return _rc.get(); }

    static void Reflect(eng::Fields<SoundManager>& f) {
        f("pfSoundElement", &SoundManager::pfSoundElement);
    }

  private:
    void _PlayEffect(const std::string& song, const SoundEffectSetup& setup);
    SoundElement* CreateElement(const std::string& song, const std::string& channel);
    bool EffectsOn() const;

    eng::Ref<eng::AudioSource> _audioSourceMusics;
    std::map<std::string, eng::Ref<SoundElement>> _effects;
    eng::Ref<SoundResourcesManager> _rc;
};
