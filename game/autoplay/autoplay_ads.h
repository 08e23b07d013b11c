// What the autoplay bot does about ads and chests: while a house ad is on
// screen it waits for the countdown and then taps close (a rewarded video is
// watched to its end); when the chest window is open it taps the watch button
// until the chest is complete.
#pragma once

namespace eng {
class Button;
class World;
}  // namespace eng

namespace autoplay {

// A full-screen ad is on screen or awaited: the ad has the frame.
bool AdHasTheFrame(const eng::World& world);
// The house ad's close button once its countdown has run out (null until then).
eng::Button* AdCloseWhenDone(const eng::World& world);
// The chest window's watch button while it offers a video (null otherwise).
eng::Button* ChestWatchButton(eng::World& world);

}  // namespace autoplay
