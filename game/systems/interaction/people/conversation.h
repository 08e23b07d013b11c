// Conversation: one talk with a character, made from its template at each
// interaction: its bubbles one after the other, then the answers the bubble
// offers: yes (next bubble), yes for free or after a video (an offer
// accepted), no (the end).
#pragma once

#include <memory>
#include <vector>

#include "core/ks_behaviour.h"
#include "ui/button.h"
#include "ui/text.h"

class Bubble;
class People;

class Conversation : public KSBehaviour {
    ENG_TYPE(Conversation, KSBehaviour)
  public:
    static constexpr float kFirstBubbleButtons = 2;
    static constexpr float kNextBubbleButtons = 1;
    static constexpr float kNextBubbleDelay = 0.1f;

    eng::Ref<People> people;
    int state = 0;
    // The talk's bubbles in order: inactive objects of the template, each
    // copied when its turn comes.
    std::vector<eng::Ref<eng::Object>> bubbles;
    eng::Ref<Bubble> currentBubble;
    eng::Ref<eng::Object> bubblePos;
    eng::Ref<eng::Button> bYes, bYesFree, bYesReward, bNo;
    std::vector<eng::Ref<eng::Text>> tYes;

    // True once an offer of this talk was taken (free or after a video).
    bool offerAccepted() const { return _offerAccepted; }
    bool videoPending() const { return _videoPending; }

    void NextBubble();
    void CheckButtons();
    void End();

    void OnYes();
    void OnYesFree();
    void OnYesReward();
    void OnNo();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Conversation>& f) {
        f("bubbles", &Conversation::bubbles)("bubblePos", &Conversation::bubblePos);
        f("bYes", &Conversation::bYes)("bYesFree", &Conversation::bYesFree)(
            "bYesReward", &Conversation::bYesReward)("bNo", &Conversation::bNo);
        f("tYes", &Conversation::tYes);
    }

  private:
    void HideAnswers();
    void AcceptOffer();
    void PlaySound(const char* name);
    eng::Ref<eng::Text> _tNo;
    eng::RoutineId _checkButtons = 0;
    bool _offerAccepted = false;
    bool _videoPending = false;
    bool _ended = false;
};
