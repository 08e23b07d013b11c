/*
 * Shows one rival's offer and passes the player's acceptance on to that rival. SetRaceManaged
 * names the rival and writes its reward, Show scales the pop-up in or out, and a click starts the
 * race and closes it.
 */
#include "events/ui_race_challenger_proposal.h"

#include <string>

#include "events/race_challenge.h"
#include "events/race_challenger.h"
#include "events/race_feedback.h"
#include "scene/object.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

UIRaceChallengerProposal* UIRaceChallengerProposal::Find(eng::World& world) {
    return world.FindObjectOfType<UIRaceChallengerProposal>(true);
}

void UIRaceChallengerProposal::Awake() {
    KSBehaviour::Awake();
    if (eng::Button* b = btnAccept.get()) {
        b->onClick.AddListener([this] { OnClickAccept(); }, this);
        // Remembers which button got the listener, so OnDestroy removes it from that one even if
        // btnAccept has changed since.
        _wired = btnAccept;
    }
    // Find also returns an inactive pop-up, so a rival may be set before Awake runs; hiding then
    // would close an offer just being shown.
    if (!_raceManaged) gameObject().SetActive(false);
}

void UIRaceChallengerProposal::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (eng::Button* b = _wired.get()) b->onClick.RemoveListener(this);
}

void UIRaceChallengerProposal::SetRaceManaged(RaceChallenger& race) {
    _raceManaged = eng::RefOf(&race);
    // The reward is read once, here; a later change shows only after another call.
    if (eng::Text* t = txtAmountReward.get()) t->text = std::to_string(race.RewardAmount());
}

void UIRaceChallengerProposal::Show(bool value) {
    eng::Object& o = gameObject();
    // Reopening during the 0.4 s close must stop that tween, or it would go on shrinking the
    // pop-up.
    eng::TweenSystem::Install(world()).KillTweensOf(&o);
    if (value) {
        _closing = false;
        o.SetActive(true);
        o.transform().setLocalScale(glm::vec3(0.1f));
        eng::DOScale(o, 1.f, SCALE_TIME).SetEase(eng::Ease::OutBack);
        return;
    }
    const bool wasActive = o.activeSelf();
    if (!wasActive) return;
    // From here IsShown is false, though the object stays active until the tween completes.
    _closing = true;
    eng::Ref<eng::Object> self = eng::RefOf(&o);
    eng::DOScale(o, 0.f, SCALE_TIME).SetEase(eng::Ease::InBack).OnComplete([this, self] {
        if (eng::Object* p = self.get()) {
            _closing = false;
            p->SetActive(false);
        }
    });
    RaceFeedback::PlayVaried(world(), "Close");
}

void UIRaceChallengerProposal::OnClickAccept() {
    // A rival that is gone starts nothing, but the pop-up still closes.
    if (RaceChallenger* r = _raceManaged.get()) r->StartRace();
    Show(false);
}
