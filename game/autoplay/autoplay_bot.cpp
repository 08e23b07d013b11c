#include "autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "autoplay/autoplay_ads.h"
#include "autoplay/autoplay_aim.h"
#include "autoplay/autoplay_danger.h"
#include "autoplay/autoplay_standoff.h"
#include "camera/controls/joystick_manager_tps.h"
#include "camera/player_camera_controller.h"
#include "camera/target_lock/target_lock_manager.h"
#include "combat/damageable.h"
#include "core/data_manager.h"
#include "core/script_controls.h"
#include "economy/ui_shop.h"
#include "flow/base_ship.h"
#include "flow/base_ship_console.h"
#include "flow/game.h"
#include "flow/map.h"
#include "flow/menus/menus.h"
#include "flow/screens/ui_map_completed.h"
#include "modules/modules_manager.h"
#include "physics/physics_world.h"
#include "platform/input.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "player/state_player_manager.h"
#include "scene/object.h"
#include "skills/base_skill.h"
#include "skills/skill_manager.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/rect_transform.h"

namespace {
// A finger of its own for taps on the screens, away from the HUD's scripted ones.
constexpr int kTapPointer = 1003;
// Frames between two clicks of jump or crouch: the state has to change first.
constexpr long kPressGap = 12;
// Frames a menu is left on screen before the bot answers it, as a player reads it.
constexpr long kMenuReadFrames = 45;
// The body's centre above an enemy's root.
constexpr float kAimRaise = 1;
// Pitch the bot keeps the camera within, short of the orbit's own clamp.
constexpr float kPitchLimit = 70;
// A single stroke on the swipe area is at most this share of the screen width.
constexpr float kMaxStroke = 0.6f;
// Frames without the target in the aim before the bot circles to find it.
constexpr long kSightlessFrames = 45;
// Closing in on a target that takes no damage: every few seconds, a few
// units nearer, down to this distance.
constexpr float kCloseInEvery = 3;
constexpr float kCloseInStep = 6;
constexpr float kClosestEngage = 8;
// How far outside an enemy's sight the bot keeps.
constexpr float kOutOfReach = 2;
// How far outside the reach of the enemies beside its target the bot keeps:
// they wander about their posts, and their shots fly on past their reach.
constexpr float kOthersMargin = 2;
// Farther still from an enemy as its one salvo nears the life maximum, up to this.
constexpr float kDangerMargin = 8;
// Drifting moves in the plane of the view: a spot farther than this off it
// is looked at while the bot drifts there.
constexpr float kOffTheDrift = 3;
// An enemy whose one salvo takes this share of the life maximum is not
// entered at all: once within its reach (and this margin), the bot gets out first.
constexpr float kLethalShare = 0.5f;
constexpr float kFleeMargin = 4;
// How far past the reach the way out aims.
constexpr float kFleeStep = 8;
// Below this share of its life the bot leaves a chest's videos for later.
constexpr float kChestLifeShare = 0.6f;
// Below this share of its life the bot fights from farther off, until above the other.
constexpr float kRetreatBelow = 0.35f;
constexpr float kRetreatUntil = 0.7f;
constexpr float kRetreatDistance = 8;
// Hovering lower than this, the bot does not sink further; lower still by
// this band, it climbs.
constexpr float kLowHover = 5;
constexpr float kClimbBand = 1.5f;
// Farther than this from its spot, the bot flies there; nearer, it drifts.
constexpr float kFlyToSpot = 16;
// Flying to its spot, it hovers once this close.
constexpr float kHoverAtSpot = 8;
// Within this distance of its spot the drift slows down.
constexpr float kSpotRadius = 5;
// The spot is chosen again this often (enemies move) ...
constexpr long kReplanFrames = 30;
// ... and at once after this many seconds without harming the target.
constexpr float kStuckSeconds = 5;
// Walking to the console starts once the view is within this cosine of it.
constexpr float kFacingCosine = 0.8f;
// A skill button is let go once its skill started, or after this many frames.
constexpr long kSkillHoldFrames = 30;
}  // namespace

AutoplayBot* AutoplayBot::Install(eng::World& world) {
    return world.CreateObject("Autoplay")->AddComponent<AutoplayBot>();
}

