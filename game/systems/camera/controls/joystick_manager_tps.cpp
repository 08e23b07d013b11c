/*
 * Connects the move stick and the swipe area to their users and repeats the linking until it
 * succeeds. Awake claims the singleton first, because both the drag subscription and the player
 * link do nothing for a manager that is not the claimed one. Update keeps offering the stick to
 * the player's controller machine.
 */
#include "camera/controls/joystick_manager_tps.h"

#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "scene/object.h"
#include "ui/ui_system.h"

JoystickManagerTPS* JoystickManagerTPS::Instance(const eng::World& world) {
    return world.singletons().Get<JoystickManagerTPS>();
}

// The function-local static is built on first use and shared by all worlds in the process.
eng::Event<>& JoystickManagerTPS::OnDragJoystick() {
    static eng::Event<> event;
    return event;
}

void JoystickManagerTPS::ListenToDrags() {
    // Both Awake and Start call this: the flag prevents a second subscription, and the later call
    // covers a UiSystem that was not there on wake.
    if (_listeningToDrags || Instance(world()) != this) return;
    eng::UiSystem* ui = world().Get<eng::UiSystem>();
    if (!ui) return;
    ui->onJoystickDrag.AddListener([](eng::Joystick&) { OnDragJoystick().Invoke(); }, this);
    _listeningToDrags = true;
}

void JoystickManagerTPS::OnDestroy() {
    if (eng::UiSystem* ui = _listeningToDrags ? world().Get<eng::UiSystem>() : nullptr)
        ui->onJoystickDrag.RemoveListener(this);
    KSBehaviour::OnDestroy();
}

void JoystickManagerTPS::Awake() {
    KSBehaviour::Awake();
    world().singletons().Claim(this);
    ListenToDrags();
    if (eng::Joystick* j = fullscreenJoystick.get()) j->gameObject().SetActive(false);
    if (!swipeInput)
        if (eng::SwipeArea* a = cameraSwipeArea.get())
            swipeInput = eng::RefOf(a->gameObject().GetComponent<SwipeInput>());
    LinkPlayer();
}

void JoystickManagerTPS::Start() {
    ListenToDrags();
    LinkPlayer();
}

// The player may be built after the HUD (a respawned or rebuilt player).
void JoystickManagerTPS::Update() {
    LinkPlayer();
}

void JoystickManagerTPS::LinkPlayer() {
    if (Instance(world()) != this || !moveJoystick) return;
    PlayerTPS* p = player();
    StateControllerManager* controllers = p ? p->controllerStateManager() : nullptr;
    // Fills only an empty slot, so the call can repeat every frame without replacing a stick that
    // is already set.
    if (controllers && !controllers->moveJoystick) controllers->moveJoystick = moveJoystick;
}

glm::vec2 JoystickManagerTPS::Direction() const {
    eng::Joystick* j = moveJoystick.get();
    // A missing or inactive stick reads as zero, so callers need no check of their own.
    return j && j->isActiveAndEnabled() ? j->Direction() : glm::vec2(0);
}

void JoystickManagerTPS::SetControlsEnabled(bool enabled) {
    if (eng::Joystick* j = moveJoystick.get()) j->setEnabled(enabled);
    if (eng::SwipeArea* a = cameraSwipeArea.get()) a->setEnabled(enabled);
    if (SwipeInput* s = swipeInput.get()) s->setEnabled(enabled);
}
