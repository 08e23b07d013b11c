// UIMapCompleted: the panel that opens when the player reaches the base
// ship's console with no enemy left. Its next button ends the level through
// the console; its rewarded button offers, once per stored level, a video
// that pays the nuts gained on the map a second time. It shows alone
// (ModalScreens).
#pragma once

#include "core/modal_screens.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"
#include "ui/button.h"
#include "ui/text.h"

class UIMapCompleted : public ModalScreen {
    ENG_TYPE(UIMapCompleted, ModalScreen)
  public:
    static constexpr float kOpenScale = 0.1f;
    static constexpr float kScaleDuration = 0.4f;

    eng::Ref<eng::Button> btNext;
    eng::Ref<eng::Button> btRewarded;
    eng::Ref<eng::Text> textAmountRewarded;
    // The stored level whose offer is used up (in memory only: a relaunch
    // offers it again).
    int lastRewardedWatchedLevel = -1;

    // The scene's panel, shown or not (none when the scene has no panel).
    static UIMapCompleted* Find(eng::World& world);

    void Awake() override;
    void OnDestroy() override;
    void OnClickBtNext();
    void OnClickBtRewarded();
    void OnRewardedWatched(bool hasWatched);
    bool IsRewardedClaimed() const;
    void UpdateBtRewardedVisual();
    void UpdateBtRewardedCurrencyPreview();
    // The nuts gained on the current map so far: what a video pays.
    int CurrencyGainedOnMap() const;

    static void Reflect(eng::Fields<UIMapCompleted>& f) {
        f("btNext", &UIMapCompleted::btNext)("btRewarded", &UIMapCompleted::btRewarded)(
            "textAmountRewarded", &UIMapCompleted::textAmountRewarded);
    }

  protected:
    void OnOpen() override;
    void OnClose(bool wasShown) override;

  private:
    int SavedLevel() const;
    eng::Ref<eng::Button> _wiredNext;
    eng::Ref<eng::Button> _wiredRewarded;
    eng::Tween _scale;
    // A video was asked for and has not answered yet.
    bool _awaitingVideo = false;
};
