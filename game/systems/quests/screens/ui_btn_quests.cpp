#include "quests/screens/ui_btn_quests.h"

#include "quests/screens/ui_window_quest.h"

void UIBtnQuests::Awake() {
    KSBehaviour::Awake();
    if (eng::Button* b = button.get()) b->onClick.AddListener([this] { OnClick(); }, this);
}

void UIBtnQuests::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (eng::Button* b = button.get()) b->onClick.RemoveListener(this);
}

void UIBtnQuests::OnClick() {
    // The window lives in another file of the scene: found on first use.
    if (!window) window = eng::RefOf(UIWindowQuest::Find(world()));
    if (UIWindowQuest* w = window.get()) w->Open(!w->IsOpen());
}
