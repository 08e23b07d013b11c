// AudioListener: marks the object 3D sounds are heard from (usually the
// camera). With several enabled, the one enabled last is used.
#pragma once

#include <memory>

#include "scene/component.h"

namespace eng {

class AudioSystem;

class AudioListener : public Component {
    ENG_TYPE(AudioListener, Component)
  public:
    AudioListener() = default;
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::weak_ptr<AudioSystem> system_;
};

}  // namespace eng
