/*
 * Sets up two tweens of equal length when the ring starts, one for its width and one for its
 * transparency, and leaves the rest to the tween system.
 */
#include "modules/shock_wave_ring.h"

#include "physics/sphere_collider.h"
#include "render/mesh_renderer.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

void ShockWaveRing::Start() {
    auto* zone = gameObject().GetComponentInParent<eng::SphereCollider>();
    // Without a zone above it the ring grows to a width scale of 1.
    const float radius = zone ? zone->radius() : 1;
    eng::Transform& t = transform();
    const float height = t.localScale().y;
    t.setLocalScale(glm::vec3(0.05f, height, 0.05f));
    eng::DOScale(gameObject(), glm::vec3(radius, height, radius), _growTime)
        .SetEase(eng::Ease::OutQuad);
    // Halfway through, the ring has covered about 75% of its growth (OutQuad) but lost 25% of its
    // alpha (InQuad), so it stays visible while it spreads.
    if (auto* r = gameObject().GetComponent<eng::MeshRenderer>())
        eng::TweenSystem::Install(world())
            .To([r] { return r->material.color.a; }, [r](float a) { r->material.color.a = a; }, 0.f,
                _growTime)
            .SetEase(eng::Ease::InQuad)
            .SetTarget(this);
}
