/*
 * Draws the two brackets around the aimed-at target and also drives the search for it. Update
 * moves the brackets each frame and, whenever its timer runs out, hands the manager's best
 * candidate to SetLockTarget. The manager's two events lead back to SetTarget, which shows a
 * still, tinted preview or plays the lock-on animation. Both work on the first two children, left
 * then right, so their order in the scene matters.
 */
#include "camera/target_lock/lock_indicator.h"

#include <algorithm>
#include <cmath>

#include "camera/cam.h"
#include "camera/camera.h"
#include "camera/camera_swipe_area.h"
#include "camera/controls/button_manager_tps.h"
#include "camera/target_lock/target_lock_manager.h"
#include "core/game_flow.h"
#include "physics/collider.h"
#include "scene/object.h"
#include "tween/tween_system.h"
#include "ui/button.h"
#include "ui/image.h"

namespace {
eng::Camera* ViewCamera(eng::World& w) {
    if (CamTPS* c = KSBehaviour::cam(w); c && c->ksCamera) return c->ksCamera.get();
    return eng::Camera::main(w);
}
}  // namespace

// Looked up on demand and cached, so a manager that appears after Start is still found by Update
// and the lock button.
TargetLockManager* LockIndicator::manager() {
    if (!_targetLockManager) _targetLockManager = eng::RefOf(TargetLockManager::Instance(world()));
    return _targetLockManager.get();
}

eng::Object* LockIndicator::Bracket(int childIndex) const {
    const eng::Object& o = gameObject();
    return childIndex >= 0 && size_t(childIndex) < o.childCount() ? o.child(size_t(childIndex))
                                                                  : nullptr;
}

void LockIndicator::Start() {
    _rt = eng::RefOf(gameObject().GetComponent<eng::RectTransform>());
    if (eng::Object* p = gameObject().parent())
        _parentRect = eng::RefOf(p->GetComponent<eng::RectTransform>());
    // The resting distance of a bracket from the centre, taken from the left one without its sign:
    // an x of -40 gives 40, later applied as -40 and +40.
    if (eng::Object* left = Bracket(0))
        if (auto* rt = left->GetComponent<eng::RectTransform>())
            startChildOffset = std::abs(rt->anchoredPosition.x);
    DisableIndicator();
    if (TargetLockManager* m = manager()) {
        m->onSetTarget.AddListener([this](ITargetLockable* t) { SetTarget(t, false); }, this);
        m->onSetTargetPreview.AddListener([this](ITargetLockable* t) { SetTarget(t, true); }, this);
    } else {
        world().log().Error("targetLockManager is null");
    }
    if (ButtonManagerTPS* b = ButtonManagerTPS::Instance(world()))
        if (eng::Button* lock = b->bLock.get()) {
            // Start keeps the button it subscribed to, so that OnDestroy can detach without asking
            // for the ButtonManagerTPS again.
            lock->onClick.AddListener([this] { OnLockButtonPressed(); }, this);
            _lockButton = eng::RefOf(lock);
        }
}

void LockIndicator::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (TargetLockManager* m = _targetLockManager.get()) {
        m->onSetTarget.RemoveListener(this);
        m->onSetTargetPreview.RemoveListener(this);
    }
    if (eng::Button* lock = _lockButton.get()) lock->onClick.RemoveListener(this);
}

void LockIndicator::Update() {
    GameFlow* g = game();
    // Outside play both the brackets and the search timer stand still.
    if (!g || g->state() != GameFlow::States::Playing) return;
    UpdateTargetUIPosition();
    if (_currentTimerUpdateLockTarget > 0)
        _currentTimerUpdateLockTarget -= world().time().deltaTime;
    // Tested again after the subtraction, so the search runs in the very frame the timer reaches
    // zero.
    if (_currentTimerUpdateLockTarget > 0) return;
    if (TargetLockManager* m = manager()) m->SetLockTarget(m->FindBestLockTarget());
    _currentTimerUpdateLockTarget = _timeToUpdateLockTarget;
}

