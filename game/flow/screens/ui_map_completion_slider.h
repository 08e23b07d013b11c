// UIMapCompletionSlider: the map progress bar, the share of the current
// map's enemy force destroyed so far. It moves on every change of the map's
// enemy count and starts at 0% on every scene load.
#pragma once

#include "scene/ref_fields.h"
#include "ui/ui_slider.h"

class Map;
class TargetLockManager;

class UIMapCompletionSlider : public UISlider {
    ENG_TYPE(UIMapCompletionSlider, UISlider)
  public:
    // 1 - alive / total in 0..1; a map that never had an enemy reads 0.
    static float CompletionOf(int alive, int total);

    void Start() override;
    void OnDestroy() override;
    void OnEnemyCountChanged();

  private:
    eng::Ref<TargetLockManager> _targetLock;
    bool _listening = false;
};
