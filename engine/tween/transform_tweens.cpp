/*
 * Builds tweens that read and write an object's Transform. Plain moves and scales use ValueTween
 * with a getter and a setter, while rotations, jumps and shakes have cores of their own. Every
 * factory ends in Start, which hands the core to the world's TweenSystem and makes the object its
 * target. The three cores here read their start values in Startup, on the first step after the
 * delay, and Apply computes each value from those rather than from the previous step. Settings
 * such as relative can therefore still be chained onto the returned handle.
 */
#include "tween/transform_tweens.h"

#include <cmath>
#include <string>

#include "scene/world.h"
#include "tween/shake_path.h"
#include "tween/tween_core.h"
#include "tween/tween_system.h"
#include "tween/value_tween.h"

namespace eng {

namespace {

using detail::Phase;
using detail::TweenCore;
using detail::ValueTween;

// Without a TweenSystem the core is dropped and an empty handle comes back, on which later setters
// do nothing. The target matters for more than lookup: the cores and callbacks hold the transform
// by reference or raw pointer, and Goto checks the target before it calls Apply.
Tween Start(Object& o, std::shared_ptr<TweenCore> core, float duration) {
    auto* sys = o.world().Get<TweenSystem>();
    if (!sys) {
        o.world().log().Error("Tween",
                              "no TweenSystem in this world; '" + o.name() + "' is not animated");
        return {};
    }
    Tween t = sys->Add(std::move(core), duration);
    t.SetTarget(&o);
    return t;
}

// Callers have to name T, because the compiler cannot deduce std::function<T()> from a lambda.
template <class T>
Tween StartValue(Object& o, std::function<T()> get, std::function<void(const T&)> set, T end,
                 float duration) {
    return Start(o, std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end), duration);
}

// One axis of a vector property, the other two left as they are at each step.
Tween StartAxis(Object& o, int axis, float end, float duration, glm::vec3 (Transform::*get)() const,
                void (Transform::*set)(const glm::vec3&)) {
    Transform* tr = &o.transform();
    return StartValue<float>(
        o, [tr, axis, get] { return (tr->*get)()[axis]; },
        [tr, axis, get, set](const float& v) {
            // Reading the vector afresh lets DOMoveX and DOMoveY run on one object together, as
            // each writes back the other's latest value.
            glm::vec3 cur = (tr->*get)();
            cur[axis] = v;
            (tr->*set)(cur);
        },
        end, duration);
}

// Signed turn in degrees, from -180 to 180. fmod keeps the sign of the difference, so both
// corrections are needed: from 350 to 10 the difference is -340, which becomes 20; from 10 to 350
// it is 340, which becomes -20. An exact half turn keeps its sign.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Takes one of two routes, picked in Startup: a single turn about one fixed axis (slerp_), or
// Euler angles scaled by the progress.
class RotateCore final : public TweenCore {
  public:
    RotateCore(Transform& tr, bool local, glm::vec3 end, RotateMode mode, Axes axes)
        : tr_(tr), local_(local), end_(end), mode_(mode), axes_(axes) {}
    RotateCore(Transform& tr, bool local, glm::quat end)
        : tr_(tr), local_(local), endQuat_(end), byQuat_(true) {}

  protected:
    void Startup() override {
        q0_ = local_ ? tr_.localRotation() : tr_.rotation();
        e0_ = QuatToEuler(q0_);
        // Each component is 1 for an axis that may turn and 0 for a held one, so multiplying by
        // the mask cancels the change on held axes.
        glm::vec3 mask(HasAxis(axes_, Axes::X), HasAxis(axes_, Axes::Y), HasAxis(axes_, Axes::Z));
        // The single-turn route needs a complete end rotation, so Fast with held axes or a
        // relative end goes by Euler angles instead. A quaternion end takes this route whatever
        // relative says.
        if (byQuat_ || (mode_ == RotateMode::Fast && axes_ == Axes::All && !relative)) {
            glm::quat q1 = byQuat_ ? glm::normalize(endQuat_) : EulerToQuat(end_);
            // d is the turn from start to end in the object's own frame, so q0_ * d gives q1.
            glm::quat d = glm::inverse(q0_) * q1;
            // q and -q are the same rotation, but a negative w stands for more than half a turn.
            if (d.w < 0) d = -d;  // the short way round
            angle_ = glm::angle(d);
            // With almost no turn there is no reliable axis to extract, so a fixed unit axis is
            // used; the tiny angle keeps it from showing.
            axis_ = angle_ > 1e-6f ? glm::axis(d) : glm::vec3(0, 1, 0);
            slerp_ = true;
        } else if (mode_ == RotateMode::Fast || mode_ == RotateMode::FastBeyond360) {
            // A relative Fast turn is shortened as well: adding 270 degrees gives a delta of -90,
            // while FastBeyond360 keeps 270.
            glm::vec3 target = relative ? e0_ + end_ : end_;
            for (int i = 0; i < 3; ++i)
                delta_[i] = mode_ == RotateMode::Fast ? ShortestDelta(e0_[i], target[i])
                                                      : target[i] - e0_[i];
            delta_ *= mask;
        } else {
            delta_ = end_ * mask;
        }
    }
    void Apply(const Phase& ph) override {
        // On incremental loops u passes 1 and the turn carries on: 2.5 gives two and a half times
        // the change.
        const float u = Progress(ph);
        glm::quat q;
        // The side of the multiplication picks the frame of an added turn: left of q0_ for the
        // outer axes, right of it for the object's own.
        if (slerp_)
            q = q0_ * glm::angleAxis(angle_ * u, axis_);
        else if (mode_ == RotateMode::WorldAxisAdd)
            q = EulerToQuat(delta_ * u) * q0_;
        else if (mode_ == RotateMode::LocalAxisAdd)
            q = q0_ * EulerToQuat(delta_ * u);
        else
            q = EulerToQuat(e0_ + delta_ * u);
        if (local_)
            tr_.setLocalRotation(q);
        else
            tr_.setRotation(q);
    }