void AutoplayBot::Awake() {
    KSBehaviour::Awake();
    // Its own draws, so the game's random stream is the same with or without it.
    rng_.seed(static_cast<std::uint32_t>(world().options().seed * 2654435761u + 17u));
}

void AutoplayBot::OnDestroy() {
    ReleaseAll();
    KSBehaviour::OnDestroy();
}

ScriptControls* AutoplayBot::controls() const {
    return world().Get<ScriptControls>();
}

PlayerCameraController* AutoplayBot::orbit() {
    if (!orbit_) orbit_ = eng::RefOf(world().FindObjectOfType<PlayerCameraController>());
    return orbit_.get();
}

void AutoplayBot::Drive() {
    ++frame_;
    dragged_ = false;
    DriveFrame();
    // A frame without a swipe lifts the finger: the next stroke starts afresh.
    if (!dragged_) stroke_ = 0;
    Game* g = Game::instance(world());
    DataManager* dm = dataManager();
    if (!g || !dm) return;
    const int state = int(g->state());
    const bool lost = state != recordedState_ && g->state() == Game::States::Lose;
    recordedState_ = state;
    record_.Note(frame_, dm->GetLevel(), activity_, lost);
}

void AutoplayBot::DriveFrame() {
    // The finger lifting off a tap belongs to what it tapped.
    if (StepTap()) return;
    using Activity = AutoplayRecord::Activity;
    activity_ = Activity::Idle;
    if (autoplay::AdHasTheFrame(world())) {
        activity_ = Activity::Ad;
        ReleaseAll();
        if (eng::Button* close = autoplay::AdCloseWhenDone(world())) Tap(*close);
        return;
    }
    // Another video only while the life holds: beside a chest in an enemy's
    // reach, the shots between the videos add up.
    const PlayerTPS* me = player();
    const bool lifeHolds = !me || me->Life() >= kChestLifeShare * me->LifeMax();
    if (eng::Button* watch = lifeHolds ? chests_.WatchButton(world()) : nullptr) {
        activity_ = Activity::Chest;
        ReleaseAll();
        Tap(*watch);
        if (tapDown_) chests_.Tapped();
        return;
    }
    Game* g = Game::instance(world());
    if (!g) return;
    const int state = int(g->state());
    stateFrames_ = state == lastState_ ? stateFrames_ + 1 : 0;
    lastState_ = state;
    if (g->state() != Game::States::Playing) {
        activity_ = Activity::Menu;
        ReleaseAll();
        DriveMenus();
        return;
    }
    if (Map* map = g->map()) DrivePlaying(*map);
}

void AutoplayBot::DriveMenus() {
    if (stateFrames_ < kMenuReadFrames) return;
    Game* g = Game::instance(world());
    eng::Button* b = nullptr;
    switch (g->state()) {
        case Game::States::Home:
            if (MenuHome* m = g->menuHome.get()) b = m->bPlay.get();
            break;
        case Game::States::Lose:
            spender_.Visit(world());
            if (MenuLose* m = g->menuLose.get()) b = m->bRetry.get();
            break;
        case Game::States::Win:
            if (MenuWin* m = g->menuWin.get()) b = m->bNext.get();
            break;
        default:
            break;
    }
    if (b && b->gameObject().activeInHierarchy()) Tap(*b);
}

