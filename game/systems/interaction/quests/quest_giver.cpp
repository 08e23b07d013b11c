/*
 * Offers a list of quests through an index that only moves forward. Start picks the first one that
 * can be offered and listens for its activation; that call steps the index on and picks the next,
 * so the giver advances whoever activates the quest. A player entering the zone makes it invoke a
 * world event with the quest on offer, and leaving invokes another; the quest panel listens to
 * both. The indicator follows the same choice: on while a quest is found, off once the list runs
 * out.
 */
#include "interaction/quests/quest_giver.h"

#include <glm/gtc/quaternion.hpp>

#include "anim/animator.h"
#include "physics/collider.h"
#include "quests/quest.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

void QuestGiver::Awake() {
    KSBehaviour::Awake();
    _animator = eng::RefOf(gameObject().GetComponentInChildren<eng::Animator>());
    if (eng::Animator* a = _animator.get()) a->SetInteger("WeaponType", 0);
}

void QuestGiver::Start() {
    SetCurrentQuest(GetNextQuest());
}

// Null entries are skipped like active and complete ones. With a null, an active and a fresh quest
// in the list, index 0 moves to 2 and the third is returned. Skipped entries are not looked at
// again, even if their state changes later.
std::shared_ptr<Quest> QuestGiver::GetNextQuest() {
    while (_currentQuestIndex < int(quests.size())) {
        const auto& q = quests[size_t(_currentQuestIndex)];
        if (q && !q->isActive && !q->isComplete) break;
        ++_currentQuestIndex;
    }
    if (_currentQuestIndex >= int(quests.size())) {
        EnableQuestIndicator(false);
        RemoveQuestListener();
        return nullptr;
    }
    std::shared_ptr<Quest> q = quests[size_t(_currentQuestIndex)];
    EnableQuestIndicator(true);
    AnimateQuestIndicator();
    // Asking again while the same quest is on offer must not add a second listener, or one
    // acceptance would step the index twice.
    if (_listened != q) {
        RemoveQuestListener();
        q->onActivate.AddListener([this](Quest& accepted) { OnQuestAccepted(accepted); }, this);
        _listened = q;
    }
    return q;
}

void QuestGiver::SetCurrentQuest(std::shared_ptr<Quest> quest) {
    _currentQuest = std::move(quest);
}

// Steps past the accepted quest without relying on its isActive flag being set already. After the
// last quest the index equals the list size, so the search returns none and hides the indicator.
void QuestGiver::OnQuestAccepted(Quest&) {
    ++_currentQuestIndex;
    SetCurrentQuest(GetNextQuest());
}

void QuestGiver::RemoveQuestListener() {
    if (_listened) _listened->onActivate.RemoveListener(this);
    _listened.reset();
}

bool QuestGiver::indicatorShown() const {
    eng::Object* i = _questIndicator.get();
    return i && i->activeSelf();
}

void QuestGiver::EnableQuestIndicator(bool enable) {
    eng::Object* i = _questIndicator.get();
    if (!i) return;
    if (!enable) StopIndicator();
    i->SetActive(enable);
}

void QuestGiver::AnimateQuestIndicator() {
    eng::Object* i = _questIndicator.get();
    // A wobble already running carries on when the next quest comes up, so there is one repeating
    // routine at a time.
    if (!i || _indicatorAnimating) return;
    _indicatorAnimating = true;
    // The callbacks hold the indicator by reference and look it up on each run, since it may be
    // gone by then.
    eng::Ref<eng::Object> ref = _questIndicator;
    // Every 2.1 s: a quick tilt, then an elastic swing back while the next
    // wait runs.
    _indicatorRoutine =
        InvokeCallbackRepeating(kIndicatorWait, kIndicatorWait + kIndicatorTiltTime, [ref] {
            eng::Object* o = ref.get();
            if (!o) return;
            eng::DOLocalRotate(*o, {0, 0, kIndicatorTilt}, kIndicatorTiltTime)
                .SetEase(eng::Ease::Linear)
                .OnComplete([ref] {
                    if (eng::Object* back = ref.get())
                        eng::DOLocalRotate(*back, {0, 0, 0}, kIndicatorBackTime)
                            .SetEase(eng::Ease::OutElastic);
                });
        });
}

void QuestGiver::StopIndicator() {
    if (!_indicatorAnimating) return;
    _indicatorAnimating = false;
    StopCallback(_indicatorRoutine);
    _indicatorRoutine = 0;
    if (eng::Object* i = _questIndicator.get()) {
        // Tweens go first, as one still running would turn the indicator away from the upright
        // pose set next. The quaternion takes w first, so this is no rotation.
        eng::TweenSystem::Install(world()).KillTweensOf(i);
        i->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

void QuestGiver::OnTriggerEnter(eng::Collider& other) {
    if (other.isTrigger()) return;
    // Looks again when nothing is on offer, which also finds quests appended after the list ran
    // out, or when the held quest has become active.
    if (!_currentQuest || _currentQuest->isActive) SetCurrentQuest(GetNextQuest());
    if (_currentQuest && other.gameObject().CompareTag("Player"))
        OnNearQuestGiver(world()).Invoke(*_currentQuest);
}

void QuestGiver::OnTriggerExit(eng::Collider& other) {
    if (other.isTrigger() || !other.gameObject().CompareTag("Player")) return;
    OnFarFromQuestGiver(world()).Invoke();
}

void QuestGiver::OnDestroy() {
    KSBehaviour::OnDestroy();
    StopIndicator();
    // The listener captures this giver, and the quest is shared and may outlive it.
    RemoveQuestListener();
}
