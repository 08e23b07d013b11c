// AutoplayBot: plays the game on its own through the player's controls (the
// move stick, camera swipes, the HUD buttons and taps on the screens' and
// menus' buttons): calls the armor, takes off, flies to the nearest living
// enemy, hovers, faces it, fires the base attack and the skills when ready,
// dodges a little; accepts the quests of givers it passes and claims them
// (autoplay_quests.h); once the map is cleared and the player is flown back, it
// walks into the console and taps next; it retries after a death. It reads
// the last frame as a player reads the screen and sets the input of the
// next one: call Drive() before every frame.
#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "autoplay/autoplay_ads.h"
#include "autoplay/autoplay_quests.h"
#include "autoplay/autoplay_record.h"
#include "autoplay/autoplay_spending.h"
#include "autoplay/autoplay_standoff.h"
#include "autoplay/autoplay_targets.h"
#include "core/ks_behaviour.h"

class Damageable;
class Map;
class PlayerTPS;
class PlayerCameraController;
class ScriptControls;
class UIMapCompleted;
class UIShop;
namespace eng {
class Button;
}

class AutoplayBot : public KSBehaviour {
    ENG_TYPE(AutoplayBot, KSBehaviour)
  public:
    // Hover and fight once this close to the target: the shots carry much
    // farther than most enemies see, so the bot stays out of their sight.
    float engageDistance = 30;
    // Take off again when the target is farther than this.
    float chaseDistance = 42;
    // Too close: back off below this distance.
    float keepAwayDistance = 27;
    // The flight aims this far above the target, so it arrives from above.
    float approachHeight = 8;
    // Fastest camera turn of one frame's swipe, degrees.
    float maxTurnPerFrame = 12;

    // A new object with the bot, in the scene of `world`.
    static AutoplayBot* Install(eng::World& world);

    // Reads the game and sets the input for the coming frame.
    void Drive();

    void Awake() override;
    void OnDestroy() override;

    // Where the frames went, level by level.
    const AutoplayRecord& record() const { return record_; }

    static void Reflect(eng::Fields<AutoplayBot>& f) {
        f("engageDistance", &AutoplayBot::engageDistance)("chaseDistance",
                                                          &AutoplayBot::chaseDistance);
        f("keepAwayDistance", &AutoplayBot::keepAwayDistance)("approachHeight",
                                                              &AutoplayBot::approachHeight);
        f("maxTurnPerFrame", &AutoplayBot::maxTurnPerFrame);
    }

  private:
    enum class Hold { Attack, Skill1, Skill2 };

    void DriveFrame();
    void DriveMenus();
    void DrivePlaying(Map& map);
    void DriveConsole();
    // Turns to `at` and walks there once facing it.
    void WalkTo(const glm::vec3& at);
    void Fight(Map& map, Damageable& target);
    void NoteHurt(float damage);
    // The hover's stick that drifts along `toSpot`.
    glm::vec2 DriftTo(const glm::vec3& toSpot) const;
    // How far `toSpot` lies off the plane the hover drifts in.
    float OffTheDrift(const glm::vec3& toSpot) const;
    glm::vec2 KeepOffTheFloor(glm::vec2 stick, float height) const;
    // Chooses the spot to fight `target` from, again when the last one is old
    // or gets the bot nowhere.
    void PlanStandoff(const Map& map, const Damageable& target, const glm::vec3& aim,
                      const glm::vec3& me, float distance, float margin, float stalled);
    void FireSkills(const Damageable& target, bool inRange);

    // Inputs, each sent only when it changes.
    void SetStick(glm::vec2 stick);
    void SetHold(Hold which, bool held);
    void ReleaseAll();
    // A click of jump or crouch, at most one every few frames.
    void Press(const char* button);
    void Look(const glm::vec3& direction);
    // A two-frame tap (down, then up) on a screen button.
    // `readFrames`: how long the next screen is read before the next tap.
    void Tap(eng::Button& button, long readFrames = -1);
    bool StepTap();

    ScriptControls* controls() const;
    PlayerCameraController* orbit();

    std::mt19937 rng_;
    AutoplayTargets targets_;
    autoplay::ChestWatcher chests_;
    autoplay::Spender spender_;
    AutoplayQuests quests_;
    AutoplayRecord record_;
    eng::Ref<PlayerTPS> hurtListenedOn_;
    AutoplayRecord::Activity activity_ = AutoplayRecord::Activity::Idle;
    int recordedState_ = -1;
    eng::Ref<PlayerCameraController> orbit_;
    eng::Ref<UIShop> shop_;
    eng::Ref<UIMapCompleted> mapCompleted_;
    long frame_ = 0;
    long nextPressFrame_ = 0;
    long stateFrames_ = 0;  // frames spent in the current game state
    int lastState_ = -1;
    glm::vec2 stick_{0};
    bool held_[3] = {};
    long skillHeldSince_ = -1;
    int skillHeld_ = -1;
    // Dodging: the sideways push and when it flips.
    float dodge_ = 0.6f;
    long nextDodgeFlip_ = 0;
    // The spot the bot fights from, whom for, and when it is chosen again.
    autoplay::Standoff standoff_;
    bool goingToSpot_ = false;
    eng::Ref<Damageable> standoffFor_;
    long nextStandoffFrame_ = 0;
    // Where a spot got it nowhere, and the stall (seconds) that counts as stuck next.
    glm::vec3 stuckAt_{0};
    bool hasStuckAt_ = false;
    float nextStuckAt_ = 0;
    // Low on life: fighting from farther off until healed.
    bool retreating_ = false;
    // Frames in a row the aim has not been on the target.
    long sightless_ = 0;
    // The finger's stroke on the swipe area, in screen pixels.
    float stroke_ = 0;
    bool dragged_ = false;
    // A tap in progress: where, and whether the finger is down.
    glm::vec2 tapAt_{0};
    bool tapDown_ = false;
    long nextTapFrame_ = 0;
    long tapReadFrames_ = 0;
};
