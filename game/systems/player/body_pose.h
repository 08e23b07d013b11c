// BodyPose: one procedural pose of the player's body: a local rotation (Euler
// degrees on top of the rest pose) for each of the fifteen bones, and a shift
// of the hip. The bones are named after the armor's body places, in the same
// order, so that the armor pieces sit on them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <glm/glm.hpp>

enum class BodyBone : int {
    Chest,
    Head,
    TopLeftArm,
    BottomLeftArm,
    LeftHand,
    TopRightArm,
    BottomRightArm,
    RightHand,
    TopLeftLeg,
    BottomLeftLeg,
    LeftFoot,
    TopRightLeg,
    BottomRightLeg,
    RightFoot,
    Hip,
};
inline constexpr size_t kBodyBoneCount = 15;

// The bone object's name.
std::string_view BoneName(BodyBone bone);

struct BodyPose {
    std::array<glm::vec3, kBodyBoneCount> euler{};
    // Added to the hip's rest position (the whole body moves with it).
    glm::vec3 hipOffset{0};

    glm::vec3& operator[](BodyBone b) { return euler[size_t(b)]; }
    const glm::vec3& operator[](BodyBone b) const { return euler[size_t(b)]; }

    // Each angle brought into -180..180, so that blending goes the short way
    // (a somersault ending at 360 fades into a pose at 0).
    void Wrap();
    // this += other x weight.
    void AddWeighted(const BodyPose& other, float weight);
    BodyPose Scaled(float factor) const;
};

// a + (b - a) x t, bone by bone.
BodyPose Mix(const BodyPose& a, const BodyPose& b, float t);
