// SoundResourcesManager: the clip catalogue of the sound manager: every audio
// clip of the resource folders "Sounds/Effects" and "Sounds/Musics" by name.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "audio/audio_clip.h"
#include "core/a_resources_manager.h"
#include "core/execution_order.h"

class SoundResourcesManager : public AResourcesManager {
    ENG_TYPE(SoundResourcesManager, AResourcesManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    std::map<std::string, std::shared_ptr<eng::AudioClip>> effects;
    std::map<std::string, std::shared_ptr<eng::AudioClip>> musics;

    void Awake() override;
};
