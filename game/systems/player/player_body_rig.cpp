/*
 * Drives the body's bones from procedural clips. Awake finds the bones by name, records their rest
 * pose and installs the clip samplers; the animator then calls Sample with a time and weight,
 * PoseOf computes the pose, and Apply writes the blend so far onto the bones. The samplers share
 * one accumulator, and the rest pose must be captured before the first Apply, since poses are
 * offsets from it.
 */
#include "player/player_body_rig.h"

#include "scene/object.h"
#include "scene/transform.h"

namespace {
eng::Object* FindDescendant(const eng::Object& root, std::string_view name) {
    for (auto& child : root.children()) {
        // Depth first: a child's whole subtree is searched before its next sibling, which decides
        // the match when names repeat.
        if (child->name() == name) return child.get();
        if (eng::Object* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void PlayerBodyRig::Awake() {
    KSBehaviour::Awake();
    for (size_t i = 0; i < kBodyBoneCount; ++i) {
        eng::Object* bone = FindDescendant(gameObject(), BoneName(BodyBone(i)));
        _bones[i] = eng::RefOf(bone);
        _restRotation[i] = bone ? bone->transform().localRotation() : glm::quat(1, 0, 0, 0);
    }
    if (eng::Object* hip = Bone(BodyBone::Hip)) _hipRest = hip->transform().localPosition();
    _animator = eng::RefOf(gameObject().GetComponentInChildren<eng::Animator>(true));
    if (eng::Animator* a = _animator.get())
        for (const char* clip : kClips)
            a->SetClipSampler(clip, [this, name = std::string(clip)](float t, float weight) {
                Sample(name, t, weight);
            });
}

void PlayerBodyRig::OnDestroy() {
    // The samplers capture this, so they must not outlive the rig.
    if (eng::Animator* a = _animator.get())
        for (const char* clip : kClips) a->SetClipSampler(clip, nullptr);
    KSBehaviour::OnDestroy();
}

BodyClipInput PlayerBodyRig::Input() const {
    BodyClipInput in;
    in.clock = world().time().time;
    const eng::Animator* a = _animator.get();
    if (!a) return in;
    // A diagonal input of (1, 1) has length 1.41 and is capped to 1, the top of Move's speed
    // range.
    in.speed = std::min(1.f, glm::length(glm::vec2(a->GetFloat("SpeedX"), a->GetFloat("SpeedY"))));
    in.grounded = a->GetBool("Grounded");
    in.flying = a->GetBool("IsFlying");
    in.hovering = a->GetBool("IsStationnaryFlying");
    in.shootSide = a->HasParameter("ShootSide") ? a->GetFloat("ShootSide") : 1.f;
    return in;
}

float PlayerBodyRig::ClipLength(const std::string& clip) const {
    const eng::Animator* a = _animator.get();
    const eng::AnimationClipData* data =
        a && a->controller ? a->controller->FindClip(clip) : nullptr;
    return data ? data->length : 1.f;
}

BodyPose PlayerBodyRig::PoseOf(const std::string& clip, float t) const {
    using namespace body_clips;
    const float length = ClipLength(clip);
    if (clip == "Move") return Move(t, length, Input().speed);
    if (clip == "Jump") return Jump(t, length);
    if (clip == "Fall") return Fall(t, length);
    if (clip == "Land") return Land(t, length);
    if (clip == "Do360") return Do360(t, length);
    if (clip == "Hover") return Hover(t, length);
    if (clip == "Fly") return Fly(t, length);
    if (clip == "Shoot") return Shoot(t, length, Input());
    return Idle(t, length);
}

void PlayerBodyRig::Sample(const std::string& clip, float t, float weight) {
    // A new evaluation starts a new blend: the weights of one add up to 1.
    const std::int64_t frame = world().time().frameCount;
    // Weights of 0.3 and 0.7 in one frame complete a blend, and a further sample in that frame
    // starts a new one. The 0.999 leaves room for rounding in the sum.
    if (frame != _accumFrame || _accumWeight >= 0.999f) {
        _accum = BodyPose();
        _accumWeight = 0;
        _accumFrame = frame;
    }
    BodyPose pose = PoseOf(clip, t);
    // Wrapped before weighting: a somersault's final 360 at weight 0.5 would otherwise add a half
    // turn to the hip.
    pose.Wrap();
    _accum.AddWeighted(pose, weight);
    _accumWeight += weight;
    // Dividing by the weight so far keeps a partial blend at full size: 30 degrees at weight 0.25
    // adds 7.5, and 7.5 / 0.25 is 30 again.
    if (_accumWeight > 1e-4f) Apply(_accum.Scaled(1 / _accumWeight));
}

void PlayerBodyRig::Apply(const BodyPose& pose) {
    for (size_t i = 0; i < kBodyBoneCount; ++i)
        if (eng::Object* bone = _bones[i].get())
            bone->transform().setLocalRotation(_restRotation[i] * eng::EulerToQuat(pose.euler[i]));
    if (eng::Object* hip = Bone(BodyBone::Hip))
        hip->transform().setLocalPosition(_hipRest + pose.hipOffset);
    _applied = pose;
}
