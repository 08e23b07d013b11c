/*
 * Animates interface objects in two ways. The show, hide and fade helpers stop the target's
 * running tweens and start a new one that runs the caller's callback on completion; the fades all
 * go through Fade. JumpIn starts no tween: it returns a step function, to be called once per frame
 * until it gives false.
 */
#include "ui/extension_method_animation.h"

#include <glm/geometric.hpp>

#include "scene/world.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"
#include "ui/bezier_curve.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/text.h"

namespace ExtensionMethodAnimation {
namespace {

void Fade(eng::World& world, eng::Shared& target, float& alpha, bool active,
          std::function<void()> onComplete) {
    eng::TweenSystem& tweens = eng::TweenSystem::Install(world);
    tweens.KillTweensOf(&target);
    if (active) alpha = 0;
    // The tween keeps this raw pointer, so alpha must live as long as the tween does; the callers
    // here pass a member of target itself.
    float* value = &alpha;
    tweens
        .To([value] { return *value; }, [value](const float& a) { *value = a; }, active ? 1.f : 0.f,
            ANIMATION_DURATION)
        .SetTarget(&target)
        .OnComplete([done = std::move(onComplete)] {
            // Calling an empty std::function would throw, and the callback is empty by default.
            if (done) done();
        });
}

void FadeGraphic(eng::Graphic& g, bool active, std::function<void()> onComplete) {
    Fade(g.world(), g, g.color.a, active, std::move(onComplete));
}

}  // namespace

void SetActiveAnimated(eng::Object& that, bool active, glm::vec3 normalScale,
                       std::function<void()> onComplete) {
    eng::TweenSystem& tweens = eng::TweenSystem::Install(that.world());
    tweens.KillTweensOf(&that);
    glm::vec3 end(0);
    if (active) {
        that.SetActive(true);
        // The squared length is compared, so any scale shorter than 1e-5 counts as zero and
        // NORMAL_SCALE is used instead.
        end = glm::dot(normalScale, normalScale) < 1e-10f ? NORMAL_SCALE : normalScale;
        that.transform().setLocalScale(glm::vec3(0));
    }
    eng::DOScale(that, end, ANIMATION_DURATION).OnComplete([done = std::move(onComplete)] {
        if (done) done();
    });
}

void SetActiveFadeImage(eng::Image& that, bool active, std::function<void()> onComplete) {
    FadeGraphic(that, active, std::move(onComplete));
}

void SetActiveFadeTMP(eng::Text& that, bool active, std::function<void()> onComplete) {
    FadeGraphic(that, active, std::move(onComplete));
}

void SetActiveFadeCanvasGroup(eng::CanvasGroup& that, bool active,
                              std::function<void()> onComplete) {
    Fade(that.world(), that, that.alpha, active, std::move(onComplete));
}

std::function<bool()> JumpIn(eng::Transform& that, eng::Transform& target, float jumpTime,
                             float jumpHeight, bool activeEnd) {
    struct Arc {
        eng::Ref<eng::Object> that, target;
        float jumpTime, jumpHeight;
        bool activeEnd;
        bool started = false;
        glm::vec3 p0{0}, h{0};
        float elapsed = 0;
    };
    // The state is shared, so copies of the returned function advance one and the same hop.
    auto arc = std::make_shared<Arc>(Arc{eng::RefOf(&that.object()), eng::RefOf(&target.object()),
                                         jumpTime, jumpHeight, activeEnd});
    return [arc] {
        eng::Object* o = arc->that.get();
        eng::Object* t = arc->target.get();
        if (!o || !t) return false;
        if (!arc->started) {
            arc->started = true;
            arc->p0 = o->transform().position();
            const glm::vec3 end = t->transform().position();
            // The middle control point is fixed on the first step, while the end point follows the
            // target. With start and end at y = 0 and a jumpHeight of 2, the object peaks at y =
            // 1, since the curve only bends towards this point.
            arc->h = {(arc->p0.x + end.x) * 0.5f, arc->p0.y + arc->jumpHeight,
                      (arc->p0.z + end.z) * 0.5f};
        }
        // A jumpTime of zero skips this branch, and with it the division.
        if (arc->elapsed < arc->jumpTime) {
            const float u = arc->elapsed / arc->jumpTime;
            o->transform().setPosition(
                BezierCurve::QuadraticCurve(arc->p0, arc->h, t->transform().position(), u));
            // Added after the move, so the first step sits at u = 0. With frames of 0.25 s and a
            // jumpTime of 1, the steps are at 0, 0.25, 0.5 and 0.75, and the fifth call ends the
            // hop.
            arc->elapsed += o->world().time().deltaTime;
            return true;
        }
        o->SetActive(arc->activeEnd);
        return false;
    };
}

}  // namespace ExtensionMethodAnimation