void AutoplayBot::DrivePlaying(Map& map) {
    using Activity = AutoplayRecord::Activity;
    PlayerTPS* p = player();
    if (p && hurtListenedOn_.get() != p) {
        hurtListenedOn_ = eng::RefOf(p);
        p->OnLifeChange.AddListener(
            [self = eng::RefOf(this)](float now, float before) {
                if (AutoplayBot* bot = self.get(); bot && now < before) bot->NoteHurt(before - now);
            },
            this);
    }
    if (!p || p->IsReturning() || p->IsDead()) {
        activity_ = Activity::Returning;
        ReleaseAll();
        targets_.Forget();
        return;
    }
    // The scene's screens, looked for once (again only when gone).
    if (!shop_) shop_ = eng::RefOf(UIShop::Find(world()));
    if (!mapCompleted_) mapCompleted_ = eng::RefOf(UIMapCompleted::Find(world()));
    // The quest screens first: an open quest window covers the others.
    activity_ = Activity::Screen;
    if (eng::Button* b = quests_.NextTap(world(), map.currentEnemyCount() == 0)) {
        ReleaseAll();
        Tap(*b, AutoplayQuests::kReadFrames);
        return;
    }
    if (UIShop* shop = shop_.get(); shop && shop->IsShown()) {
        ReleaseAll();
        if (eng::Button* b = shop->btClose.get()) Tap(*b);
        return;
    }
    if (UIMapCompleted* done = mapCompleted_.get(); done && done->IsShown()) {
        ReleaseAll();
        spender_.Visit(world());
        if (eng::Button* b = done->btNext.get()) Tap(*b);
        return;
    }
    spender_.Leave();
    activity_ = Activity::Idle;
    if (map.currentEnemyCount() == 0) {
        // A fresh map whose enemies have not shown up yet, or a cleared one.
        if (map.totalEnemyCount > 0) {
            activity_ = Activity::Console;
            DriveConsole();
        } else {
            ReleaseAll();
        }
        return;
    }
    if (auto giver = quests_.Detour(world(), *p, world().time().time)) {
        activity_ = Activity::Quest;
        WalkTo(*giver);
        return;
    }
    Damageable* target = targets_.Choose(map, p->transform().position(), world().time().time);
    if (!target) {
        ReleaseAll();
        return;
    }
    activity_ = retreating_ ? Activity::Retreat : Activity::Fight;
    Fight(map, *target);
}

void AutoplayBot::NoteHurt(float damage) {
    // Shots do not say who fired them: the nearest enemy that has the player
    // within its reach is the likely one.
    Game* g = Game::instance(world());
    PlayerTPS* p = player();
    const Map* map = g ? g->map() : nullptr;
    if (!map || !p) return;
    const glm::vec3 me = p->transform().position();
    const autoplay::Threat* nearest = nullptr;
    const auto threats = autoplay::ThreatsOf(*map);
    for (const autoplay::Threat& t : threats)
        if (glm::distance(t.at, me) < t.reach &&
            (!nearest || glm::distance(t.at, me) < glm::distance(nearest->at, me)))
            nearest = &t;
    record_.Hurt(nearest ? nearest->who->gameObject().name() : "", damage);
}

void AutoplayBot::DriveConsole() {
    SetHold(Hold::Attack, false);
    SetHold(Hold::Skill1, false);
    SetHold(Hold::Skill2, false);
    PlayerTPS* p = player();
    Game* g = Game::instance(world());
    BaseShip* ship = g ? g->baseShip() : nullptr;
    BaseShipConsole* console = ship ? ship->ConsoleChangeMap() : nullptr;
    StatePlayerManager* states = p ? p->playerStateManager() : nullptr;
    if (!console || !states) return;
    if (states->CurrentStateEnum != EPlayerState::Default) {
        SetStick(glm::vec2(0));
        Press("crouch");
        return;
    }
    WalkTo(console->transform().position());
}

void AutoplayBot::WalkTo(const glm::vec3& at) {
    SetHold(Hold::Attack, false);
    const glm::vec3 to = at - player()->transform().position();
    Look(glm::vec3(to.x, 0, to.z));
    glm::vec2 stick = autoplay::StickAlong(to, EngineCameraAxes(world()).forward);
    if (glm::length(stick) > 1e-3f) stick = glm::normalize(stick);
    // Turn to it first, then walk.
    SetStick(stick.y > kFacingCosine ? stick : glm::vec2(0));
}

