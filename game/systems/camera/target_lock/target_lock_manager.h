// TargetLockManager: the automatic aim of the scene. Every lockable thing
// registers with it; it picks the one nearest the centre of the view that
// the player can see, which the skills fire at and the brackets mark. Lock
// mode (the lock button) keeps the lock camera on that target until it is
// lost, the player interacts, or the button is pressed again.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "camera/target_lock/i_target_lockable.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "physics/layer_mask.h"

namespace eng {
class Button;
class Camera;
}  // namespace eng
class ButtonManagerTPS;
class JoystickManagerTPS;
class PlayerTPS;

class TargetLockManager : public KSBehaviour {
    ENG_TYPE(TargetLockManager, KSBehaviour)
  public:
    using TargetList = std::vector<LockableRef>;

    // The manager of the scene: the first one to wake (a later one is
    // logged and does not take over).
    static TargetLockManager* Instance(const eng::World& world);

    eng::Event<ITargetLockable*> onSetTarget;
    eng::Event<ITargetLockable*> onSetTargetPreview;
    eng::Event<ITargetLockable*> onRemovePotentialTarget;
    eng::Event<ITargetLockable*> onAddPotentialTarget;

    // What blocks the line of sight (the first layer only by default).
    eng::LayerMask blockingLayers = 1;
    // Seconds without a target before the lock button hides. A target
    // blinking out of the view's edge or behind a post would otherwise cut
    // its grow short again and again, and the button would stay part-scaled.
    float lockButtonHideDelay = 0.25f;

    bool isLockMode() const { return _isLockMode; }
    ITargetLockable* target() const { return _target.get(); }
    bool isLocked() const { return _isLocked; }
    ITargetLockable* targetPreview() const { return _targetPreview.get(); }
    const TargetList& potentialTargets() const { return *_listPotentialTargets; }
    // Whether the lock button was last shown.
    bool lockButtonShown() const { return _lastLockButtonActivationInput; }

    // Raises onSetTarget even when the target does not change.
    void SetLockTarget(ITargetLockable* newTarget);
    void SetPreviewLockTarget(ITargetLockable* newTargetPreview);
    // On: locks the best target, if there is one (else lock mode stays off).
    void SetLockMode(bool value);
    void DisableLockMode() { SetLockMode(false); }

    // The target nearest the centre of the view among those the player can
    // see; on equal distances the earlier one. None when nothing qualifies.
    ITargetLockable* FindBestLockTarget();
    ITargetLockable* FindBestLockTarget(const TargetList& list);
    // Nothing on the blocking layers between 5 units above the player and the anchor.
    bool HasLineOfSightToEntity(ITargetLockable* testedEntity);
    // The squared distance of a viewport point from the centre of the view,
    // or none when it is behind the camera or outside the view (the edges
    // count as inside).
    static std::optional<float> ViewportScore(const glm::vec3& viewportPoint);

    void AddToPotentielTargets(ITargetLockable* t);
    // Always clears the current target, whether `t` was it or not.
    void RemovePotentialTarget(ITargetLockable* t);
    // Without `copyElementsRef` the manager adopts `list` itself: later
    // changes through either side are seen by both.
    void SetListPotentialTargets(const std::shared_ptr<TargetList>& list, bool copyElementsRef);

    void HideLockButton();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<TargetLockManager>& f) {
        f("blockingLayers", &TargetLockManager::blockingLayers);
        f("lockButtonHideDelay", &TargetLockManager::lockButtonHideDelay);
    }

  private:
    // The engine camera the view is judged from: the camera singleton's, else the main one.
    eng::Camera* ViewCamera() const;
    ButtonManagerTPS* buttonManager() const;
    JoystickManagerTPS* joystickManager() const;
    eng::Button* lockButton() const;
    bool FingerOnSwipeArea() const;
    void ShowLockButton(bool shown);
    void ListenToInteraction();

    bool _isLockMode = false;
    LockableRef _target;
    bool _isLocked = false;
    LockableRef _targetPreview;
    bool _lastLockButtonActivationInput = false;
    float _noTargetFor = 0;  // seconds without a target, outside lock mode
    std::shared_ptr<TargetList> _listPotentialTargets = std::make_shared<TargetList>();
    eng::Ref<PlayerTPS> _interactionSource;
};
