/*
 * Relays the press, release and drag events of a SwipeInput to the camera and the target lock.
 * Awake subscribes, Start settles the released state when no finger is down, and OnDestroy
 * unsubscribes. In lock mode a press clears the locked camera and the release asks the lock
 * manager for a new best target. The drag amount does not travel with the events: the camera polls
 * it through input().
 */
#include "camera/camera_swipe_area.h"

#include "camera/cam.h"
#include "camera/controls/joystick_manager_tps.h"
#include "camera/target_lock/target_lock_manager.h"
#include "scene/object.h"

void CameraSwipeArea::Awake() {
    KSBehaviour::Awake();
    if (!swipeInput) swipeInput = eng::RefOf(gameObject().GetComponent<SwipeInput>());
    if (SwipeInput* s = swipeInput.get()) {
        s->onPress.AddListener([this] { OnPointerDown(); }, this);
        s->onRelease.AddListener([this] { OnPointerUp(); }, this);
        s->onDrag.AddListener([this](glm::vec2) { OnDrag(); }, this);
        // Keeps the source that was really subscribed to, because swipeInput is public and may
        // point elsewhere by the time OnDestroy removes the listeners.
        listened_ = swipeInput;
    }
}

// Starts released, with the start as the last release (unless added to an
// area that a finger already holds).
void CameraSwipeArea::Start() {
    SwipeInput* s = swipeInput.get();
    if (!s || !s->held()) OnPointerUp();
}

void CameraSwipeArea::OnDestroy() {
    if (SwipeInput* s = listened_.get()) {
        s->onPress.RemoveListener(this);
        s->onRelease.RemoveListener(this);
        s->onDrag.RemoveListener(this);
    }
    KSBehaviour::OnDestroy();
}

glm::vec2 CameraSwipeArea::input() const {
    SwipeInput* s = swipeInput.get();
    return s ? s->dragFraction() : glm::vec2(0);
}

void CameraSwipeArea::OnPointerDown() {
    isInputHeld = true;
    TargetLockManager* lock = TargetLockManager::Instance(world());
    if (lock && lock->isLockMode())
        if (CamTPS* c = cam()) c->SetLockedCamera(nullptr);
}

void CameraSwipeArea::OnPointerUp() {
    isInputHeld = false;
    timeSinceLastInput = world().time().time;
    TargetLockManager* lock = TargetLockManager::Instance(world());
    if (lock && lock->isLockMode()) lock->SetLockTarget(lock->FindBestLockTarget());
}

void CameraSwipeArea::OnDrag() {
    OnCameraDrag.Invoke();
}

CameraSwipeArea* CameraSwipeArea::Find(eng::World& world) {
    if (JoystickManagerTPS* j = JoystickManagerTPS::Instance(world)) {
        if (eng::SwipeArea* a = j->cameraSwipeArea.get()) {
            eng::Object& o = a->gameObject();
            if (auto* c = o.GetComponent<CameraSwipeArea>()) return c;
            // A component is added only while the object is in the scene; otherwise the scene-wide
            // search below decides, and that may return null.
            if (o.inScene()) return o.AddComponent<CameraSwipeArea>();
        }
    }
    return world.FindObjectOfType<CameraSwipeArea>();
}
