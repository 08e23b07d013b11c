// UIQuest: one card of the quest window: the quest's title, a line per
// objective and, once the quest is complete, the claim overlay whose button
// pays the reward. A claimed quest's card goes away.
#pragma once

#include <memory>

#include "core/ks_behaviour.h"
#include "ui/button.h"
#include "ui/text.h"

class BaseQuestObjective;
class Quest;
class UIQuestObjective;

class UIQuest : public KSBehaviour {
    ENG_TYPE(UIQuest, KSBehaviour)
  public:
    // Reference pixels between the tops of two objective lines.
    float lineSpacing = 70;

    std::shared_ptr<eng::Object> _objectiveTemplate;
    eng::Ref<eng::Object> _folderObjectives;
    eng::Ref<eng::Object> _claimOverlay;
    eng::Ref<eng::Text> _textTitle;
    eng::Ref<eng::Button> _btnClaim;

    Quest* quest() const { return _questManaged.get(); }
    bool claimOverlayShown() const;

    void SetQuestToManage(const std::shared_ptr<Quest>& quest);
    UIQuestObjective* CreateNewUIObjective(const std::shared_ptr<BaseQuestObjective>& objective);
    void ShowClaimOverlay(bool show);
    void OnQuestCompleted(Quest& quest);
    void OnBtnClickClaim();
    void OnClaimQuestReward(Quest& quest);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIQuest>& f) {
        f("lineSpacing", &UIQuest::lineSpacing)("_objectiveTemplate", &UIQuest::_objectiveTemplate)(
            "_folderObjectives", &UIQuest::_folderObjectives)("_claimOverlay",
                                                              &UIQuest::_claimOverlay);
        f("_textTitle", &UIQuest::_textTitle)("_btnClaim", &UIQuest::_btnClaim);
    }

  private:
    std::shared_ptr<Quest> _questManaged;
    int _lines = 0;
};
