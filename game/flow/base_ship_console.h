// BaseShipConsole: the console of the base ship where a cleared level ends.
// It lights up when the last enemy of the map dies (and the player is flown
// back to the ship); walking into it opens the map-completed screen, whose
// next button calls NextLevel.
#pragma once

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "tween/tween.h"

class BaseShipConsole : public KSBehaviour {
    ENG_TYPE(BaseShipConsole, KSBehaviour)
  public:
    static constexpr float kPressScaleY = 0.8f;
    static constexpr float kPressDuration = 0.3f;
    static constexpr int kPressLoops = 12;

    // Points at the console while enabled (an off-screen indicator, a beacon ...).
    eng::Ref<eng::Component> waypoint;
    // The level-complete banner; shown with Display().
    eng::Ref<KSBehaviour> _textLevelComplete;
    // Where the return flight puts the player.
    eng::Ref<eng::Object> posTP;

    bool consoleEnabled() const { return _enabled; }

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void OnEnemyCountChange();
    void EnableConsole();
    void DisableConsole();
    void Animation();
    // Ends the level: report, next stored level, the next map built.
    void NextLevel();

    static void Reflect(eng::Fields<BaseShipConsole>& f) {
        f("waypoint", &BaseShipConsole::waypoint)(
            "_textLevelComplete", &BaseShipConsole::_textLevelComplete)("posTP",
                                                                        &BaseShipConsole::posTP);
    }

  private:
    bool IsPlayer(const eng::Collider& other) const;
    void StartReturnFlight();
    // The player's walk-in: the shop first for its sample, then the map-completed screen.
    void OpenScreens();
    bool _enabled = false;
    // The player came in while flown back to the ship: the screens wait for the landing.
    bool _enteredFlyingIn = false;
    bool _listening = false;
    eng::Tween _press;
};