  private:
    Transform& tr_;
    bool local_;
    glm::vec3 end_{0};
    RotateMode mode_ = RotateMode::Fast;
    Axes axes_ = Axes::All;
    glm::quat endQuat_{1, 0, 0, 0};
    bool byQuat_ = false;

    glm::quat q0_{1, 0, 0, 0};
    glm::vec3 e0_{0}, delta_{0};
    bool slerp_ = false;
    float angle_ = 0;
    glm::vec3 axis_{0, 1, 0};
};

class JumpCore final : public TweenCore {
  public:
    // At least one hop is kept, since a count of 0 would hold s at 0 and flatten the arc.
    JumpCore(Transform& tr, bool local, glm::vec3 end, float power, int jumps)
        : tr_(tr), local_(local), end_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}

  protected:
    void Startup() override {
        start_ = local_ ? tr_.localPosition() : tr_.position();
        // Changing end_ in place works because StartIfNeeded calls Startup only once.
        if (relative) end_ += start_;
    }
    void Apply(const Phase& ph) override {
        // With incremental loops Progress includes the pass index, so each pass sets off from
        // where the last one landed.
        glm::vec3 p = start_ + (end_ - start_) * Progress(ph);
        // Each hop is a parabola over an equal slice of time, peaking at 1.
        float s = ph.linear * float(jumps_);
        // The fraction is the position inside the current hop. With 2 jumps, linear 0.25 gives s =
        // 0.5 and the full height power_; linear 0.5 gives 1, which wraps to 0 and puts the object
        // back on the line.
        s -= std::floor(s);
        if (ph.linear >= 1) s = 0;
        p.y += power_ * 4 * s * (1 - s);
        if (local_)
            tr_.setLocalPosition(p);
        else
            tr_.setPosition(p);
    }

  private:
    Transform& tr_;
    bool local_;
    glm::vec3 end_;
    float power_;
    int jumps_;
    glm::vec3 start_{0};
};

enum class ShakeOf { Position, Rotation, Scale };

// Replays a ready-made path of offsets around the local value found in Startup. All three rest
// values are stored, but only the one chosen by what_ is written.
class ShakeCore final : public TweenCore {
  public:
    ShakeCore(Transform& tr, ShakeOf what, std::vector<glm::vec3> path, bool snapping)
        : tr_(tr), what_(what), path_(std::move(path)), snapping_(snapping) {}

  protected:
    void Startup() override {
        restPos_ = tr_.localPosition();
        restRot_ = tr_.localRotation();
        restScale_ = tr_.localScale();
    }
    void Apply(const Phase& ph) override {
        // Takes ph.eased rather than Progress, so incremental loops repeat the shake instead of
        // running past the end of the path.
        glm::vec3 off = SampleShakePath(path_, ph.eased);
        switch (what_) {
            case ShakeOf::Position: {
                glm::vec3 p = restPos_ + off;
                // The sum is rounded, not the offset: a rest value of 2.4 with an offset of 0.3
                // lands on 3.
                if (snapping_) p = glm::round(p);
                tr_.setLocalPosition(p);
                break;
            }
            case ShakeOf::Rotation:
                // Multiplying on the right turns the offset about the object's own axes.
                tr_.setLocalRotation(restRot_ * EulerToQuat(off));
                break;
            case ShakeOf::Scale:
                tr_.setLocalScale(restScale_ + off);
                break;
        }
    }

  private:
    Transform& tr_;
    ShakeOf what_;
    std::vector<glm::vec3> path_;
    bool snapping_;
    glm::vec3 restPos_{0}, restScale_{1};
    glm::quat restRot_{1, 0, 0, 0};
};

Tween StartShake(Object& o, ShakeOf what, float duration, const glm::vec3& strength, int vibrato,
                 float randomness, bool snapping, bool fadeOut) {
    auto* sys = o.world().Get<TweenSystem>();
    // Without a system the 0 has no effect, as Start then returns an empty handle and the path is
    // discarded.
    const std::uint32_t seed = sys ? sys->NextSeed() : 0;
    auto core = std::make_shared<ShakeCore>(
        o.transform(), what, MakeShakePath(seed, duration, strength, vibrato, randomness, fadeOut),
        snapping);
    // Start has to come before SetEase, because Add writes the system's default ease into the
    // core.
    Tween t = Start(o, std::move(core), duration);
    // The path already carries the rhythm and the fade.
    t.SetEase(Ease::Linear);
    return t;
}

}  // namespace

