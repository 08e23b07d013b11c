/*
 * Gathers what the HUD displays into one flat object: tutorial, life, map progress, level and
 * action button. Each widget is looked up separately, so a missing one turns only its own keys
 * into null. Values come from the widgets themselves, except the stored tutorial step, which comes
 * from the data manager.
 */
#include <string>

#include "combat/life_bar.h"
#include "core/data_manager.h"
#include "flow/screens/ui_map_completion_slider.h"
#include "flow/tutorial/tutorial_manager.h"
#include "player/ui/ui_change_text_with_player_state.h"
#include "player/ui/ui_jump_change_icon.h"
#include "scene/object.h"
#include "state_dump.h"
#include "ui/level_label.h"

namespace {
// The HUD's life bar: the one that follows the player.
LifeBar* HudLifeBar(eng::World& world) {
    // The first bar flagged to follow the player wins; bars without the flag are passed over.
    for (LifeBar* b : world.FindObjectsOfType<LifeBar>())
        if (b->followPlayer) return b;
    return nullptr;
}
// Null covers both a missing label and one that is inactive or under an inactive parent. An active
// label with no characters gives an empty string, not null.
nlohmann::json ShownText(const eng::Text* t) {
    if (!t || !t->gameObject().activeInHierarchy()) return nullptr;
    return t->text;
}
}  // namespace

nlohmann::json HudStateDump(eng::World& world) {
    using nlohmann::json;
    json h = json::object();

    // The step shown (0: none), the stored one, and the line on screen.
    TutorialManager* tuto = world.FindObjectOfType<TutorialManager>();
    DataManager* dm = KSBehaviour::dataManager(world);
    h["tutorialStep"] = tuto ? json(tuto->currentStep()) : json(nullptr);
    // The key is checked before the read, so a step that was never stored appears as null and
    // cannot be mistaken for a stored 0.
    h["tutorialStored"] = dm && dm->HasKey(TutorialManager::TUTO_STEP)
                              ? json(dm->GetInt(TutorialManager::TUTO_STEP))
                              : json(nullptr);
    h["tutorialText"] = tuto ? ShownText(tuto->tTutorial.get()) : json(nullptr);

    LifeBar* life = HudLifeBar(world);
    // Unlike the texts read through ShownText, the life and progress values are not tested for
    // being active here.
    h["lifeShown"] = life ? json(life->textPercent()) : json(nullptr);
    h["lifeBar"] = life ? json(life->sliderValue()) : json(nullptr);

    UIMapCompletionSlider* progress = world.FindObjectOfType<UIMapCompletionSlider>();
    h["progressShown"] = progress ? json(progress->counterText()) : json(nullptr);
    h["progressBar"] = progress ? json(progress->currentRatio) : json(nullptr);

    LevelLabel* level = world.FindObjectOfType<LevelLabel>();
    h["levelShown"] = level ? ShownText(level->label.get()) : json(nullptr);

    // The action button as the player sees it.
    UIJumpChangeIcon* icon = world.FindObjectOfType<UIJumpChangeIcon>();
    h["actionIcon"] = icon && icon->icon() ? json(icon->icon()->sprite) : json(nullptr);
    UIChangeTextWithPlayerState* caption = world.FindObjectOfType<UIChangeTextWithPlayerState>();
    h["actionCaption"] = caption ? ShownText(caption->label()) : json(nullptr);
    return h;
}
