// PlayerCameraController: the orbit around the player, on the orbit virtual
// camera. Swipes turn it; after a while without a touch, and only on foot, the
// move stick's sideways push turns it too and the pitch drifts back to where
// it started. It writes the rotation into its object and the distance into
// the framing follower every frame (shortened while a wall is in the way);
// the follower places the camera.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "camera/camera_clearance.h"
#include "camera/camera_swipe_area.h"
#include "camera/framing_follower.h"
#include "camera/virtual_camera.h"
#include "core/ks_behaviour.h"
#include "player/e_player_state.h"

class PlayerCameraController : public KSBehaviour {
    ENG_TYPE(PlayerCameraController, KSBehaviour)
  public:
    static constexpr float kPitchLimit = 85;
    // Share of the remaining turn made per second (times the frame time, at most all of it).
    static constexpr float kFollowRate = 8;

    // Degrees per second of automatic yaw per unit of sideways stick.
    float rotSpeed = 20;
    // Degrees of yaw (x) and pitch (y) per full screen width or height of swipe.
    glm::vec2 inputFactor{180, -90};
    // Seconds after a release before the pitch may return to its start.
    float resetTime = 1;
    float timeSinceSwipeAreaUntouched = 0;
    // Set to 5 on the first frame.
    float timeToEnableAutoRotation = 5;
    // Framing by movement state, so that the hero reads at the same size in
    // the air as on foot at the larger flight distances: the framed point
    // moves this many metres ahead of the hero along the view (the camera
    // keeps its distance from that point), and the hero sits this much lower on
    // screen (viewport units), clear of the aim's brackets in the middle.
    float hoverFramingPull = 0.5f;
    float flightFramingPull = 2;
    float flightFramingDrop = -0.08f;
    // The swipe surface (null: looked up each frame until found).
    eng::Ref<CameraSwipeArea> swipeArea;

    void Start() override;
    void Update() override;

    // Jumps: current and target rotation at once.
    void SetRotation(const glm::vec3& newAngle);
    // Looks along `forwardVector` at the starting pitch.
    void SetForward(const glm::vec3& forwardVector);
    // SetForward along the engine camera's heading.
    void ApplyCameraRotation();
    // At once, without easing.
    void SetCamDistance(float desiredDist);

    float baseDistance() const { return _baseDistance; }
    // The distance the camera keeps this frame: the base one, or less while
    // something solid stands between the camera and the player.
    float clearDistance() const {
        return _clearance.distance() < 0 ? _baseDistance : _clearance.distance();
    }
    // x pitch, y yaw, z roll (pitch and roll signed).
    const glm::vec3& eulerAngles() const { return _eulerAngles; }
    // x the target yaw, y the target pitch.
    const glm::vec2& targetAngle() const { return _targetAngle; }
    float defaultOffsetY() const { return _defaultOffsetY; }

    static void Reflect(eng::Fields<PlayerCameraController>& f) {
        f("rotSpeed", &PlayerCameraController::rotSpeed)("inputFactor",
                                                         &PlayerCameraController::inputFactor)(
            "resetTime", &PlayerCameraController::resetTime)("swipeArea",
                                                             &PlayerCameraController::swipeArea);
        f("hoverFramingPull", &PlayerCameraController::hoverFramingPull)(
            "flightFramingPull", &PlayerCameraController::flightFramingPull)(
            "flightFramingDrop", &PlayerCameraController::flightFramingDrop);
    }

  private:
    bool PlayerOnFoot() const;
    EPlayerState PlayerState() const;
    float StickSideways() const;

    glm::vec3 _eulerAngles{0};
    glm::vec2 _targetAngle{0};
    float _defaultOffsetY = 0;
    float _baseDistance = 0;
    eng::Ref<eng::VirtualCamera> _vcam;
    eng::Ref<eng::FramingFollower> _transposer;
    CameraClearance _clearance;
    // The follower's framing as the scene set it, and the state's share of it now.
    glm::vec3 _sceneOffset{0};
    float _sceneScreenY = 0.5f;
    float _pull = 0, _drop = 0;
};
