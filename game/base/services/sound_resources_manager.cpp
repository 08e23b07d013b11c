/*
 * Fills the effect and music tables from their resource folders on waking.
 */
#include "services/sound_resources_manager.h"

void SoundResourcesManager::Awake() {
    AResourcesManager::Awake();
    effects = LoadDictionary<eng::AudioClip>("Sounds/Effects");
    musics = LoadDictionary<eng::AudioClip>("Sounds/Musics");
}
