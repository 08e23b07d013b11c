// A world for the road of one shot: real physics, interface, tweens and the
// game's types; a Game that is playing; an engine camera at the origin
// looking along +Z with the camera singleton (and a lock virtual camera);
// the player (skill manager, input component) standing 5 units below the
// camera, so that its line of sight starts at the camera; the HUD, the
// target lock and its brackets from content. One frame is one physics step.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/cam.h"
#include "camera/camera.h"
#include "camera/controls/button_manager_tps.h"
#include "camera/target_lock/entity_targetable_tps.h"
#include "camera/target_lock/lock_indicator.h"
#include "camera/target_lock/target_lock_manager.h"
#include "camera/virtual_camera.h"
#include "combat/combat_layers.h"
#include "combat/damageable.h"
#include "combat/projectile.h"
#include "flow/game.h"
#include "physics/box_collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "platform/input.h"
#include "player/player_inputs.h"
#include "player/player_tps.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "scene/world.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"
#include "skills/ui/ui_btn_skill_input.h"
#include "skills/ui/ui_skill_display.h"
#include "tween/tween_system.h"
#include "ui/rect_transform.h"
#include "ui/ui_system.h"

namespace fire_test {

class FireWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    FireWorld() : world(Options()) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        input = &world.Add(std::make_shared<eng::Input>());
        input->screenWidth = 624;
        input->screenHeight = 1344;
        physics = &eng::PhysicsWorld::Install(world);
        eng::UiSystem::Install(world);
        eng::TweenSystem::Install(world);
        RegisterGameTypes(world.types());
        CombatLayers::NameLayers();

        Spawn("Skills/ManagerSkillData");
        game = world.CreateObject("Game")->AddComponent<Game>();

        eng::Object* rig = world.CreateObject("CamRig");
        eng::Object* lens = world.CreateObject("Lens", rig);
        lens->setTag("MainCamera");
        camera = lens->AddComponent<eng::Camera>();
        lockVCam = world.CreateObject("LockVCam")->AddComponent<eng::VirtualCamera>();
        camTps = rig->AddComponent<CamTPS>();
        camTps->ksCamera = eng::RefOf(camera);
        camTps->lockVCam = eng::RefOf(lockVCam);
        lockVCam->gameObject().SetActive(false);

        eng::Object* p = world.CreateObject("Player");
        p->transform().setPosition({0, -5, 0});
        p->setLayer(CombatLayers::kPlayer);
        p->setTag("Player");
        skills = p->AddComponent<SkillManager>();
        player = p->AddComponent<PlayerTPS>();
        inputs = p->AddComponent<PlayerInputs>();

        lockManager = world.CreateObject("TargetLockManager")->AddComponent<TargetLockManager>();
        hud = Spawn("UI/HUD");
        eng::Object* layer = Spawn("UI/LockIndicator");
        indicator = layer ? layer->GetComponentInChildren<LockIndicator>() : nullptr;
        buttons = ButtonManagerTPS::Instance(world);
        // The game's first frame enters Playing.
        Frames(1);
    }

    static eng::WorldOptions Options() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        o.seed = 7;
        return o;
    }

    eng::Object* Spawn(const std::string& path) {
        auto tmpl = world.resources().LoadTemplate(path);
        EXPECT_TRUE(tmpl) << path;
        return tmpl ? world.Instantiate(*tmpl) : nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

    // The world point seen at viewport (x, y) at `depth` in front of the camera.
    glm::vec3 AtViewport(float x, float y, float depth) const {
        return camera->ViewportToWorldPoint({x, y, depth});
    }

    // A lockable body on the Enemy layer whose aim anchor (its body's centre,
    // 1.5 above its feet, where shots aim) is at `anchorPos`: a kinematic
    // sphere with health. It registers with the target lock on its first frame.
    static constexpr float kBodyHeight = 1.5f;
    EntityTargetableTPS* Target(const std::string& name, const glm::vec3& anchorPos,
                                float life = 100) {
        eng::Object* o = world.CreateObject(name);
        o->transform().setPosition(anchorPos - glm::vec3(0, kBodyHeight, 0));
        o->setLayer(CombatLayers::kEnemy);
        o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        auto* body = o->AddComponent<eng::SphereCollider>();
        body->setRadius(0.6f);
        body->setCenter({0, kBodyHeight, 0});
        auto* d = o->AddComponent<Damageable>();
        d->SetLifeMax(life);
        d->SetLife(life);
        eng::Object* anchor = world.CreateObject("AimAnchor", o);
        anchor->transform().setLocalPosition({0, kBodyHeight, 0});
        auto* t = o->AddComponent<EntityTargetableTPS>();
        t->_aimAnchor = eng::RefOf(anchor);
        return t;
    }
    // Moves a target so that its anchor is at `anchorPos`.
    void MoveTarget(EntityTargetableTPS* t, const glm::vec3& anchorPos) {
        t->transform().setPosition(anchorPos - glm::vec3(0, kBodyHeight, 0));
    }

    // A solid box across the line from the camera to `through`, half way.
    eng::Object* Wall(const glm::vec3& through, int layer, bool trigger = false) {
        eng::Object* w = world.CreateObject("Wall");
        w->transform().setPosition(through * 0.5f);
        w->transform().setLocalScale({2, 2, 0.2f});
        w->setLayer(layer);
        w->AddComponent<eng::BoxCollider>()->setIsTrigger(trigger);
        return w;
    }

    // A fire button of the HUD: its hold handler and its skill button.
    ButtonEventHandler* Hold(HudButton b) const { return buttons->HoldHandlerOf(b); }
    UIBtnSkillInput* FireButton(HudButton b) const {
        ButtonEventHandler* h = Hold(b);
        return h ? h->gameObject().GetComponent<UIBtnSkillInput>() : nullptr;
    }

    void Equip(ESkill skill, int slot) {
        SO_Skill* so = ManagerSkillData::GetSkillSO(world, skill);
        ASSERT_TRUE(so) << EnumName(skill);
        skills->EquipSkill(so, slot);
    }

    std::vector<Projectile*> Projectiles() const {
        std::vector<Projectile*> out;
        for (auto* p : world.FindObjectsOfType<Projectile>())
            if (!p->gameObject().destroying()) out.push_back(p);
        return out;
    }

    // The centre of an interface element in screen pixels.
    static glm::vec2 ScreenPoint(const eng::Object& o) {
        auto* rt = o.GetComponent<eng::RectTransform>();
        return rt->LocalToScreen(rt->rect().center());
    }

    eng::World world;
    eng::Input* input = nullptr;
    eng::PhysicsWorld* physics = nullptr;
    Game* game = nullptr;
    eng::Camera* camera = nullptr;
    eng::VirtualCamera* lockVCam = nullptr;
    CamTPS* camTps = nullptr;
    SkillManager* skills = nullptr;
    PlayerTPS* player = nullptr;
    PlayerInputs* inputs = nullptr;
    TargetLockManager* lockManager = nullptr;
    eng::Object* hud = nullptr;
    LockIndicator* indicator = nullptr;
    ButtonManagerTPS* buttons = nullptr;
};

}  // namespace fire_test
