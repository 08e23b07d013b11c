/*
 * Keeps the list of lockable things, scores them by how near they are to the centre of the view,
 * and drives lock mode and the lock button from the result. Outside lock mode Update searches only
 * to decide whether the button shows. In lock mode it refreshes the preview while a finger holds
 * the swipe area, and otherwise leaves the mode once the target is gone. SetLockMode changes the
 * target, the camera and the button's mark together, and listeners follow through the events.
 */
#include "camera/target_lock/target_lock_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "camera/cam.h"
#include "camera/camera.h"
#include "camera/camera_swipe_area.h"
#include "camera/controls/button_manager_tps.h"
#include "camera/controls/joystick_manager_tps.h"
#include "physics/physics_world.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "tween/tween_system.h"
#include "ui/button.h"
#include "ui/extension_method_animation.h"

namespace {
constexpr float kLineOfSightRaise = 5.f;
}  // namespace

TargetLockManager* TargetLockManager::Instance(const eng::World& world) {
    return world.singletons().Get<TargetLockManager>();
}

void TargetLockManager::Awake() {
    KSBehaviour::Awake();
    world().singletons().Claim(this);
    ListenToInteraction();
}

void TargetLockManager::Start() {
    // A player added after the manager woke.
    ListenToInteraction();
    HideLockButton();
}

// Called from both Awake and Start. The stored source turns the second call into a no-op once a
// player was found, so the listener is added once.
void TargetLockManager::ListenToInteraction() {
    if (_interactionSource) return;
    PlayerTPS* p = player();
    if (!p) return;
    p->OnInterract.AddListener([this] { DisableLockMode(); }, this);
    _interactionSource = eng::RefOf(p);
}

void TargetLockManager::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (PlayerTPS* p = _interactionSource.get()) p->OnInterract.RemoveListener(this);
    _interactionSource.reset();
}

void TargetLockManager::Update() {
    if (_isLockMode) {
        // A held finger comes first: a target lost during the drag does not end lock mode until
        // the finger lifts.
        if (FingerOnSwipeArea())
            SetPreviewLockTarget(FindBestLockTarget());
        else if (!target())
            SetLockMode(false);
        return;
    }
    const bool available = FindBestLockTarget() != nullptr;
    // The delay only holds up a button already shown; it does not bring one up. At 0.1 s a frame
    // and a delay of 0.25, the button stays for two frames without a target (0.1, 0.2) and hides
    // on the third (0.3).
    _noTargetFor = available ? 0 : _noTargetFor + world().time().deltaTime;
    const bool shown =
        available || (_lastLockButtonActivationInput && _noTargetFor < lockButtonHideDelay);
    // Only on a change, or the show or hide animation would be started again each frame.
    if (shown != _lastLockButtonActivationInput) ShowLockButton(shown);
}

void TargetLockManager::SetLockTarget(ITargetLockable* newTarget) {
    _target = LockableRef(newTarget);
    // Not updated when the target disappears by itself: it stays true until the next
    // SetLockTarget, while target() already gives null.
    _isLocked = newTarget != nullptr;
    onSetTarget.Invoke(newTarget);
}

void TargetLockManager::SetPreviewLockTarget(ITargetLockable* newTargetPreview) {
    _targetPreview = LockableRef(newTargetPreview);
    onSetTargetPreview.Invoke(newTargetPreview);
}

void TargetLockManager::SetLockMode(bool value) {
    // Switching on with no candidate therefore runs the same path as switching off: target
    // cleared, null handed to the camera, mark hidden.
    ITargetLockable* newTarget = value ? FindBestLockTarget() : nullptr;
    SetLockTarget(newTarget);
    // Set after SetLockTarget has raised its event, so a listener reading isLockMode there still
    // sees the previous mode.
    _isLockMode = newTarget != nullptr;
    if (CamTPS* c = cam()) c->SetLockedCamera(newTarget);
    if (eng::Button* b = lockButton(); b && b->gameObject().childCount() > 1)
        b->gameObject().child(1)->SetActive(_isLockMode);
    // Locked by a key while the button was shrinking away: its locked mark
    // would sit on a button too small to see or press.
    if (_isLockMode && !_lastLockButtonActivationInput) ShowLockButton(true);
}

eng::Camera* TargetLockManager::ViewCamera() const {
    if (CamTPS* c = cam(); c && c->ksCamera) return c->ksCamera.get();
    return eng::Camera::main(world());
}

ITargetLockable* TargetLockManager::FindBestLockTarget() {
    // A copy: logging or a listener may not change the list under the search.
    const TargetList list = *_listPotentialTargets;
    return FindBestLockTarget(list);
}

