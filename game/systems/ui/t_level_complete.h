// TLevelComplete: the LEVEL COMPLETE banner. It pops in when the base ship's
// console lights up and shrinks away again on its own.
#pragma once

#include "core/ks_behaviour.h"
#include "tween/tween.h"

class TLevelComplete : public KSBehaviour {
    ENG_TYPE(TLevelComplete, KSBehaviour)
  public:
    static constexpr float kPopDuration = 1.f;

    // The first banner of the scene, shown or not (none when it has none).
    static TLevelComplete* Find(eng::World& world);

    void Awake() override;
    void OnDestroy() override;
    void Display() override;
    void Hide() override;

  private:
    eng::Tween _pop;
    bool _displaying = false;
};
