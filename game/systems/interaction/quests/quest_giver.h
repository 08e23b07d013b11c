// QuestGiver: a character that offers its quests one at a time, in list
// order, skipping those already taken or done. While it has one to offer an
// indicator over its head wobbles; walking into its zone opens the quest
// panel with the quest on offer.
#pragma once

#include <memory>
#include <vector>

#include "core/ks_behaviour.h"
#include "interaction/quests/quest_giver_events.h"
#include "tween/tween.h"

class Quest;
namespace eng {
class Animator;
}

class QuestGiver : public KSBehaviour {
    ENG_TYPE(QuestGiver, KSBehaviour)
  public:
    static constexpr float kIndicatorWait = 2;
    static constexpr float kIndicatorTilt = -30;
    static constexpr float kIndicatorTiltTime = 0.1f;
    static constexpr float kIndicatorBackTime = 0.5f;

    std::vector<std::shared_ptr<Quest>> quests;
    eng::Ref<eng::Object> _questIndicator;

    static eng::Event<Quest&>& OnNearQuestGiver(eng::World& world) {
        return QuestGiverEvents::Of(world).onNearQuestGiver;
    }
    static eng::Event<>& OnFarFromQuestGiver(eng::World& world) {
        return QuestGiverEvents::Of(world).onFarFromQuestGiver;
    }

    Quest* currentQuest() const { return _currentQuest.get(); }
    int currentQuestIndex() const { return _currentQuestIndex; }
    bool indicatorShown() const;

    // From the current index on, the first quest neither active nor complete
    // (the index moves past the others); none once past the end.
    std::shared_ptr<Quest> GetNextQuest();
    void EnableQuestIndicator(bool enable);
    void AnimateQuestIndicator();
    void OnQuestAccepted(Quest& quest);
    void RemoveQuestListener();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<QuestGiver>& f) {
        f("quests", &QuestGiver::quests)("_questIndicator", &QuestGiver::_questIndicator);
    }

  private:
    void SetCurrentQuest(std::shared_ptr<Quest> quest);
    void StopIndicator();

    int _currentQuestIndex = 0;
    std::shared_ptr<Quest> _currentQuest;
    // The quest whose activation this giver listens to (at most one).
    std::shared_ptr<Quest> _listened;
    eng::Ref<eng::Animator> _animator;
    eng::RoutineId _indicatorRoutine = 0;
    bool _indicatorAnimating = false;
};
