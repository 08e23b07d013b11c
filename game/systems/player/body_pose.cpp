/*
 * Names the bones and does the weighted arithmetic that blends poses, directly on the Euler
 * angles.
 */
#include "player/body_pose.h"

#include <cmath>

std::string_view BoneName(BodyBone bone) {
    static constexpr std::string_view kNames[kBodyBoneCount] = {
        "Chest",       "Head",           "TopLeftArm",     "BottomLeftArm", "LeftHand",
        "TopRightArm", "BottomRightArm", "RightHand",      "TopLeftLeg",    "BottomLeftLeg",
        "LeftFoot",    "TopRightLeg",    "BottomRightLeg", "RightFoot",     "Hip"};
    // The enum value is the index, so kNames must keep the order of BodyBone.
    return kNames[size_t(bone)];
}

void BodyPose::Wrap() {
    // std::remainder takes away the nearest whole number of turns: 350 becomes -10, 360 becomes 0
    // and 190 becomes -170.
    for (glm::vec3& e : euler)
        for (int i = 0; i < 3; ++i) e[i] = std::remainder(e[i], 360.f);
}

void BodyPose::AddWeighted(const BodyPose& other, float weight) {
    for (size_t i = 0; i < kBodyBoneCount; ++i) euler[i] += other.euler[i] * weight;
    hipOffset += other.hipOffset * weight;
}

BodyPose BodyPose::Scaled(float factor) const {
    BodyPose out;
    out.AddWeighted(*this, factor);
    return out;
}

BodyPose Mix(const BodyPose& a, const BodyPose& b, float t) {
    BodyPose out = a.Scaled(1 - t);
    out.AddWeighted(b, t);
    return out;
}