Tween DOMove(Object& o, const glm::vec3& end, float duration) {
    Transform* tr = &o.transform();
    return StartValue<glm::vec3>(
        o, [tr] { return tr->position(); }, [tr](const glm::vec3& v) { tr->setPosition(v); }, end,
        duration);
}
// The index passed to StartAxis selects the vector component: 0, 1 and 2 for x, y and z.
Tween DOMoveX(Object& o, float end, float duration) {
    return StartAxis(o, 0, end, duration, &Transform::position, &Transform::setPosition);
}
Tween DOMoveY(Object& o, float end, float duration) {
    return StartAxis(o, 1, end, duration, &Transform::position, &Transform::setPosition);
}
Tween DOMoveZ(Object& o, float end, float duration) {
    return StartAxis(o, 2, end, duration, &Transform::position, &Transform::setPosition);
}
Tween DOLocalMove(Object& o, const glm::vec3& end, float duration) {
    Transform* tr = &o.transform();
    return StartValue<glm::vec3>(
        o, [tr] { return tr->localPosition(); },
        [tr](const glm::vec3& v) { tr->setLocalPosition(v); }, end, duration);
}
Tween DOLocalMoveX(Object& o, float end, float duration) {
    return StartAxis(o, 0, end, duration, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween DOLocalMoveY(Object& o, float end, float duration) {
    return StartAxis(o, 1, end, duration, &Transform::localPosition, &Transform::setLocalPosition);
}
Tween DOLocalMoveZ(Object& o, float end, float duration) {
    return StartAxis(o, 2, end, duration, &Transform::localPosition, &Transform::setLocalPosition);
}

// The bool selects the accessors: false for rotation(), true for localRotation().
Tween DORotate(Object& o, const glm::vec3& endEuler, float duration, RotateMode mode, Axes axes) {
    return Start(o, std::make_shared<RotateCore>(o.transform(), false, endEuler, mode, axes),
                 duration);
}
Tween DOLocalRotate(Object& o, const glm::vec3& endEuler, float duration, RotateMode mode,
                    Axes axes) {
    return Start(o, std::make_shared<RotateCore>(o.transform(), true, endEuler, mode, axes),
                 duration);
}
// Startup normalizes the end, so it need not be of exact unit length.
Tween DORotateQuaternion(Object& o, const glm::quat& end, float duration) {
    return Start(o, std::make_shared<RotateCore>(o.transform(), false, end), duration);
}
Tween DOLocalRotateQuaternion(Object& o, const glm::quat& end, float duration) {
    return Start(o, std::make_shared<RotateCore>(o.transform(), true, end), duration);
}

Tween DOScale(Object& o, float end, float duration) {
    return DOScale(o, glm::vec3(end), duration);
}
Tween DOScale(Object& o, const glm::vec3& end, float duration) {
    Transform* tr = &o.transform();
    return StartValue<glm::vec3>(
        o, [tr] { return tr->localScale(); }, [tr](const glm::vec3& v) { tr->setLocalScale(v); },
        end, duration);
}
Tween DOScaleX(Object& o, float end, float duration) {
    return StartAxis(o, 0, end, duration, &Transform::localScale, &Transform::setLocalScale);
}
Tween DOScaleY(Object& o, float end, float duration) {
    return StartAxis(o, 1, end, duration, &Transform::localScale, &Transform::setLocalScale);
}
Tween DOScaleZ(Object& o, float end, float duration) {
    return StartAxis(o, 2, end, duration, &Transform::localScale, &Transform::setLocalScale);
}

Tween DOJump(Object& o, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    return Start(o, std::make_shared<JumpCore>(o.transform(), false, end, jumpPower, numJumps),
                 duration);
}
Tween DOLocalJump(Object& o, const glm::vec3& end, float jumpPower, int numJumps, float duration) {
    return Start(o, std::make_shared<JumpCore>(o.transform(), true, end, jumpPower, numJumps),
                 duration);
}

Tween DOShakePosition(Object& o, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    return DOShakePosition(o, duration, glm::vec3(strength), vibrato, randomness, snapping,
                           fadeOut);
}
Tween DOShakePosition(Object& o, float duration, const glm::vec3& strength, int vibrato,
                      float randomness, bool snapping, bool fadeOut) {
    return StartShake(o, ShakeOf::Position, duration, strength, vibrato, randomness, snapping,
                      fadeOut);
}
// Snapping is fixed to false here, as ShakeCore reads it only for positions.
Tween DOShakeRotation(Object& o, float duration, const glm::vec3& strength, int vibrato,
                      float randomness, bool fadeOut) {
    return StartShake(o, ShakeOf::Rotation, duration, strength, vibrato, randomness, false,
                      fadeOut);
}
Tween DOShakeScale(Object& o, float duration, const glm::vec3& strength, int vibrato,
                   float randomness, bool fadeOut) {
    return StartShake(o, ShakeOf::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}

}  // namespace eng