void LockIndicator::UpdateTargetUIPosition() {
    ITargetLockable* t = target.get();
    eng::Transform* anchor = t && t->lockableObject() ? t->AimAnchor() : nullptr;
    eng::RectTransform* rt = _rt.get();
    eng::RectTransform* parent = _parentRect.get();
    eng::Camera* camera = ViewCamera(world());
    if (!anchor || !rt || !parent || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(anchor->position());
    // Behind the camera the projection mirrors; the next refresh drops it.
    if (screen.z <= 0) return;
    glm::vec2 local;
    if (!parent->ScreenToLocal(glm::vec2(screen), local)) return;
    // ScreenToLocal gives a point in the parent's space; AnchoredPositionFor converts it into the
    // value this rect needs for its own anchors.
    rt->anchoredPosition = rt->AnchoredPositionFor(local);
    if (fitTargetBounds) FitToTargetBounds(*t, local);
}

void LockIndicator::FitToTargetBounds(ITargetLockable& t, glm::vec2 anchorLocal) {
    eng::Object* o = t.lockableObject();
    eng::Camera* camera = ViewCamera(world());
    eng::RectTransform* parent = _parentRect.get();
    if (!o || !camera || !parent) return;
    const eng::CameraView view = camera->view();  // once for all the corners
    glm::vec2 half(0);
    bool any = false;
    for (eng::Collider* c : o->GetComponentsInChildren<eng::Collider>()) {
        // Triggers are reach and detection spheres, not the body.
        if (c->isTrigger() || !c->enabled()) continue;
        const eng::Bounds b = c->bounds();
        // The three bits of i choose min or max per axis, which visits all eight corners: i = 5
        // takes max x, min y, max z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                   i & 4 ? b.max().z : b.min().z);
            const glm::vec3 s = view.WorldToScreenPoint(corner);
            glm::vec2 local;
            if (s.z <= 0 || !parent->ScreenToLocal(glm::vec2(s), local)) continue;
            // Keeps the largest distance from the anchor on each axis, so an off-centre body
            // widens both sides equally.
            half = glm::max(half, glm::abs(local - anchorLocal));
            any = true;
        }
    }
    // With no corner in view the previous size stays. Otherwise a half extent of (60, 90) with a
    // padding of 10 gives (140, 200), unless minSize is larger.
    if (!any) return;
    // Around the anchor, so that the brackets stay centred on what is aimed at.
    _rt->sizeDelta = glm::max(minSize, 2.f * half + glm::vec2(2 * padding));
}

void LockIndicator::SetTarget(ITargetLockable* newTarget, bool previewMode) {
    // The key alone is not enough: a destroyed target keeps its key but reads as none, and must
    // not pass for the same live thing.
    if (target.key() == newTarget && bool(target) == (newTarget != nullptr)) {
        // The same thing. Only a preview that the lifted finger turns into the
        // lock goes on, to play the lock-on; while the finger is down the
        // periodic refresh must not flicker the preview.
        if (previewMode || !_showingPreview || !newTarget || FingerOnSwipeArea()) return;
    }
    target = LockableRef(newTarget);
    _showingPreview = previewMode;
    world().routines().StopAll(this);
    if (previewMode) {
        for (int i = 0; i < 2; ++i) {
            // Running tweens go first, or they would overwrite the offset and colour set below on
            // their next step.
            KillBracketTweens(i);
            if (eng::Object* b = Bracket(i)) b->SetActive(true);
            SetBracketOffset(i, startChildOffset);
            TintBracket(i, kPreviewColor);
        }
    }
    // A cleared target, or one whose object is already being destroyed, hides the brackets before
    // anything is placed or animated.
    if (!target || !newTarget->lockableObject() || newTarget->lockableObject()->destroying()) {
        DisableIndicator();
        return;
    }
    UpdateTargetUIPosition();
    if (previewMode) return;
    InitAnimForChild(0);
    InitAnimForChild(1);
    auto& tweens = eng::TweenSystem::Install(world());
    eng::Transform& tr = transform();
    tweens.KillTweensOf(this);
    // The whole indicator starts at double size and shrinks to 1 while the brackets close in.
    // Killing the earlier scale tween keeps two lock-ons from fighting over the scale.
    tr.setLocalScale(glm::vec3(2, 2, 1));
    eng::Ref<eng::Object> self = eng::RefOf(&gameObject());
    tweens
        .To([self] { return self ? self->transform().localScale().x : 1.f; },
            [self](const float& s) {
                if (self) self->transform().setLocalScale(glm::vec3(s, s, 1));
            },
            1.f, lockDuration)
        .SetEase(eng::Ease::InCubic)
        .SetTarget(this);
}

