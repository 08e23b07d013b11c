/*
 * Finds the channel's audio source on waking and runs the owner's callback on destruction.
 */
#include "services/sound_element.h"

#include "scene/object.h"

void SoundElement::Awake() {
    if (!audioSource) audioSource = eng::RefOf(gameObject().GetComponent<eng::AudioSource>());
}

void SoundElement::OnDestroy() {
    if (auto action = std::move(onDestroyAction)) action();
}