ITargetLockable* TargetLockManager::FindBestLockTarget(const TargetList& list) {
    eng::Camera* camera = ViewCamera();
    // The view once for the whole list, not once per target.
    const std::optional<eng::CameraView> view =
        camera ? std::optional<eng::CameraView>(camera->view()) : std::nullopt;
    ITargetLockable* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const LockableRef& ref : list) {
        ITargetLockable* t = ref.get();
        if (!t) continue;
        eng::Transform* anchor = t->AimAnchor();
        if (!anchor) {
            eng::Object* o = t->lockableObject();
            world().log().Error(o ? "AimAnchor is null in " + o->name() : "AimAnchor is null");
            continue;
        }
        // Without a camera nothing can win and the result is null, but entries lacking an anchor
        // are still logged above.
        if (!view) continue;
        const std::optional<float> score =
            ViewportScore(view->WorldToViewportPoint(anchor->position()));
        // The sight line (a ray cast) only for those that would win.
        if (!score || *score >= bestScore || !HasLineOfSightToEntity(t)) continue;
        bestScore = *score;
        best = t;
    }
    return best;
}

std::optional<float> TargetLockManager::ViewportScore(const glm::vec3& vp) {
    if (vp.z <= 0 || vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) return std::nullopt;
    // A point at (0.7, 0.5) scores 0.04 and beats one at (0.5, 0.8) with 0.09. Both axes run from
    // 0 to 1 whatever the screen's shape, so a tenth of the width weighs as much as a tenth of the
    // height.
    return (vp.x - 0.5f) * (vp.x - 0.5f) + (vp.y - 0.5f) * (vp.y - 0.5f);
}

bool TargetLockManager::HasLineOfSightToEntity(ITargetLockable* testedEntity) {
    eng::Transform* anchor = testedEntity ? testedEntity->AimAnchor() : nullptr;
    if (!anchor) return false;
    auto* physics = world().Get<eng::PhysicsWorld>();
    PlayerTPS* p = player();
    // With no physics world or no player there is nothing to test, and the sight counts as clear
    // so that targets can still be chosen.
    if (!physics || !p) return true;
    const glm::vec3 from = p->transform().position() + glm::vec3(0, kLineOfSightRaise, 0);
    return !physics->Linecast(from, anchor->position(), nullptr, blockingLayers,
                              eng::QueryTriggers::Ignore);
}

void TargetLockManager::AddToPotentielTargets(ITargetLockable* t) {
    if (!t) return;
    TargetList& list = *_listPotentialTargets;
    if (std::any_of(list.begin(), list.end(), [t](const LockableRef& r) { return r.Is(t); }))
        return;
    list.emplace_back(t);
    onAddPotentialTarget.Invoke(t);
}

void TargetLockManager::RemovePotentialTarget(ITargetLockable* t) {
    TargetList& list = *_listPotentialTargets;
    // Read before the erase, which would remove the evidence. A thing that was not listed raises
    // no removal event.
    const bool wasListed =
        t && std::any_of(list.begin(), list.end(), [t](const LockableRef& r) { return r.Is(t); });
    // Things already gone leave with it.
    std::erase_if(list, [t](const LockableRef& r) { return r.Is(t) || !r; });
    // Lock mode itself stays on here; Update ends it when it finds no target and no finger on the
    // swipe area.
    SetLockTarget(nullptr);
    if (wasListed) onRemovePotentialTarget.Invoke(t);
}

// Replaces the list without raising the add or remove events and without touching the current
// target.
void TargetLockManager::SetListPotentialTargets(const std::shared_ptr<TargetList>& list,
                                                bool copyElementsRef) {
    _listPotentialTargets->clear();
    // A null list leaves the manager with an empty one rather than a null pointer, which the other
    // methods would dereference unchecked.
    if (!list) return;
    if (copyElementsRef)
        _listPotentialTargets->assign(list->begin(), list->end());
    else
        _listPotentialTargets = list;
}

ButtonManagerTPS* TargetLockManager::buttonManager() const {
    ButtonManagerTPS* b = ButtonManagerTPS::Instance(world());
    if (!b) world().log().Warning("_buttonManagerTPS is null");
    return b;
}

JoystickManagerTPS* TargetLockManager::joystickManager() const {
    JoystickManagerTPS* j = JoystickManagerTPS::Instance(world());
    if (!j) world().log().Warning("_joystickManagerTPS is null");
    return j;
}

eng::Button* TargetLockManager::lockButton() const {
    ButtonManagerTPS* b = buttonManager();
    return b ? b->bLock.get() : nullptr;
}

bool TargetLockManager::FingerOnSwipeArea() const {
    if (!joystickManager()) return false;
    CameraSwipeArea* area = CameraSwipeArea::Find(world());
    return area && area->isInputHeld;
}

void TargetLockManager::ShowLockButton(bool shown) {
    // Recorded even when there is no button to animate, so Update does not ask again on the next
    // frame.
    _lastLockButtonActivationInput = shown;
    if (eng::Button* b = lockButton())
        ExtensionMethodAnimation::SetActiveAnimated(b->gameObject(), shown);
}

void TargetLockManager::HideLockButton() {
    _lastLockButtonActivationInput = false;
    if (eng::Button* b = lockButton()) {
        // A show animation still running would go on scaling the button after it was hidden.
        eng::TweenSystem::Install(world()).KillTweensOf(&b->gameObject());
        b->gameObject().SetActive(false);
        // Hidden as a finished hide leaves it, not at the scale a cut tween reached.
        b->transform().setLocalScale(glm::vec3(0));
    }
}
