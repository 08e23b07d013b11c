// A world for damage, projectile and skill tests: real physics stepped once a
// frame at a fixed 0.02 s, the content's types, and a Game with a map so that
// enemies can be listed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/combat_layers.h"
#include "combat/damageable.h"
#include "combat/i_player_combat_state.h"
#include "combat/projectile.h"
#include "combat/register_combat_types.h"
#include "flow/game.h"
#include "flow/map.h"
#include "physics/layer_mask.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "render/render_types.h"
#include "scene/world.h"
#include "skills/register_skill_types.h"

namespace combat_test {

// A stand-in for the player's state: its attack multiplier and flight.
class PlayerState : public eng::Component, public IPlayerCombatState {
    ENG_TYPE(PlayerState, eng::Component)
  public:
    float attack = 1;
    bool fastFlight = false;
    float AttackMultiplierValue() const override { return attack; }
    bool IsInFastFlight() const override { return fastFlight; }
};

class CombatWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    CombatWorld() : world(Options()) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        physics = &eng::PhysicsWorld::Install(world);
        eng::RegisterRenderTypes(world.types());
        RegisterCombatTypes(world.types());
        RegisterSkillTypes(world.types());
        game = world.CreateObject("Game")->AddComponent<Game>();
        // Game's first frame enters Playing and clears the map; the test's map comes after.
        Frames(1);
        map = world.CreateObject("Map", &game->gameObject())->AddComponent<Map>();
        game->setMap(map);
    }

    static eng::WorldOptions Options() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        o.seed = 7;
        return o;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    // Frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frames(int(seconds / kDt + 0.5f)); }

    // A fighter: a kinematic body with a solid sphere and health.
    Damageable* Body(const std::string& name, const glm::vec3& pos, float life, int layer,
                     float radius = 0.5f) {
        eng::Object* o = world.CreateObject(name);
        o->transform().setPosition(pos);
        o->setLayer(layer);
        o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        o->AddComponent<eng::SphereCollider>()->setRadius(radius);
        auto* d = o->AddComponent<Damageable>();
        d->SetLifeMax(life);
        d->SetLife(life);
        return d;
    }
    Damageable* Enemy(const std::string& name, const glm::vec3& pos, float life = 100,
                      bool listed = true) {
        Damageable* d = Body(name, pos, life, CombatLayers::kEnemy);
        if (listed) map->AddEnemy(d);
        return d;
    }

    // A projectile template built in code: a trigger sphere on a weightless body.
    std::shared_ptr<eng::Object> ProjectileTemplate(float damage, float impulse, float radius,
                                                    std::shared_ptr<eng::Object> vfx = nullptr) {
        auto t = world.CreateTemplate("Shot");
        t->setTag("Projectile");
        t->setLayer(CombatLayers::kProjectile);
        auto* rb = t->AddComponent<eng::Rigidbody>();
        rb->setUseGravity(false);
        rb->setFreezeRotation(true);
        auto* c = t->AddComponent<eng::SphereCollider>();
        c->setIsTrigger(true);
        c->setRadius(0.2f);
        auto* p = t->AddComponent<Projectile>();
        p->damage = damage;
        p->forceImpulse = impulse;
        p->damageRadius = radius;
        p->vfxImpact = std::move(vfx);
        return t;
    }
    // An impact effect template that only marks where it appeared.
    std::shared_ptr<eng::Object> MarkerTemplate() { return world.CreateTemplate("Impact"); }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        std::vector<const eng::Object*> stack;
        for (auto& r : world.roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            const eng::Object* o = stack.back();
            stack.pop_back();
            if (o->name() == name && !o->destroying()) ++n;
            for (auto& c : o->children()) stack.push_back(c.get());
        }
        return n;
    }

    eng::World world;
    eng::PhysicsWorld* physics = nullptr;
    Game* game = nullptr;
    Map* map = nullptr;
};

}  // namespace combat_test
