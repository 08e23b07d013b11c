// UIQuestGiver: the panel a quest giver opens: the quest's goal and reward,
// accept and close. Accepting puts the quest in the player's inventory. It is
// one of the screens shown one at a time: beside a chest, it waits for the
// chest's window to close.
#pragma once

#include <memory>

#include "core/modal_screens.h"
#include "ui/button.h"
#include "ui/text.h"

class Quest;

class UIQuestGiver : public ModalScreen {
    ENG_TYPE(UIQuestGiver, ModalScreen)
  public:
    static constexpr float kScaleTime = 0.25f;

    // The world's panel (the first to wake).
    static UIQuestGiver* Instance(const eng::World& world);

    eng::Ref<eng::Text> _tHeader, _tGoal, _tReward;
    eng::Ref<eng::Button> _bClose, _bAccept;

    Quest* quest() const { return _quest.get(); }
    bool IsOpen() const { return IsShown(); }

    void OpenUI(Quest& quest);
    void SetupQuestGiverUI(Quest& quest);
    // Through the line of screens: opens now or once the one on show closes.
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

  protected:
    void OnOpen() override;
    void OnClose(bool wasShown) override;

  private:
    void PlayVaried(const char* sound);
    std::shared_ptr<Quest> _quest;
    bool _wired = false;
};
