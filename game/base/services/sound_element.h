// SoundElement: one effect channel, on an instance of the sound manager's
// element template. Remembers when it may start again and tells its owner
// when it goes away.
#pragma once

#include <functional>

#include "audio/audio_source.h"
#include "scene/ref_fields.h"

class SoundElement : public eng::Component {
    ENG_TYPE(SoundElement, eng::Component)
  public:
    eng::Ref<eng::AudioSource> audioSource;
    // Game-clock time before which the channel refuses to start again.
    float time = 0;
    std::function<void()> onDestroyAction;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<SoundElement>& f) {
        f("audioSource", &SoundElement::audioSource);
    }
};
