/*
 * Shows held quests as cards under a folder object and keeps them stacked. Start builds cards for
 * the quests already held and subscribes to later additions; LateUpdate then places whatever cards
 * exist each frame. No card list is stored: Cards() reads the folder's children anew, so a card
 * that goes away needs no bookkeeping here.
 */
#include "quests/screens/ui_window_quest.h"

#include "quests/quest.h"
#include "quests/quest_inventory.h"
#include "quests/screens/ui_quest.h"
#include "services/ks_manager.h"
#include "ui/rect_transform.h"

UIWindowQuest* UIWindowQuest::Find(eng::World& world) {
    return world.FindObjectOfType<UIWindowQuest>(true);
}

void UIWindowQuest::Open(bool open) {
    if (open == IsOpen()) return;
    const float pitch = world().RandomRange(0.8f, 1.2f);
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect(open ? "Select1" : "Close", 1.f, pitch, "", 0.03f);
    if (open)
        Display();
    else
        Hide();
}

void UIWindowQuest::Start() {
    DebugLog("[UIWindowQuest] Initialize");
    // The trailing this is the key by which OnDestroy removes the listener.
    if (eng::Button* b = _bClose.get()) b->onClick.AddListener([this] { Open(false); }, this);
    QuestInventory* inv = QuestInventory::Instance(world());
    if (!inv) return;
    _questInventory = eng::RefOf(inv);
    inv->onAddQuest.AddListener([this](Quest& q) { OnQuestAddedInInventory(q); }, this);
    // Complete quests too: one finished before the window first opened
    // still needs its card to be claimed.
    for (auto& q : inv->quests())
        if (q->isActive || (q->isComplete && !q->isClaimed)) CreateNewUIQuest(q);
}

void UIWindowQuest::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (QuestInventory* inv = _questInventory.get()) inv->onAddQuest.RemoveListener(this);
    if (eng::Button* b = _bClose.get()) b->onClick.RemoveListener(this);
}

void UIWindowQuest::OnQuestAddedInInventory(Quest& quest) {
    // Announcing a quest that already has a card adds no second one; quests are matched by
    // address.
    for (UIQuest* c : Cards())
        if (c->quest() == &quest) return;
    if (quest.isClaimed) return;
    // The event hands over a plain reference, but a card takes a shared_ptr, so the quest must
    // already be held by one; otherwise shared_from_this throws.
    CreateNewUIQuest(std::static_pointer_cast<Quest>(quest.shared_from_this()));
}

UIQuest* UIWindowQuest::CreateNewUIQuest(const std::shared_ptr<Quest>& quest) {
    eng::Object* folder = _folderQuests.get();
    if (!_questTemplate || !folder || !quest) return nullptr;
    eng::Object* card = world().Instantiate(*_questTemplate, folder);
    UIQuest* ui = card->GetComponent<UIQuest>();
    if (ui) ui->SetQuestToManage(quest);
    return ui;
}

std::vector<UIQuest*> UIWindowQuest::Cards() const {
    std::vector<UIQuest*> out;
    if (eng::Object* folder = _folderQuests.get())
        for (auto& c : folder->children())
            if (!c->destroying())
                if (UIQuest* q = c->GetComponent<UIQuest>()) out.push_back(q);
    return out;
}

void UIWindowQuest::LateUpdate() {
    // The cards stack from the top; a claimed one leaves no gap.
    float y = 0;
    const std::vector<UIQuest*> cards = Cards();
    for (UIQuest* c : cards) {
        // With the default spacing of 330, three cards get y = 0, -330 and -660; a card without a
        // RectTransform still uses up a row.
        if (auto* rect = c->gameObject().GetComponent<eng::RectTransform>())
            rect->anchoredPosition.y = y;
        y -= cardSpacing;
    }
    if (eng::Object* hint = _emptyHint.get())
        if (hint->activeSelf() != cards.empty()) hint->SetActive(cards.empty());
}
