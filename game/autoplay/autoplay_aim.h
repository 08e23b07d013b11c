// Aiming arithmetic of the autoplay bot: the orbit angles that look along a
// direction, the swipe that turns the orbit camera by an angle, and the move
// stick that walks along a world direction. The bot steers only through
// these inputs, as a player's thumbs would.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace autoplay {

// Orbit angles in degrees (x yaw about up, 0 along +Z; y pitch, positive
// looking down) that look along `dir`. The pitch stays within +-`pitchLimit`.
glm::vec2 AnglesAlong(const glm::vec3& dir, float pitchLimit);

// The shortest signed turn from `from` to `to`, in degrees (-180..180).
float DeltaAngle(float from, float to);

// The swipe in screen pixels that turns the orbit by `turn` (x yaw, y pitch,
// degrees), for a camera that turns `degreesPerScreen` per full screen of
// swipe on a screen of `screen` pixels. The turn is first clamped to
// `maxTurn` degrees on each axis.
glm::vec2 SwipeFor(glm::vec2 turn, glm::vec2 degreesPerScreen, glm::vec2 screen, float maxTurn);

// The stick (each axis -1..1, y forward) that moves along the horizontal
// part of `worldDir` for a camera looking along `cameraForward`; zero when
// either has no horizontal part.
glm::vec2 StickAlong(const glm::vec3& worldDir, const glm::vec3& cameraForward);

}  // namespace autoplay
