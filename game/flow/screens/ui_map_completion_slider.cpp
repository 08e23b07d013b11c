/*
 * Listens to the enemy count event and turns the current map's counts into the bar's ratio. Start
 * subscribes and OnDestroy must unsubscribe, because the event is reached without a Map instance
 * and can outlive the slider.
 */
#include "flow/screens/ui_map_completion_slider.h"

#include <algorithm>

#include "camera/target_lock/target_lock_manager.h"
#include "flow/game.h"
#include "flow/map.h"

float UIMapCompletionSlider::CompletionOf(int alive, int total) {
    // Nothing to destroy is no progress: the bar waits for the first enemy.
    if (total <= 0) return 0;
    // 3 alive of 12 gives 0.75; 15 alive of 12 would give -0.25 and is clamped to 0. The float
    // casts keep the division from truncating.
    return std::clamp(1.f - float(alive) / float(total), 0.f, 1.f);
}

void UIMapCompletionSlider::Start() {
    _targetLock = eng::RefOf(TargetLockManager::Instance(world()));
    Map::OnEnemyCountChanged().AddListener([this] { OnEnemyCountChanged(); }, this);
    _listening = true;
    SetRatio(0, true);
}

void UIMapCompletionSlider::OnDestroy() {
    if (_listening) Map::OnEnemyCountChanged().RemoveListener(this);
    UISlider::OnDestroy();
}

void UIMapCompletionSlider::OnEnemyCountChanged() {
    Game* g = Game::instance(world());
    Map* map = g ? g->map() : nullptr;
    if (!map) {
        world().log().Info("UIMapCompletion | No map available");
        return;
    }
    SetRatio(CompletionOf(map->currentEnemyCount(), map->totalEnemyCount), true);
}
