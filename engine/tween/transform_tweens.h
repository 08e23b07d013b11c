// Tweens of an object's transform: moves, rotations, scales, jump arcs and
// shakes. Each targets the object, so it stops silently when the object is
// destroyed and KillTweensOf(&object) stops it. They need the World's
// TweenSystem (TweenSystem::Install); without one they log and return an
// inert handle.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/object.h"
#include "tween/tween.h"

namespace eng {

// Which Euler axes a rotation tween may turn (the others keep their start angle).
enum class Axes : unsigned { None = 0, X = 1, Y = 2, Z = 4, All = 7 };
constexpr Axes operator|(Axes a, Axes b) {
    return Axes(unsigned(a) | unsigned(b));
}
constexpr bool HasAxis(Axes set, Axes axis) {
    return (unsigned(set) & unsigned(axis)) != 0;
}

enum class RotateMode {
    Fast,           // the shortest way to the end rotation (never a full turn)
    FastBeyond360,  // Euler degrees as given: 0 -> 720 is two full turns
    WorldAxisAdd,   // the angles are added about the parent's (or world) axes
    LocalAxisAdd,   // the angles are added about the object's own axes
};

Tween DOMove(Object& o, const glm::vec3& end, float duration);
Tween DOMoveX(Object& o, float end, float duration);
Tween DOMoveY(Object& o, float end, float duration);
Tween DOMoveZ(Object& o, float end, float duration);
Tween DOLocalMove(Object& o, const glm::vec3& end, float duration);
Tween DOLocalMoveX(Object& o, float end, float duration);
Tween DOLocalMoveY(Object& o, float end, float duration);
Tween DOLocalMoveZ(Object& o, float end, float duration);

// `endEuler` in degrees (Z, then X, then Y, as the transform takes them).
Tween DORotate(Object& o, const glm::vec3& endEuler, float duration,
               RotateMode mode = RotateMode::Fast, Axes axes = Axes::All);
Tween DOLocalRotate(Object& o, const glm::vec3& endEuler, float duration,
                    RotateMode mode = RotateMode::Fast, Axes axes = Axes::All);
Tween DORotateQuaternion(Object& o, const glm::quat& end, float duration);
Tween DOLocalRotateQuaternion(Object& o, const glm::quat& end, float duration);

// Local scale.
Tween DOScale(Object& o, float end, float duration);
Tween DOScale(Object& o, const glm::vec3& end, float duration);
Tween DOScaleX(Object& o, float end, float duration);
Tween DOScaleY(Object& o, float end, float duration);
Tween DOScaleZ(Object& o, float end, float duration);

// Moves to `end` while hopping `numJumps` times, each arc rising
// `jumpPower` above the straight line. The ease shapes the progress along
// the line; the hops keep an even rhythm in time.
Tween DOJump(Object& o, const glm::vec3& end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Object& o, const glm::vec3& end, float jumpPower, int numJumps, float duration);

// Shakes around the local value at the start and ends exactly on it.
// `vibrato`: direction changes per second; `randomness` (0..180 degrees):
// how far each new direction may turn from straight back; `fadeOut`: the
// swing shrinks to nothing by the end. A per-axis strength can hold an axis
// still. Random but repeatable: seeded from the World's generator.
Tween DOShakePosition(Object& o, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Object& o, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90, bool snapping = false, bool fadeOut = true);
// Strength in degrees.
Tween DOShakeRotation(Object& o, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakeScale(Object& o, float duration, const glm::vec3& strength, int vibrato = 10,
                   float randomness = 90, bool fadeOut = true);

}  // namespace eng
