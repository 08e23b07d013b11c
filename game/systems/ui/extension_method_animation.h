// ExtensionMethodAnimation: stateless helpers for interface motion: show or
// hide an object by scaling it, fade an image, a label or a canvas group in
// or out, and hop an object along an arc onto a target. Shows and fades take
// 0.35 s with the tweening library's default ease.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

namespace eng {
class CanvasGroup;
class Graphic;
class Image;
class Object;
class Text;
class Transform;
}  // namespace eng

namespace ExtensionMethodAnimation {

// The scale a show grows to when the caller passes a zero scale.
inline const glm::vec3 NORMAL_SCALE{1, 1, 1};
inline constexpr float ANIMATION_DURATION = 0.35f;

// Stops the object's running transform tweens. Showing activates it and grows
// its scale from 0 to `normalScale`; hiding shrinks it to 0 and leaves it
// active. `onComplete` runs when the tween ends (not when it is interrupted).
void SetActiveAnimated(eng::Object& that, bool active, glm::vec3 normalScale = glm::vec3(0),
                       std::function<void()> onComplete = {});

// Stops the graphic's running tweens, then fades its alpha from 0 to 1
// (showing) or from where it is to 0, keeping its colour. The object is
// neither activated nor deactivated.
void SetActiveFadeImage(eng::Image& that, bool active, std::function<void()> onComplete = {});
// The same for a text label.
void SetActiveFadeTMP(eng::Text& that, bool active, std::function<void()> onComplete = {});
// The same for a whole subtree, through its canvas group's alpha.
void SetActiveFadeCanvasGroup(eng::CanvasGroup& that, bool active,
                              std::function<void()> onComplete = {});

// A frame step that hops `that` from where it is when the step first runs to
// `target` along a quadratic arc `jumpHeight` above the start, following the
// target as it moves; after `jumpTime` seconds of game time it sets `that`
// active or inactive as `activeEnd` says and returns false. The last
// position set is that of the previous frame: it does not snap onto the
// target. Hand it to Routines::StartFrames (or call it once first to take
// the first step in the current frame). It stops when either object is gone.
std::function<bool()> JumpIn(eng::Transform& that, eng::Transform& target, float jumpTime,
                             float jumpHeight, bool activeEnd);

}  // namespace ExtensionMethodAnimation