void AutoplayBot::Fight(Map& map, Damageable& target) {
    PlayerTPS* p = player();
    StatePlayerManager* states = p->playerStateManager();
    if (!states) return;
    const glm::vec3 me = p->transform().position();
    const glm::vec3 aim = target.transform().position() + glm::vec3(0, kAimRaise, 0);
    const glm::vec3 to = aim - me;
    const float dist = glm::length(to);
    // Low on life with a module that heals: fight from farther off, and
    // farther from the others, until healed.
    const ModulesManager* modules = p->modulesManager();
    const bool heals = modules && modules->IsEquiped(ModuleType::Regen);
    const float life = p->LifeMax() > 0 ? p->Life() / p->LifeMax() : 1;
    if (heals && life < kRetreatBelow) retreating_ = true;
    if (!heals || life > kRetreatUntil) retreating_ = false;
    // Fight from just outside where the target starts firing, when it sees
    // farther than the usual distances (a helicopter's missiles hurt).
    const float reach =
        AutoplayTargets::ReachOf(target) + kOutOfReach +
        autoplay::KeepOffFor(autoplay::BurstOf(target), p->LifeMax(), kDangerMargin);
    const float extra = retreating_ ? kRetreatDistance : 0;
    const float engageFar = std::max(engageDistance, reach + kOutOfReach) + extra;
    const float keepAwayFar = std::max(keepAwayDistance, reach) + extra;
    const float chase = std::max(chaseDistance, engageFar + (chaseDistance - engageDistance));
    const bool inRange = dist < chase;
    // Shots that keep missing (a small, quick target): move in closer, step by step.
    const float stalled = targets_.StalledFor(world().time().time);
    const float closeIn =
        std::min(engageFar - kClosestEngage, std::floor(stalled / kCloseInEvery) * kCloseInStep);
    // Never closer than the reach of a target whose salvo kills.
    // A salvo is lethal past a share of the life maximum, or past the life left.
    const float lethal = std::min(p->LifeMax() * kLethalShare, p->Life());
    const float lethalLimit = autoplay::BurstOf(target) >= lethal
                                  ? AutoplayTargets::ReachOf(target) + kFleeMargin + kOutOfReach
                                  : 0;
    const float engage = std::max(engageFar - closeIn, lethalLimit + kOutOfReach);
    const float keepAway = std::max({kClosestEngage * 0.5f, keepAwayFar - closeIn, lethalLimit});
    // Within another enemy's reach, or stuck: off to a spot out of every reach.
    PlanStandoff(map, target, aim, me, (engage + keepAway) * 0.5f, kOthersMargin + extra, stalled);
    // Inside the reach of an enemy whose salvo kills: straight out of it first.
    const auto threats = autoplay::ThreatsOf(map);
    if (const autoplay::Threat* t = autoplay::LethalAround(threats, me, lethal, kFleeMargin)) {
        glm::vec3 away = me - t->at;
        away.y = std::max(away.y, 0.f);
        if (glm::length(away) < 1e-3f) away = glm::vec3(0, 1, 0);
        standoff_.at = t->at + glm::normalize(away) * (t->reach + kFleeMargin + kFleeStep);
        standoff_.at.y = std::max(standoff_.at.y, me.y);
        goingToSpot_ = true;
        nextStandoffFrame_ = frame_ + kReplanFrames;
    }
    const glm::vec3 toSpot = standoff_.at - me;
    const bool toTheSpot = goingToSpot_ && inRange;

    switch (states->CurrentStateEnum) {
        case EPlayerState::Default: {
            // On foot: up into the air (the second jump calls the armor, or hovers).
            SetStick(glm::vec2(0));
            Look(to);
            Press("jump");
            break;
        }
        case EPlayerState::StationnaryFly: {
            Look(to);
            if (dist > chase || (toTheSpot && glm::length(toSpot) > kFlyToSpot)) {
                SetStick(glm::vec2(0));
                Press("jump");
                break;
            }
            if (frame_ >= nextDodgeFlip_) {
                dodge_ = -dodge_;
                nextDodgeFlip_ = frame_ + std::uniform_int_distribution<long>(40, 110)(rng_);
            }
            if (toTheSpot) {
                // A spot well above or below the view's plane: look at it to get there.
                if (OffTheDrift(toSpot) > kOffTheDrift) Look(toSpot);
                SetStick(KeepOffTheFloor(DriftTo(toSpot), me.y));
                break;
            }
            // Sidestep to and fro, within the distance band.
            float forward = 0;
            if (dist > engage)
                forward = 0.6f;
            else if (dist < keepAway)
                forward = -0.6f;
            SetStick(KeepOffTheFloor({dodge_, forward}, me.y));
            break;
        }
        case EPlayerState::Fly: {
            SetStick(glm::vec2(0));
            if (toTheSpot) {
                Look(toSpot);
                if (glm::length(toSpot) < kHoverAtSpot) Press("crouch");
                break;
            }
            const glm::vec3 over = aim + glm::vec3(0, approachHeight, 0) - me;
            Look(over);
            if (dist < engage) Press("crouch");
            break;
        }
        default:
            // Turbo: back to plain flight.
            SetStick(glm::vec2(0));
            Look(to);
            Press("crouch");
            break;
    }
    FireSkills(target, inRange);
}

