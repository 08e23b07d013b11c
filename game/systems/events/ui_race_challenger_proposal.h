// UIRaceChallengerProposal: the rival's offer on the game screen: the reward
// and an accept button that starts the rival's race.
#pragma once

#include "core/ks_behaviour.h"
#include "ui/button.h"
#include "ui/text.h"

class RaceChallenger;

class UIRaceChallengerProposal : public KSBehaviour {
    ENG_TYPE(UIRaceChallengerProposal, KSBehaviour)
  public:
    static constexpr float SCALE_TIME = 0.4f;

    eng::Ref<eng::Button> btnAccept;
    eng::Ref<eng::Text> txtAmountReward;

    // The scene's pop-up, shown or not.
    static UIRaceChallengerProposal* Find(eng::World& world);

    void Awake() override;
    void OnDestroy() override;

    void SetRaceManaged(RaceChallenger& race);
    void Show(bool value);
    void OnClickAccept();

    RaceChallenger* raceManaged() const { return _raceManaged.get(); }
    // Active and not on its way out.
    bool IsShown() const { return gameObject().activeSelf() && !_closing; }

    static void Reflect(eng::Fields<UIRaceChallengerProposal>& f) {
        f("btnAccept", &UIRaceChallengerProposal::btnAccept)(
            "txtAmountReward", &UIRaceChallengerProposal::txtAmountReward);
    }

  private:
    eng::Ref<RaceChallenger> _raceManaged;
    eng::Ref<eng::Button> _wired;
    bool _closing = false;
};
