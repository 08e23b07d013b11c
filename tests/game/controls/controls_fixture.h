// A World with the interface service, a half-size phone screen (so screen
// pixels are half the reference canvas's), a bare player (its two state
// machines, no body) and the HUD template, started. Pointers go through the
// Input as fingers do; one frame is 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "camera/controls/button_manager_tps.h"
#include "camera/controls/joystick_manager_tps.h"
#include "camera/controls/register_controls_types.h"
#include "combat/register_combat_types.h"
#include "economy/register_economy_types.h"
#include "flow/screens/register_screen_types.h"
#include "platform/input.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "player/ui/register_player_ui_types.h"
#include "resources/resources.h"
#include "scene/world.h"
#include "skills/ui/i_manager_skill_input.h"
#include "skills/ui/register_fire_types.h"
#include "skills/ui/ui_btn_skill_input.h"
#include "ui/rect_transform.h"
#include "ui/register_ui_types.h"
#include "ui/ui_system.h"

// Stands in for the player's input component: what the fire buttons asked for.
struct WishRecorder : IManagerSkillInput {
    std::vector<std::pair<int, bool>> wishes;
    void FlagSkillUseIntention(int skillIndex, bool useIntention) override {
        wishes.emplace_back(skillIndex, useIntention);
    }
};

class ControlsTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    ControlsTest() : world_(eng::WorldOptions{STORMSUIT_CONTENT_DIR, 1, false}) {
        world_.log().setEcho(false);
        world_.log().setCapture(true);
        input = &world_.Add(std::make_shared<eng::Input>());
        input->screenWidth = 624;
        input->screenHeight = 1344;
        eng::UiSystem::Install(world_);
        RegisterControlsTypes(world_.types());
        // The HUD's fire buttons carry the skill button and display types.
        RegisterFireTypes(world_.types());
        // And the balance label of its top bar.
        RegisterEconomyTypes(world_.types());
        // Its top bar's life, level and progress bars, the action button's
        // icon and caption, and the tutorial over it all.
        RegisterCombatTypes(world_.types());
        RegisterUiGameTypes(world_.types());
        RegisterPlayerUiTypes(world_.types());
        RegisterFlowScreenTypes(world_.types());

        eng::Object* p = world_.CreateObject("Player");
        player = p->AddComponent<PlayerTPS>();
        controllers = p->AddComponent<StateControllerManager>();
        players = p->AddComponent<StatePlayerManager>();
        hud = SpawnHud();
        Frame();
        buttons = ButtonManagerTPS::Instance(world());
        sticks = JoystickManagerTPS::Instance(world());
    }

    eng::Object* SpawnHud() {
        auto tmpl = world_.resources().LoadTemplate("UI/HUD");
        EXPECT_TRUE(tmpl);
        return tmpl ? world_.Instantiate(*tmpl) : nullptr;
    }

    // The fire buttons report to `fireWishes` from now on, as they do to the
    // player's input component in the game.
    void RecordFireWishes() {
        for (HudButton kind : {HudButton::Attack, HudButton::Skill1, HudButton::Skill2}) {
            ButtonEventHandler* h = buttons->HoldHandlerOf(kind);
            auto* b = h ? h->gameObject().GetComponent<UIBtnSkillInput>() : nullptr;
            ASSERT_NE(b, nullptr) << HudButtonName(kind);
            b->SetInputManager(&fireWishes);
        }
    }

    void Frame() { world_.Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // The centre of an element, and a point of it in fractions of its half
    // size from the centre, in screen pixels.
    static glm::vec2 ScreenPoint(const eng::Object& o, glm::vec2 offset = {0, 0}) {
        auto* rt = o.GetComponent<eng::RectTransform>();
        const eng::UiRect r = rt->rect();
        return rt->LocalToScreen(r.center() + offset * r.size * 0.5f);
    }

    // A finger press and release on an element, a frame each.
    void Tap(const eng::Object& o, int id = 0) {
        input->PointerDown(id, ScreenPoint(o));
        Frame();
        input->PointerUp(id, ScreenPoint(o));
        Frame();
    }

    void Key(const char* name, bool down) {
        input->SetKey(name, down);
        Frame();
    }

    void Pad(eng::PadButton b, bool down) {
        input->gamepadConnected = true;
        input->SetPad(b, down);
        Frame();
    }

    eng::World& world() { return world_; }

    WishRecorder fireWishes;  // outlives the world: its buttons may report while torn down
    eng::World world_;
    eng::Input* input = nullptr;
    PlayerTPS* player = nullptr;
    StateControllerManager* controllers = nullptr;
    StatePlayerManager* players = nullptr;
    eng::Object* hud = nullptr;
    ButtonManagerTPS* buttons = nullptr;
    JoystickManagerTPS* sticks = nullptr;
};
