// UIWindowQuest: the quest window: one card per held quest that is not yet
// claimed, in inventory order, and a card for each quest accepted later.
// The HUD's quests button opens and closes it.
#pragma once

#include <memory>
#include <vector>

#include "core/ks_behaviour.h"
#include "ui/button.h"

class Quest;
class QuestInventory;
class UIQuest;

class UIWindowQuest : public KSBehaviour {
    ENG_TYPE(UIWindowQuest, KSBehaviour)
  public:
    // Reference pixels between the tops of two cards.
    float cardSpacing = 330;

    std::shared_ptr<eng::Object> _questTemplate;
    eng::Ref<eng::Object> _folderQuests;
    eng::Ref<eng::Button> _bClose;
    // Shown while the window holds no card, so an empty window says why.
    eng::Ref<eng::Object> _emptyHint;

    // The scene's window, shown or not.
    static UIWindowQuest* Find(eng::World& world);

    bool IsOpen() const { return gameObject().activeSelf(); }
    void Open(bool open);
    // The cards on the window now, top first.
    std::vector<UIQuest*> Cards() const;

    UIQuest* CreateNewUIQuest(const std::shared_ptr<Quest>& quest);
    void OnQuestAddedInInventory(Quest& quest);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIWindowQuest>& f) {
        f("cardSpacing", &UIWindowQuest::cardSpacing)("_questTemplate",
                                                      &UIWindowQuest::_questTemplate)(
            "_folderQuests", &UIWindowQuest::_folderQuests)("_bClose", &UIWindowQuest::_bClose);
        f("_emptyHint", &UIWindowQuest::_emptyHint);
    }

  private:
    eng::Ref<QuestInventory> _questInventory;
};
