/*
 * Leads a talk through its bubbles. NextBubble replaces the current bubble with a copy of the next
 * template and schedules CheckButtons, which shows the answers that bubble carries. A plain yes
 * moves on to the next bubble; a no, or running out of bubbles, ends the talk, tells its People
 * and destroys the object. An offer goes through AcceptOffer instead, at once or after an earned
 * video, and that does not itself end the talk.
 */
#include "interaction/people/conversation.h"

#include "interaction/people/bubble.h"
#include "interaction/people/people.h"
#include "services/ks_manager.h"

namespace {
void ShowButton(const eng::Ref<eng::Button>& b, bool show) {
    if (eng::Button* button = b.get()) button->gameObject().SetActive(show);
}
}  // namespace

void Conversation::Start() {
    if (eng::Button* b = bYes.get()) b->onClick.AddListener([this] { OnYes(); }, this);
    if (eng::Button* b = bYesFree.get()) b->onClick.AddListener([this] { OnYesFree(); }, this);
    if (eng::Button* b = bYesReward.get()) b->onClick.AddListener([this] { OnYesReward(); }, this);
    if (eng::Button* b = bNo.get()) {
        b->onClick.AddListener([this] { OnNo(); }, this);
        // CheckButtons writes the bubble's refusal into this label; without a label the no button
        // stays hidden.
        _tNo = eng::RefOf(b->gameObject().GetComponentInChildren<eng::Text>(true));
    }
    NextBubble();
}

void Conversation::OnDestroy() {
    KSBehaviour::OnDestroy();
    for (auto* b : {bYes.get(), bYesFree.get(), bYesReward.get(), bNo.get()})
        if (b) b->onClick.RemoveListener(this);
}

void Conversation::PlaySound(const char* name) {
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr) s->PlayEffect(name);
}

void Conversation::HideAnswers() {
    // Every answer, the offers too: an offer shown for one bubble is never
    // left standing under the next, nor after it was taken.
    for (auto* b : {&bYes, &bYesFree, &bYesReward, &bNo}) ShowButton(*b, false);
}

void Conversation::NextBubble() {
    if (_ended) return;
    if (Bubble* b = currentBubble.get()) world().Destroy(&b->gameObject());
    currentBubble = {};
    // A check still waiting belongs to the previous bubble; left running, it would show the new
    // bubble's answers too early.
    StopCallback(_checkButtons);
    _checkButtons = 0;
    // state is the index of the next bubble to show: with three bubbles, the fourth call finds 3
    // and ends the talk.
    if (state >= int(bubbles.size())) {
        End();
        return;
    }
    HideAnswers();
    eng::Object* tmpl = bubbles[size_t(state)].get();
    eng::Object* o = tmpl ? world().Instantiate(*tmpl, bubblePos.get()) : nullptr;
    Bubble* bubble = o ? o->GetComponent<Bubble>() : nullptr;
    if (bubble) {
        // The first bubble keeps its template's delay. This must come before the object is
        // activated below, since Bubble::Start reads the value.
        if (state > 0) bubble->delay = kNextBubbleDelay;
        currentBubble = eng::RefOf(bubble);
    }
    if (o) o->SetActive(true);
    _checkButtons = InvokeCallback(state == 0 ? kFirstBubbleButtons : kNextBubbleButtons, [this] {
        _checkButtons = 0;
        CheckButtons();
    });
    // Advanced last, because the delay and the button wait above both test for state 0.
    state += 1;
}

void Conversation::CheckButtons() {
    Bubble* bubble = currentBubble.get();
    if (!bubble) return;
    for (auto& t : tYes)
        if (eng::Text* label = t.get()) label->text = bubble->answerYes;
    if (eng::Text* no = _tNo.get()) no->text = bubble->answerNo;
    // An empty answerYes offers no yes at all. Otherwise yesAction false gives the plain button,
    // yesAction alone the free one, and yesAction with yesReward the video one.
    if (!bubble->answerYes.empty()) {
        if (!bubble->yesAction) {
            ShowButton(bYes, true);
            ShowButton(bYesFree, false);
            ShowButton(bYesReward, false);
        } else if (!bubble->yesReward) {
            ShowButton(bYes, false);
            ShowButton(bYesFree, true);
            ShowButton(bYesReward, false);
        } else {
            ShowButton(bYes, false);
            ShowButton(bYesReward, true);
        }
    }
    eng::Text* no = _tNo.get();
    ShowButton(bNo, no && !no->text.empty());
}

void Conversation::End() {
    // Later calls stop here, so the People hears of the end once; NextBubble tests the same flag.
    if (_ended) return;
    _ended = true;
    state = 0;
    if (People* p = people.get()) p->OnCloseConversation();
    world().Destroy(&gameObject());
}

void Conversation::OnYes() {
    NextBubble();
    PlaySound("DialogButton");
}

void Conversation::AcceptOffer() {
    // Set before ActionEnd runs; both offer handlers test it, so one talk delivers its offer once.
    _offerAccepted = true;
    HideAnswers();
    if (People* p = people.get()) p->ActionEnd();
    PlaySound("DialogButton");
}

void Conversation::OnYesFree() {
    if (_offerAccepted) return;
    AcceptOffer();
}

void Conversation::OnYesReward() {
    if (_offerAccepted || _videoPending) return;
    KSManager* ks = ksManager();
    AdsManager* ads = ks ? ks->adsManager.get() : nullptr;
    if (!ads) return;
    // Holds back further presses until the video is answered; the callback clears it whatever the
    // result.
    _videoPending = true;
    eng::Ref<Conversation> self = eng::RefOf(this);
    // A refused or unfinished video leaves the talk as it was.
    ads->ShowRewarded([self](bool earned) {
        Conversation* c = self.get();
        if (!c) return;
        c->_videoPending = false;
        // The flag is tested again because the offer may have been accepted while the video ran.
        if (earned && !c->_offerAccepted) c->AcceptOffer();
    });
}

void Conversation::OnNo() {
    End();
    PlaySound("ButtonBack");
}