glm::vec2 AutoplayBot::KeepOffTheFloor(glm::vec2 stick, float height) const {
    // The map's floor kills: low down, no drift that sinks, and a climb
    // (back when the view looks down, forward when it looks up).
    if (height > kLowHover) return stick;
    const float pitch = EngineCameraAxes(const_cast<eng::World&>(world())).forward.y;
    if (std::abs(pitch) < 0.05f) return stick;
    if (stick.y * pitch < 0) stick.y = 0;
    if (height < kLowHover - kClimbBand) stick.y = std::copysign(0.8f, pitch);
    return stick;
}

float AutoplayBot::OffTheDrift(const glm::vec3& toSpot) const {
    const CameraAxes cam = EngineCameraAxes(const_cast<eng::World&>(world()));
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), cam.forward);
    if (glm::length(right) < 1e-3f) return 0;
    return std::abs(glm::dot(toSpot, glm::normalize(glm::cross(cam.forward, right))));
}

glm::vec2 AutoplayBot::DriftTo(const glm::vec3& toSpot) const {
    // The pitch of the view tilts the hover's drift, so forward and back also
    // climb and sink; near the spot the drift slows down and sidesteps.
    const CameraAxes cam = EngineCameraAxes(const_cast<eng::World&>(world()));
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), cam.forward);
    if (glm::length(right) < 1e-3f || glm::length(toSpot) < 1e-3f) return glm::vec2(0);
    const glm::vec3 dir = glm::normalize(toSpot);
    const float gain = std::min(1.f, glm::length(toSpot) / kSpotRadius);
    glm::vec2 stick(glm::dot(dir, glm::normalize(right)), glm::dot(dir, cam.forward));
    stick *= gain;
    stick.x += dodge_ * (1 - gain);
    return glm::clamp(stick, glm::vec2(-1), glm::vec2(1));
}

void AutoplayBot::PlanStandoff(const Map& map, const Damageable& target, const glm::vec3& aim,
                               const glm::vec3& me, float distance, float margin, float stalled) {
    const bool fresh = standoffFor_.get() != &target;
    // The place it holds gets it nowhere (out of sight, or the shots miss): another one.
    const bool stuck = !fresh && (stalled > nextStuckAt_ || sightless_ > kSightlessFrames);
    if (goingToSpot_ && glm::distance(standoff_.at, me) < kSpotRadius) goingToSpot_ = false;
    if (!fresh && !stuck && frame_ < nextStandoffFrame_) return;
    if (fresh || stalled < 1) nextStuckAt_ = kStuckSeconds;
    if (fresh) hasStuckAt_ = false;
    if (stuck) {
        stuckAt_ = me;
        hasStuckAt_ = true;
        nextStuckAt_ = stalled + kStuckSeconds;
        sightless_ = 0;
    }
    standoffFor_ = eng::RefOf(const_cast<Damageable*>(&target));
    nextStandoffFrame_ = frame_ + kReplanFrames;
    auto threats = autoplay::ThreatsOf(map);
    if (const PlayerTPS* p = player()) autoplay::GrowByDanger(threats, p->LifeMax(), kDangerMargin);
    const bool exposed = autoplay::Exposure(threats, me, &target, margin) > 0;
    if (!exposed && !stuck && !goingToSpot_) return;
    standoff_ = autoplay::ChooseStandoff(world().Get<eng::PhysicsWorld>(), threats, target, aim, me,
                                         distance, approachHeight, margin,
                                         hasStuckAt_ ? &stuckAt_ : nullptr);
    goingToSpot_ = true;
}

