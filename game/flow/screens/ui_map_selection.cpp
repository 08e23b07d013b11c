/*
 * Collects the slots found under the panel, refreshes them when it is enabled, and turns a click
 * on one into a reset of the game with that map chosen. Opening and closing are animated: Display
 * grows the panel from nothing, while Hide shrinks it and deactivates it when the tween ends. Both
 * use _scale, so each stops the other's tween before starting its own.
 */
#include "flow/screens/ui_map_selection.h"

#include "core/data_manager.h"
#include "core/resources_manager.h"
#include "flow/base_ship.h"
#include "flow/base_ship_console.h"
#include "flow/game.h"
#include "flow/screens/b_world_slot.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

UIMapSelection* UIMapSelection::Find(eng::World& world) {
    return world.FindObjectOfType<UIMapSelection>(true);
}

BWorldSlot* UIMapSelection::SlotOf(int level) const {
    for (const auto& s : _slots)
        if (BWorldSlot* slot = s.get(); slot && slot->_levelNumber == level) return slot;
    return nullptr;
}

void UIMapSelection::Awake() {
    ModalScreen::Awake();
    for (BWorldSlot* s : gameObject().GetComponentsInChildren<BWorldSlot>(true))
        _slots.push_back(eng::RefOf(s));
    if (eng::Button* b = btClose.get()) {
        b->onClick.AddListener([this] { Show(false); }, this);
        _wiredClose = btClose;
    }
    if (DataManager* dm = dataManager()) currentLevel = dm->GetLevel();
    // Calls the base Hide directly, since the override would play the sound and a closing tween at
    // load.
    if (!_showing) KSBehaviour::Hide();
}

void UIMapSelection::OnEnable() {
    DataManager* dm = dataManager();
    const int reached = dm ? dm->GetLevel() : DataManager::DEFAULT_LEVEL;
    // The map in play: a chosen one, else the stored level's.
    ResourcesManager* rm = resourcesManager();
    // With map 2 chosen and 5 stored, currentLevel is 2, so slots 1, 3, 4 and 5 can be picked; a
    // mapLastLevel of 0 falls back to 5.
    currentLevel = rm && rm->mapLastLevel() > 0 ? rm->mapLastLevel() : reached;
    for (const auto& s : _slots)
        if (BWorldSlot* slot = s.get()) slot->EnableSlot(currentLevel, reached);
}

void UIMapSelection::OnDestroy() {
    // The closing tween's callback captures `this`, so the tween must end before the object does.
    _scale.Kill();
    if (eng::Button* b = _wiredClose.get()) b->onClick.RemoveListener(this);
    ModalScreen::OnDestroy();
}

void UIMapSelection::PlayClose() {
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Close", 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
}

void UIMapSelection::Display() {
    eng::TweenSystem::Install(world());
    _scale.Kill();
    // Scaled to nothing before it is activated, or the panel could flash at its old size.
    transform().setLocalScale(glm::vec3(0));
    KSBehaviour::Display();
    PlayClose();
    _scale = eng::DOScale(gameObject(), 1.f, kScaleDuration).SetEase(eng::Ease::OutBack);
}

void UIMapSelection::Hide() {
    if (!gameObject().activeSelf()) return;
    PlayClose();
    eng::TweenSystem::Install(world());
    _scale.Kill();
    _scale = eng::DOScale(gameObject(), 0.f, kScaleDuration)
                 .SetEase(eng::Ease::InBack)
                 .OnComplete([this] {
                     // If the panel was shown again while shrinking, it must stay active.
                     if (!_showing) KSBehaviour::Hide();
                 });
}

void UIMapSelection::OnClickSlot(BWorldSlot& slot) {
    if (!slot.IsSelectable()) return;
    currentLevel = slot._levelNumber;
    Game* g = Game::instance(world());
    BaseShip* ship = g ? g->baseShip() : nullptr;
    if (BaseShipConsole* console = ship ? ship->ConsoleChangeMap() : nullptr) console->Animation();
    // The next build plays the chosen map; the stored level is left alone.
    if (ResourcesManager* rm = resourcesManager()) rm->ChooseMapOnce(currentLevel);
    if (g) g->Reset();
    Show(false);
}
