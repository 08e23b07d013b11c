// DamageableBossPart: the health of a boss part. Its death explodes the part,
// gives it its ruined look and, when it hangs on a joint, lets the pieces
// attached there fall and takes the joint away. The ruin itself stays.
#pragma once

#include <vector>

#include "combat/damageable.h"
#include "physics/rigidbody.h"
#include "render/material.h"
#include "render/mesh_renderer.h"
#include "render/particle_system.h"
#include "scene/ref_fields.h"

class DamageableBossPart : public Damageable {
    ENG_TYPE(DamageableBossPart, Damageable)
  public:
    eng::Ref<eng::Object> _joint;
    std::vector<eng::Ref<eng::Rigidbody>> _attachedChildren;
    bool _changeTextureOnDestroyed = false;
    std::vector<eng::Ref<eng::MeshRenderer>> _partRenderers;
    // One per renderer, in the same order.
    std::vector<eng::Material> _destroyedMaterials;
    eng::Ref<eng::ParticleSystem> _explosionVFX;

    void Awake() override;
    void Die(Damageable* aggressor = nullptr) override;

    void DestroyPart();
    void DetachChildren();

    static void Reflect(eng::Fields<DamageableBossPart>& f) {
        f("_joint", &DamageableBossPart::_joint)("_attachedChildren",
                                                 &DamageableBossPart::_attachedChildren)(
            "_changeTextureOnDestroyed", &DamageableBossPart::_changeTextureOnDestroyed)(
            "_partRenderers", &DamageableBossPart::_partRenderers)(
            "_destroyedMaterials", &DamageableBossPart::_destroyedMaterials)(
            "_explosionVFX", &DamageableBossPart::_explosionVFX);
    }

  private:
    eng::Object* MapObject() const;
};