void AutoplayBot::FireSkills(const Damageable& target, bool inRange) {
    PlayerTPS* p = player();
    SkillManager* skills = p ? p->skillManager() : nullptr;
    TargetLockManager* lock = TargetLockManager::Instance(world());
    const bool aimed = inRange && lock && lock->target();
    sightless_ = aimed && TargetDamageable(lock->target()) == &target ? 0 : sightless_ + 1;
    if (!aimed && activity_ == AutoplayRecord::Activity::Fight)
        activity_ = AutoplayRecord::Activity::Approach;
    if (skillHeld_ > 0) {
        BaseSkill* s = skills ? skills->GetSkill(skillHeld_) : nullptr;
        if (!s || !s->HasCooldowned() || frame_ - skillHeldSince_ > kSkillHoldFrames) {
            SetHold(Hold(skillHeld_), false);
            skillHeld_ = -1;
        }
        return;
    }
    if (aimed && skills)
        for (int slot : {1, 2}) {
            BaseSkill* s = skills->GetSkill(slot);
            if (!s || !s->HasCooldowned()) continue;
            // The base attack lets go so the skill is the next one tried.
            SetHold(Hold::Attack, false);
            SetHold(Hold(slot), true);
            skillHeld_ = slot;
            skillHeldSince_ = frame_;
            return;
        }
    SetHold(Hold::Attack, aimed);
}

void AutoplayBot::SetStick(glm::vec2 stick) {
    if (stick == stick_) return;
    stick_ = stick;
    if (ScriptControls* c = controls()) c->Stick(stick);
}

void AutoplayBot::SetHold(Hold which, bool held) {
    bool& now = held_[int(which)];
    if (now == held) return;
    ScriptControls* c = controls();
    if (!c) return;
    static constexpr const char* kNames[] = {"attack", "skill1", "skill2"};
    c->Button(kNames[int(which)],
              held ? ScriptControls::ButtonAction::Down : ScriptControls::ButtonAction::Up);
    now = held;
}

void AutoplayBot::ReleaseAll() {
    SetStick(glm::vec2(0));
    for (Hold h : {Hold::Attack, Hold::Skill1, Hold::Skill2}) SetHold(h, false);
    skillHeld_ = -1;
}

void AutoplayBot::Press(const char* button) {
    if (frame_ < nextPressFrame_) return;
    ScriptControls* c = controls();
    if (!c) return;
    c->Button(button, ScriptControls::ButtonAction::Click);
    nextPressFrame_ = frame_ + kPressGap;
}

void AutoplayBot::Look(const glm::vec3& direction) {
    PlayerCameraController* cam = orbit();
    ScriptControls* c = controls();
    auto* in = world().Get<eng::Input>();
    if (!cam || !c || !in || glm::length(direction) < 1e-3f) return;
    const glm::vec2 want = autoplay::AnglesAlong(direction, kPitchLimit);
    const glm::vec2 now = cam->targetAngle();
    const glm::vec2 turn(autoplay::DeltaAngle(now.x, want.x), want.y - now.y);
    if (std::abs(turn.x) < 0.5f && std::abs(turn.y) < 0.5f) return;
    const glm::vec2 screen(float(in->screenWidth), float(in->screenHeight));
    const glm::vec2 swipe = autoplay::SwipeFor(turn, cam->inputFactor, screen, maxTurnPerFrame);
    // A long stroke lifts the finger for a frame, as a thumb runs out of screen.
    stroke_ += glm::length(swipe);
    if (stroke_ > kMaxStroke * screen.x) {
        stroke_ = 0;
        return;
    }
    JoystickManagerTPS* joysticks = JoystickManagerTPS::Instance(world());
    eng::SwipeArea* area = joysticks ? joysticks->cameraSwipeArea.get() : nullptr;
    eng::Canvas* canvas = area ? eng::RootCanvasOf(area->gameObject()) : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    c->Drag(swipe / scale);
    dragged_ = true;
}

void AutoplayBot::Tap(eng::Button& button, long readFrames) {
    if (tapDown_ || frame_ < nextTapFrame_) return;
    tapReadFrames_ = readFrames < 0 ? kMenuReadFrames : readFrames;
    auto* rt = button.gameObject().GetComponent<eng::RectTransform>();
    auto* in = world().Get<eng::Input>();
    if (!rt || !in) return;
    tapAt_ = rt->LocalToScreen(rt->rect().center());
    in->PointerDown(kTapPointer, tapAt_);
    tapDown_ = true;
}

bool AutoplayBot::StepTap() {
    if (!tapDown_) return false;
    if (auto* in = world().Get<eng::Input>()) in->PointerUp(kTapPointer, tapAt_);
    tapDown_ = false;
    nextTapFrame_ = frame_ + tapReadFrames_;
    return true;
}
