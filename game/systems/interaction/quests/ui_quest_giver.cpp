/*
 * Shows the quest a giver offers and passes an accepted one to the inventory. The givers' world
 * events and the two buttons drive it from Start on. Opening and closing are requests made through
 * Show; the OnOpen and OnClose(bool) hooks then do the visible work, scaling the panel up or down.
 * The OnClose without arguments is something else: the close button's handler.
 */
#include "interaction/quests/ui_quest_giver.h"

#include "interaction/quests/quest_giver.h"
#include "quests/quest.h"
#include "quests/quest_inventory.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

UIQuestGiver* UIQuestGiver::Instance(const eng::World& world) {
    return world.singletons().Get<UIQuestGiver>();
}

void UIQuestGiver::Awake() {
    ModalScreen::Awake();
    world().singletons().Claim(this);
}

void UIQuestGiver::Start() {
    QuestGiver::OnNearQuestGiver(world()).AddListener([this](Quest& q) { OpenUI(q); }, this);
    QuestGiver::OnFarFromQuestGiver(world()).AddListener([this] { HideWithSound(); }, this);
    if (eng::Button* b = _bClose.get()) b->onClick.AddListener([this] { OnClose(); }, this);
    if (eng::Button* b = _bAccept.get()) b->onClick.AddListener([this] { OnAccept(); }, this);
    _wired = true;
    // The panel starts out hidden, unless it is already showing by the time Start runs.
    if (!_showing) gameObject().SetActive(false);
}

void UIQuestGiver::OnDestroy() {
    ModalScreen::OnDestroy();
    // Without Start there are no listeners to take off.
    if (!_wired) return;
    QuestGiver::OnNearQuestGiver(world()).RemoveListener(this);
    QuestGiver::OnFarFromQuestGiver(world()).RemoveListener(this);
    if (eng::Button* b = _bClose.get()) b->onClick.RemoveListener(this);
    if (eng::Button* b = _bAccept.get()) b->onClick.RemoveListener(this);
}

void UIQuestGiver::PlayVaried(const char* sound) {
    const float pitch = world().RandomRange(0.8f, 1.2f);
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect(sound, 1.f, pitch, "", 0.03f);
}

void UIQuestGiver::OpenUI(Quest& quest) {
    // Sharing ownership keeps the quest alive for a later accept. The quest must already be owned
    // by a shared_ptr, or shared_from_this fails.
    _quest = std::static_pointer_cast<Quest>(quest.shared_from_this());
    SetupQuestGiverUI(quest);
    Display();
}

void UIQuestGiver::SetupQuestGiverUI(Quest& quest) {
    if (eng::Text* t = _tGoal.get()) t->text = quest.Description;
    // A quest without a Nuts reward shows no amount.
    const std::optional<int> nuts = quest.NutsReward();
    if (eng::Text* t = _tReward.get()) t->text = nuts ? std::to_string(*nuts) : std::string();
}

void UIQuestGiver::Display() {
    Show(true);
}

void UIQuestGiver::Hide() {
    Show(false);
}

void UIQuestGiver::OnOpen() {
    _leaving = false;
    // The qualified call reaches the base behaviour directly; this class's own Display would ask
    // Show again.
    KSBehaviour::Display();
    PlayVaried("Close");
    // A closing shrink may still be running and would pull against the growth from zero.
    eng::TweenSystem::Install(world()).KillTweensOf(&gameObject());
    gameObject().transform().setLocalScale(glm::vec3(0));
    eng::DOScale(gameObject(), 1.f, kScaleTime).SetEase(eng::Ease::OutBack);
}

void UIQuestGiver::OnClose(bool wasShown) {
    if (!wasShown) return;
    // The object stays active until the shrink ends 0.25 s later. Reopening in that time clears
    // _leaving, so a late completion cannot hide the reopened panel.
    _leaving = true;
    eng::TweenSystem::Install(world()).KillTweensOf(&gameObject());
    eng::Ref<UIQuestGiver> self = eng::RefOf(this);
    eng::DOScale(gameObject(), 0.f, kScaleTime).SetEase(eng::Ease::InBack).OnComplete([self] {
        if (UIQuestGiver* p = self.get(); p && p->_leaving) {
            p->_leaving = false;
            p->KSBehaviour::Hide();
        }
    });
}

void UIQuestGiver::HideWithSound() {
    // Read before Hide, which can change the answer; a panel that was not shown closes silently.
    const bool shown = IsShown();
    Hide();
    if (shown) PlayVaried("Close");
}

void UIQuestGiver::OnClose() {
    PlayVaried("Close");
    HideWithSound();
}

// Does nothing unless the panel is shown with a quest. It closes through plain Hide, so the select
// sound is not followed by the closing one.
void UIQuestGiver::OnAccept() {
    if (!IsOpen() || !_quest) return;
    PlayVaried("Select1");
    if (QuestInventory* inv = QuestInventory::Instance(world())) inv->AddQuest(_quest);
    Hide();
}