// Sets one bracket at twice its resting offset and eases it inwards: with a startChildOffset of
// 40, the left one goes from -80 to -40 and the right one from 80 to 40. Its images fade from
// their current colour, such as the preview tint, to white in the same time.
void LockIndicator::InitAnimForChild(int childIndex) {
    eng::Object* b = Bracket(childIndex);
    if (!b) return;
    b->SetActive(true);
    KillBracketTweens(childIndex);
    SetBracketOffset(childIndex, 2 * startChildOffset);
    auto& tweens = eng::TweenSystem::Install(world());
    eng::Ref<eng::RectTransform> rt = eng::RefOf(b->GetComponent<eng::RectTransform>());
    if (rt) {
        const float sign = childIndex == 0 ? -1.f : 1.f;
        tweens
            .To([rt] { return rt ? rt->anchoredPosition.x : 0.f; },
                [rt](const float& x) {
                    if (rt) rt->anchoredPosition.x = x;
                },
                sign * startChildOffset, lockDuration)
            .SetEase(eng::Ease::InCubic)
            .SetTarget(b);
    }
    // Inactive images are included, here and in the tinting and killing of tweens, so that none
    // keeps an old colour.
    for (eng::Image* img : b->GetComponentsInChildren<eng::Image>(true)) {
        eng::Ref<eng::Image> ref = eng::RefOf(img);
        tweens
            .To([ref] { return ref ? ref->color : glm::vec4(1); },
                [ref](const glm::vec4& c) {
                    if (ref) ref->color = c;
                },
                glm::vec4(1), lockDuration)
            .SetEase(eng::Ease::OutCubic)
            .SetTarget(img);
    }
}

bool LockIndicator::FingerOnSwipeArea() const {
    CameraSwipeArea* area = CameraSwipeArea::Find(world());
    return area && area->isInputHeld;
}

// Switches off the brackets rather than this object, whose Update must go on running to find the
// next target.
void LockIndicator::DisableIndicator() {
    for (int i = 0; i < 2; ++i)
        if (eng::Object* b = Bracket(i)) b->SetActive(false);
}

void LockIndicator::OnLockButtonPressed() {
    TargetLockManager* m = manager();
    if (!m) return;
    // Read before the toggle. Switching the mode on picks a target at once instead of waiting for
    // the timer in Update.
    const bool wasOff = !m->isLockMode();
    m->SetLockMode(!m->isLockMode());
    if (wasOff) m->SetLockTarget(m->FindBestLockTarget());
}

// The slide is tagged with the bracket object and each colour fade with its image, so both kinds
// of tag have to be cleared.
void LockIndicator::KillBracketTweens(int childIndex) {
    eng::Object* b = Bracket(childIndex);
    if (!b) return;
    auto& tweens = eng::TweenSystem::Install(world());
    tweens.KillTweensOf(b);
    for (eng::Image* img : b->GetComponentsInChildren<eng::Image>(true)) tweens.KillTweensOf(img);
}

// Takes an unsigned distance and mirrors it: child 0 goes to the left, the other to the right.
// Only x changes.
void LockIndicator::SetBracketOffset(int childIndex, float offset) {
    eng::Object* b = Bracket(childIndex);
    auto* rt = b ? b->GetComponent<eng::RectTransform>() : nullptr;
    if (rt) rt->anchoredPosition.x = childIndex == 0 ? -offset : offset;
}

void LockIndicator::TintBracket(int childIndex, const glm::vec4& color) {
    if (eng::Object* b = Bracket(childIndex))
        for (eng::Image* img : b->GetComponentsInChildren<eng::Image>(true)) img->color = color;
}
