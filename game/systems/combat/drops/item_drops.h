// ItemDrops: the burst of currency pieces that a killed enemy or a won race
// pays out. Each piece spins and jumps to a landing point around the source,
// then flies on into the companion drone (see Dropable).
#pragma once

#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "core/ks_behaviour.h"

class ItemDrops : public KSBehaviour {
    ENG_TYPE(ItemDrops, KSBehaviour)
  public:
    // The piece copied for every drop (a template holding a Dropable); none drops nothing.
    std::shared_ptr<eng::Object> _dropableTemplate;
    int _nbDropMin = 1;
    int _nbDropMax = 1;
    float _dropRadius = 3;
    float _jumpHeight = 0;
    float _spawnHeightOffset = 1.5f;
    float _movementHeightOffset = 3;
    float _jumpDurationMin = 0.5f;
    float _jumpDurationMax = 0.7f;

    int MinDropQuantity() const { return _nbDropMin; }
    int MaxDropQuantity() const { return _nbDropMax; }

    // Draws the count (the maximum itself is never drawn) and drops that many.
    virtual void DropCollectables();
    void DropSingle();
    // Uniform over all rotations, from two points drawn inside the unit disc.
    glm::quat RandomQuaternion();
    // The same from `draw`, uniform in [-1, 1) per call.
    static glm::quat RandomQuaternion(const std::function<float()>& draw);

    static void Reflect(eng::Fields<ItemDrops>& f) {
        f("_dropableTemplate", &ItemDrops::_dropableTemplate)("_nbDropMin", &ItemDrops::_nbDropMin)(
            "_nbDropMax", &ItemDrops::_nbDropMax)("_dropRadius", &ItemDrops::_dropRadius)(
            "_jumpHeight", &ItemDrops::_jumpHeight)("_spawnHeightOffset",
                                                    &ItemDrops::_spawnHeightOffset)(
            "_movementHeightOffset", &ItemDrops::_movementHeightOffset)(
            "_jumpDurationMin", &ItemDrops::_jumpDurationMin)("_jumpDurationMax",
                                                              &ItemDrops::_jumpDurationMax);
    }

  private:
    // A point drawn uniformly inside the unit disc; `nonZero` redraws the centre.
    static glm::vec2 RandomInUnitDisc(const std::function<float()>& draw, bool nonZero);
    float Draw() { return world().RandomRange(-1.f, 1.f); }
};
