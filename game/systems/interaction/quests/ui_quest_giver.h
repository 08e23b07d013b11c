// UIQuestGiver: the panel a quest giver opens: the quest's goal and reward,
// accept and close. Accepting puts the quest in the player's inventory.
#pragma once

#include <memory>

#include "core/ks_behaviour.h"
#include "ui/button.h"
#include "ui/text.h"

class Quest;

class UIQuestGiver : public KSBehaviour {
    ENG_TYPE(UIQuestGiver, KSBehaviour)
  public:
    static constexpr float kScaleTime = 0.25f;

    // The world's panel (the first to wake).
    static UIQuestGiver* Instance(const eng::World& world);

    eng::Ref<eng::Text> _tHeader, _tGoal, _tReward;
    eng::Ref<eng::Button> _bClose, _bAccept;

    Quest* quest() const { return _quest.get(); }
    bool IsOpen() const { return gameObject().activeSelf() && !_closing; }

    void OpenUI(Quest& quest);
    void SetupQuestGiverUI(Quest& quest);
    void Display() override;
    void Hide() override;
    void HideWithSound();
    void OnAccept();
    void OnClose();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIQuestGiver>& f) {
        f("_tHeader", &UIQuestGiver::_tHeader)("_tGoal", &UIQuestGiver::_tGoal)(
            "_tReward", &UIQuestGiver::_tReward);
        f("_bClose", &UIQuestGiver::_bClose)("_bAccept", &UIQuestGiver::_bAccept);
    }

  private:
    void PlayVaried(const char* sound);
    std::shared_ptr<Quest> _quest;
    bool _closing = false;
    bool _wired = false;
};
