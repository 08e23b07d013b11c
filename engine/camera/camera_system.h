// CameraSystem: the World's virtual-camera service. It keeps the active
// virtual cameras in activation order and, at Stage::Cameras, updates their
// poses once and lets every enabled CameraBrain pick and blend.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/ref.h"
#include "scene/world.h"

namespace eng {

class VirtualCamera;
class CameraBrain;

class CameraSystem final : public System {
  public:
    // The world's camera service, created on first use (see System).
    static CameraSystem& Install(World& world);

    // Called by the components as they are enabled and disabled.
    void Add(VirtualCamera* vcam);
    void Remove(VirtualCamera* vcam);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);
    std::uint64_t NextActivation() { return ++activations_; }

    // The active virtual camera of highest priority (latest activation among
    // equals), or null.
    VirtualCamera* Top() const;
    // Active virtual cameras, in activation order.
    std::vector<VirtualCamera*> cameras() const;

    void Run(Stage stage, World& world) override;

  private:
    std::vector<Ref<VirtualCamera>> vcams_;
    std::vector<Ref<CameraBrain>> brains_;
    std::uint64_t activations_ = 0;
};

}  // namespace eng
