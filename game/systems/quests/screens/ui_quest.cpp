/*
 * Fills a card from one quest and follows it until the reward is claimed. A click on the claim
 * button goes to Quest::GetRewards, which raises onClaimReward once it has paid, and that event
 * destroys the card; a refused claim leaves it in place. The card shares ownership of the quest,
 * so the quest is still there to unsubscribe from in OnDestroy.
 */
#include "quests/screens/ui_quest.h"

#include "quests/quest.h"
#include "quests/screens/ui_quest_objective.h"
#include "ui/rect_transform.h"

void UIQuest::Awake() {
    KSBehaviour::Awake();
    if (eng::Button* b = _btnClaim.get())
        b->onClick.AddListener([this] { OnBtnClickClaim(); }, this);
}

void UIQuest::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (eng::Button* b = _btnClaim.get()) b->onClick.RemoveListener(this);
    if (_questManaged) {
        _questManaged->onComplete.RemoveListener(this);
        _questManaged->onClaimReward.RemoveListener(this);
    }
}

bool UIQuest::claimOverlayShown() const {
    eng::Object* o = _claimOverlay.get();
    return o && o->activeSelf();
}

void UIQuest::SetQuestToManage(const std::shared_ptr<Quest>& quest) {
    _questManaged = quest;
    if (!quest) return;
    if (eng::Text* t = _textTitle.get()) t->text = quest->Title;
    for (auto& o : quest->objectives)
        if (o) CreateNewUIObjective(o);
    // A quest loaded as complete does not raise onComplete again, so the overlay is set from the
    // flag here.
    ShowClaimOverlay(quest->isComplete);
    quest->onComplete.AddListener([this](Quest& q) { OnQuestCompleted(q); }, this);
    quest->onClaimReward.AddListener([this](Quest& q) { OnClaimQuestReward(q); }, this);
}

UIQuestObjective* UIQuest::CreateNewUIObjective(
    const std::shared_ptr<BaseQuestObjective>& objective) {
    eng::Object* folder = _folderObjectives.get();
    if (!_objectiveTemplate || !folder) return nullptr;
    eng::Object* line = world().Instantiate(*_objectiveTemplate, folder);
    // Lines are laid out downwards from where the template sits: with a spacing of 70 the first
    // three shift by 0, -70 and -140.
    if (auto* rect = line->GetComponent<eng::RectTransform>())
        rect->anchoredPosition.y -= lineSpacing * float(_lines);
    ++_lines;
    UIQuestObjective* ui = line->GetComponent<UIQuestObjective>();
    if (ui) ui->SetObjectiveToManage(objective);
    return ui;
}

void UIQuest::ShowClaimOverlay(bool show) {
    if (eng::Object* o = _claimOverlay.get()) o->SetActive(show);
}

void UIQuest::OnQuestCompleted(Quest&) {
    ShowClaimOverlay(true);
}

void UIQuest::OnBtnClickClaim() {
    if (_questManaged) _questManaged->GetRewards();
}

void UIQuest::OnClaimQuestReward(Quest&) {
    world().Destroy(&gameObject());
}
