#include "player/player_body_clips.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

// Angles: X swings a hanging limb back (negative: forward) and leans the
// chest forward; Z raises the left arm outward when negative, the right when
// positive. Poses are written for the left side and mirrored.
namespace body_clips {
namespace {

constexpr float kTau = glm::two_pi<float>();
// Cycle lengths of the poses when they play under a shot.
constexpr float kIdleCycle = 3.0f;
constexpr float kMoveCycle = 0.7f;
constexpr float kFallCycle = 1.0f;
constexpr float kHoverCycle = 2.0f;
constexpr float kFlyCycle = 1.2f;

float Smooth(float e0, float e1, float x) {
    if (e1 <= e0) return x >= e1 ? 1.f : 0.f;
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

float Wave(float t, float length, float shift = 0) {
    return length > 0 ? std::sin(kTau * (t / length + shift)) : 0.f;
}

glm::vec3 Mirror(const glm::vec3& left) {
    return {left.x, -left.y, -left.z};
}

// Both arms: the left as given, the right mirrored.
void Arms(BodyPose& p, const glm::vec3& upper, const glm::vec3& lower, const glm::vec3& hand) {
    p[BodyBone::TopLeftArm] = upper;
    p[BodyBone::BottomLeftArm] = lower;
    p[BodyBone::LeftHand] = hand;
    p[BodyBone::TopRightArm] = Mirror(upper);
    p[BodyBone::BottomRightArm] = Mirror(lower);
    p[BodyBone::RightHand] = Mirror(hand);
}

void LeftLeg(BodyPose& p, const glm::vec3& thigh, float knee, float foot) {
    p[BodyBone::TopLeftLeg] = thigh;
    p[BodyBone::BottomLeftLeg] = {knee, 0, 0};
    p[BodyBone::LeftFoot] = {foot, 0, 0};
}

void RightLeg(BodyPose& p, const glm::vec3& thigh, float knee, float foot) {
    p[BodyBone::TopRightLeg] = Mirror(thigh);
    p[BodyBone::BottomRightLeg] = {knee, 0, 0};
    p[BodyBone::RightFoot] = {foot, 0, 0};
}

float Cycle(float clock, float length) {
    return std::fmod(std::max(clock, 0.f), length);
}

}  // namespace

BodyPose Idle(float t, float length) {
    const float b = Wave(t, length);
    BodyPose p;
    p[BodyBone::Chest] = {3 + 1.5f * b, 0, 0};
    p[BodyBone::Head] = {-2 - b, 0, 0};
    Arms(p, {4, 0, -7 - 1.5f * b}, {-14, 0, 0}, {0, 0, -5});
    LeftLeg(p, {0, 0, -2}, 3, -1);
    RightLeg(p, {0, 0, -2}, 3, -1);
    p.hipOffset.y = -0.008f * (1 + b);
    return p;
}

BodyPose Move(float t, float length, float speed) {
    const float u = length > 0 ? t / length : 0;
    const float s = std::sin(kTau * u), c = std::cos(kTau * u);
    const float run = Smooth(0.45f, 0.95f, speed);
    const float moving = Smooth(0.05f, 0.35f, speed);
    auto mix = [run](float walk, float sprint) { return walk + (sprint - walk) * run; };

    const float thighA = mix(26, 46), kneeBase = mix(6, 20), kneeSwing = mix(38, 85);
    const float armA = mix(22, 48), elbow = mix(-16, -80), lean = mix(4, 14);
    const float bob = mix(0.025f, 0.06f), twist = mix(5, 10);

    BodyPose p;
    // The left leg is furthest forward at a quarter of the cycle, the right
    // at three quarters; each knee bends while its leg swings forward.
    const float thighL = -thighA * s, kneeL = kneeBase + kneeSwing * std::max(0.f, c);
    const float thighR = thighA * s, kneeR = kneeBase + kneeSwing * std::max(0.f, -c);
    LeftLeg(p, {thighL, 0, -2}, kneeL, -0.5f * (thighL + kneeL));
    RightLeg(p, {thighR, 0, -2}, kneeR, -0.5f * (thighR + kneeR));
    // Arms against the legs.
    p[BodyBone::TopLeftArm] = {armA * s, 0, -6};
    p[BodyBone::TopRightArm] = Mirror({-armA * s, 0, -6});
    p[BodyBone::BottomLeftArm] = {elbow, 0, 0};
    p[BodyBone::BottomRightArm] = {elbow, 0, 0};
    p[BodyBone::Chest] = {lean, -twist * s, 0};
    p[BodyBone::Hip] = {0, twist * 0.6f * s, 0};
    p[BodyBone::Head] = {-lean * 0.6f, twist * 0.5f * s, 0};
    p.hipOffset.y = -bob * (0.5f - 0.5f * std::cos(2 * kTau * u));
    return Mix(Idle(t, kIdleCycle), p, moving);
}

BodyPose Jump(float t, float length) {
    const float f = Smooth(0, length, t);
    BodyPose p;
    p[BodyBone::Chest] = {8 - 14 * f, 0, 0};
    p[BodyBone::Head] = {-5, 0, 0};
    Arms(p, {-40 * f, 0, -(25 * f + 8)}, {-35, 0, 0}, {0, 0, -8});
    LeftLeg(p, {-50 * f, 0, -4}, 10 + 70 * f, -20 * f);
    RightLeg(p, {-30 * f, 0, -4}, 10 + 55 * f, -15 * f);
    return p;
}

BodyPose Fall(float t, float length) {
    const float w = Wave(t, length);
    BodyPose p;
    p[BodyBone::Chest] = {-6, 0, 0};
    p[BodyBone::Head] = {-8, 0, 0};
    Arms(p, {-15 + 8 * w, 0, -(65 + 6 * w)}, {-25, 0, 0}, {0, 0, -10});
    LeftLeg(p, {-25 + 6 * w, 0, -5}, 35, 5);
    RightLeg(p, {-5 - 6 * w, 0, -5}, 20, 5);
    return p;
}

BodyPose Land(float t, float length) {
    // Deepest at the impact, back up by the end of the clip.
    const float f = 1 - Smooth(0.05f, length, t);
    BodyPose p;
    p.hipOffset.y = -0.36f * f;
    p[BodyBone::Chest] = {30 * f, 0, 0};
    p[BodyBone::Head] = {-20 * f, 0, 0};
    Arms(p, {-25 * f, 0, -(20 * f + 6)}, {-30 * f, 0, 0}, {0, 0, 0});
    LeftLeg(p, {-75 * f, 0, -4}, 105 * f, -30 * f);
    RightLeg(p, {-70 * f, 0, -4}, 100 * f, -30 * f);
    return p;
}

BodyPose Do360(float t, float length) {
    const float u = Smooth(0, length * 0.9f, t);
    const float k = std::sin(glm::pi<float>() * u);
    BodyPose p;
    // A forward somersault about the hip, tucked at its middle.
    p[BodyBone::Hip] = {360 * u, 0, 0};
    p[BodyBone::Chest] = {20 * k, 0, 0};
    p[BodyBone::Head] = {20 * k, 0, 0};
    Arms(p, {-50 * k, 0, -15}, {-100 * k, 0, 0}, {0, 0, 0});
    LeftLeg(p, {-85 * k, 0, -4}, 120 * k, 0);
    RightLeg(p, {-85 * k, 0, -4}, 120 * k, 0);
    return p;
}

BodyPose Hover(float t, float length) {
    const float w = Wave(t, length);
    BodyPose p;
    p.hipOffset.y = 0.06f * w;
    p[BodyBone::Chest] = {-2, 0, 0};
    p[BodyBone::Head] = {-3, 0, 0};
    Arms(p, {8, 0, -(22 + 3 * w)}, {-22, 0, 0}, {0, 0, -10});
    LeftLeg(p, {-12 + 3 * w, 0, -3}, 28, 25);
    RightLeg(p, {-4 - 2 * w, 0, -3}, 18, 20);
    return p;
}

BodyPose Fly(float t, float length) {
    const float w = Wave(t, length);
    BodyPose p;
    // Head first along the body's up, arched, looking where it goes.
    p[BodyBone::Chest] = {-12, 0, 0};
    p[BodyBone::Head] = {-55, 0, 0};
    Arms(p, {18 + 2 * w, 0, -14}, {-6, 0, 0}, {10, 0, 0});
    LeftLeg(p, {6 + 3 * w, 0, -2}, 14 + 4 * w, 35);
    RightLeg(p, {6 - 3 * w, 0, -2}, 14 - 4 * w, 35);
    return p;
}

BodyPose Base(const BodyClipInput& in) {
    if (in.flying) return Fly(Cycle(in.clock, kFlyCycle), kFlyCycle);
    if (in.hovering) return Hover(Cycle(in.clock, kHoverCycle), kHoverCycle);
    if (!in.grounded) return Fall(Cycle(in.clock, kFallCycle), kFallCycle);
    if (in.speed > 0.1f) return Move(Cycle(in.clock, kMoveCycle), kMoveCycle, in.speed);
    return Idle(Cycle(in.clock, kIdleCycle), kIdleCycle);
}

BodyPose Shoot(float t, float length, const BodyClipInput& in) {
    BodyPose p = Base(in);
    const bool right = in.shootSide >= 0;
    // Up at once, held, lowered over the last part of the clip; a kick at the shot.
    const float aim = Smooth(0, 0.06f, t) * (1 - Smooth(length * 0.72f, length, t));
    const float kick = std::max(0.f, 1 - std::abs(t - 0.1f) / 0.06f);
    const glm::vec3 upper{-88 - 10 * kick, 0, -4}, lower{-4 + 8 * kick, 0, 0};
    const BodyBone top = right ? BodyBone::TopRightArm : BodyBone::TopLeftArm;
    const BodyBone bottom = right ? BodyBone::BottomRightArm : BodyBone::BottomLeftArm;
    const BodyBone hand = right ? BodyBone::RightHand : BodyBone::LeftHand;
    p[top] += ((right ? Mirror(upper) : upper) - p[top]) * aim;
    p[bottom] += (lower - p[bottom]) * aim;
    p[hand] += (glm::vec3(0) - p[hand]) * aim;
    // The shooting shoulder turns forward.
    p[BodyBone::Chest].y += (right ? -12.f : 12.f) * aim;
    return p;
}

}  // namespace body_clips
