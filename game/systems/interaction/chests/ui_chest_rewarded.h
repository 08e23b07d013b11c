// UIChestRewarded: the armor chest's window. It opens when the player walks up
// to a chest that is not complete and closes when the player walks away, on
// its close button, or once the chest is complete. Its watch button asks for
// one rewarded video at a time and stays locked until that request is answered.
// It is one of the screens shown one at a time (a quest giver's panel beside
// the chest waits for it).
#pragma once

#include <memory>
#include <vector>

#include "core/dot_light.h"
#include "core/modal_screens.h"
#include "interaction/chests/armor_chest_rewards.h"
#include "scene/ref_fields.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/text.h"

class UIChestRewarded : public ModalScreen {
    ENG_TYPE(UIChestRewarded, ModalScreen)
  public:
    static constexpr float kScaleDuration = 0.25f;
    static constexpr float kDotSpacing = 90;

    eng::Ref<eng::Button> _bClose;
    eng::Ref<eng::Button> _bWatchRewarded;
    eng::Ref<eng::Text> _tSuit;
    eng::Ref<eng::Image> _iSuit;
    eng::Ref<eng::Text> _tWatch;
    eng::Ref<eng::Text> _tRewardedCount;
    eng::Ref<eng::Image> _iArrow;
    // One progress dot, cloned once per video the chest needs.
    std::shared_ptr<eng::Object> _dotTemplate;
    eng::Ref<eng::Object> _dotContainer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetupUI(ArmorChestRewards& chest);
    void CreateDots();
    void DestroyAllDots();
    void UpdateRewardedCount();
    void UpdateLight();
    void AnimateArrow();
    // Through the line of screens: opens now or once the one on show closes.
    void Display() override;
    void Hide() override;
    // Leaving any chest's range closes the window, whichever chest it shows.
    void Hide(ArmorChestRewards& ignore);

    // The watch button's press.
    void OnWatch();
    ArmorChestRewards* currentChest() const { return _currentChest.get(); }
    bool requestPending() const { return _requestPending; }
    const std::vector<eng::Ref<DotLight>>& dots() const { return _dots; }

    static void Reflect(eng::Fields<UIChestRewarded>& f) {
        f("_bClose", &UIChestRewarded::_bClose)("_bWatchRewarded",
                                                &UIChestRewarded::_bWatchRewarded);
        f("_tSuit", &UIChestRewarded::_tSuit)("_iSuit", &UIChestRewarded::_iSuit);
        f("_tWatch", &UIChestRewarded::_tWatch)("_tRewardedCount",
                                                &UIChestRewarded::_tRewardedCount);
        f("_iArrow", &UIChestRewarded::_iArrow)("_dotTemplate", &UIChestRewarded::_dotTemplate);
        f("_dotContainer", &UIChestRewarded::_dotContainer);
    }

  protected:
    void OnOpen() override;
    void OnClose(bool wasShown) override;

  private:
    void PlayButtonSound(const char* name);
    void LockWatch(bool locked);

    eng::Ref<ArmorChestRewards> _currentChest;
    std::vector<eng::Ref<DotLight>> _dots;
    bool _requestPending = false;
    bool _subscribed = false;
};
