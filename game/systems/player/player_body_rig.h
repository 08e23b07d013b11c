// PlayerBodyRig: on the player's body next to its animator. Binds the
// body's procedural clips to the animator's states and poses the fifteen
// bones (found by name under the body) from whatever the animator plays,
// blending the two states of a cross-fade by their weights.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "anim/animator.h"
#include "core/ks_behaviour.h"
#include "player/body_pose.h"
#include "player/player_body_clips.h"

class PlayerBodyRig : public KSBehaviour {
    ENG_TYPE(PlayerBodyRig, KSBehaviour)
  public:
    // The clip names of the animator asset that the rig poses.
    static constexpr const char* kClips[] = {"Idle",  "Move",  "Jump", "Fall", "Land",
                                             "Do360", "Hover", "Fly",  "Shoot"};

    void Awake() override;
    void OnDestroy() override;

    // The bone object of that place (nothing when the body lacks it).
    eng::Object* Bone(BodyBone bone) const { return _bones[size_t(bone)].get(); }
    // The pose last put on the bones.
    const BodyPose& CurrentPose() const { return _applied; }
    // Puts `pose` on the bones at once.
    void Apply(const BodyPose& pose);
    // The clip `clip` at `t` seconds with the animator's present parameters.
    BodyPose PoseOf(const std::string& clip, float t) const;

  private:
    void Sample(const std::string& clip, float t, float weight);
    BodyClipInput Input() const;
    float ClipLength(const std::string& clip) const;

    eng::Ref<eng::Animator> _animator;
    std::array<eng::Ref<eng::Object>, kBodyBoneCount> _bones;
    std::array<glm::quat, kBodyBoneCount> _restRotation{};
    glm::vec3 _hipRest{0};
    BodyPose _accum;
    BodyPose _applied;
    float _accumWeight = 0;
    std::int64_t _accumFrame = -1;
};
