// What the autoplay bot does about ads and chests: while a house ad is on
// screen it waits for the countdown and then taps close (a rewarded video is
// watched to its end); when the chest window is open it taps the watch button
// until the chest is complete.
#pragma once

#include "scene/ref.h"

class UIChestRewarded;

namespace eng {
class Button;
class World;
}  // namespace eng

namespace autoplay {

// A full-screen ad is on screen or awaited: the ad has the frame.
bool AdHasTheFrame(const eng::World& world);
// The house ad's close button once its countdown has run out (null until then).
eng::Button* AdCloseWhenDone(const eng::World& world);
// The chest window's watch button while it offers a video worth asking for
// (null otherwise): a chest whose videos keep failing to come is let be.
class ChestWatcher {
  public:
    static constexpr int kTriesWithoutProgress = 3;
    eng::Button* WatchButton(eng::World& world);
    // The bot's finger went down on the watch button.
    void Tapped() { ++tries_; }

  private:
    // The scene's one chest window, found once: looking it up walks the
    // whole scene, every frame.
    eng::Ref<UIChestRewarded> window_;
    const void* chest_ = nullptr;
    int count_ = -1;
    int tries_ = 0;
};

}  // namespace autoplay
