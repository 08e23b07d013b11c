// The camera singleton: the slot, which virtual camera is live, the lock and
// cutscene hand-overs, noise, shakes and field-of-view ramps.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "camera/target_lock/i_target_lockable.h"
#include "camera_fixture.h"

namespace {

// A lockable thing: a plain object.
struct Lockable : ITargetLockable {
    // May stay null: AimAnchor then gives null instead of reaching through it.
    eng::Object* object = nullptr;
    eng::Object* lockableObject() const override { return object; }
    eng::Transform* AimAnchor() const override { return object ? &object->transform() : nullptr; }
};

using CamSlotTest = CameraTest;

// A plain Cam wakes first and must leave the slot empty. Build then instantiates the rig, whose
// CamTPS takes the slot.
TEST_F(CamSlotTest, OnlyTheThirdPersonCameraFillsTheSlot) {
    eng::Object* o = world().CreateObject("PlainCam");
    o->AddComponent<Cam>();
    EXPECT_EQ(KSBehaviour::cam(world()), nullptr);

    Build({.hud = false});
    EXPECT_EQ(KSBehaviour::cam(world()), rig);
}

using CamRigTest = CameraTest;

// The fixture builds all three virtual cameras switched on, with priorities 10 (orbit), 20 (lock)
// and 30 (cutscene). Unless the rig turns the last two off as it wakes, the brain would pick one
// of them over the orbit.
TEST_F(CamRigTest, WakesWithOnlyTheOrbitCameraLive) {
    Build();
    EXPECT_TRUE(orbit->isActiveAndEnabled());
    EXPECT_FALSE(lock->gameObject().activeSelf());
    EXPECT_FALSE(cutscene->gameObject().activeSelf());
    EXPECT_EQ(brain->activeVirtualCamera(), orbit);
    EXPECT_EQ(rig->noiseShake.get(), orbit->gameObject().GetComponent<eng::NoiseStage>());
    // The lens offset the fixture gave, kept as the place where shakes must end.
    ExpectNear(rig->basePos(), {0, 0.05f, 0});
    EXPECT_FLOAT_EQ(rig->fovBase(), 68);
    EXPECT_EQ(eng::Camera::main(world()), camera);
}

TEST_F(CamRigTest, CamerasFollowThePlayerAndLookAtItsForwardAnchor) {
    Build({.forwardAnchor = true});
    eng::Object* body = &player->gameObject();
    EXPECT_EQ(orbit->follow.get(), body);
    EXPECT_EQ(lock->follow.get(), body);
    EXPECT_EQ(cutscene->follow.get(), body);
    EXPECT_EQ(lock->lookAt.get(), anchor);
    EXPECT_EQ(cutscene->lookAt.get(), anchor);
    // Unlike the other two, the orbit camera gets no look-at target, even with the anchor present.
    EXPECT_EQ(orbit->lookAt.get(), nullptr);

    // The orbit view: behind the player, above it, looking down at it, at the
    // framing distance from the followed point.
    Frames(5);
    const glm::vec3 eye = rig->transform().position();
    const glm::vec3 target = body->transform().position();
    // The orbit starts with yaw 0, facing +z, so behind the player means a smaller z.
    EXPECT_LT(eye.z, target.z);
    EXPECT_GT(eye.y, target.y);
    EXPECT_NEAR(glm::distance(eye, target), controller->baseDistance(), 1e-3f);
    EXPECT_LT(camera->transform().forward().y, 0);
}

TEST_F(CamRigTest, LockCameraTakesOverFromTheViewAsItIs) {
    Build();
    eng::Object* thing = world().CreateObject("Turret");
    Lockable target;
    target.object = thing;

    // A view ten degrees above the horizon, turned 30 degrees: the engine
    // reports a pitch of 350.
    rig->gameObject().transform().setEulerAngles({-10, 30, 0});
    ASSERT_NEAR(camera->transform().eulerAngles().x, 350, 1e-3f);
    // The angles are copied during the call, before any frame. A pitch of 350 has to become 350 -
    // 360 = -10 first.
    rig->SetLockedCamera(&target);
    EXPECT_TRUE(lock->isActiveAndEnabled());
    ExpectNear(controller->eulerAngles(), {-10, 30, 0});
    // The target angle holds yaw in x and pitch in y, the reverse of eulerAngles, which has pitch
    // in x.
    EXPECT_NEAR(controller->targetAngle().x, 30, 1e-3f);
    EXPECT_NEAR(controller->targetAngle().y, -10, 1e-3f);
    // SetLockedCamera only switches the object on; the brain changes its live camera on the next
    // frame, at once because the fixture sets the blend time to 0.
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), lock);
    // The orbit keeps looking ten degrees up (the clamp reads it as -10).
    Frames(30);
    EXPECT_NEAR(controller->eulerAngles().x, -10, 1e-3f);

    // Null is the way to release the lock.
    rig->SetLockedCamera(nullptr);
    EXPECT_FALSE(lock->gameObject().activeSelf());
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), orbit);
}

TEST_F(CamRigTest, LockByTransformCountsADestroyedOneAsNone) {
    Build();
    eng::Object* thing = world().CreateObject("Barrack");
    rig->SetLockedCameraTransform(&thing->transform());
    EXPECT_TRUE(lock->gameObject().activeSelf());
    world().Destroy(thing);
    // No frame runs between Destroy and this call, because the test still passes the destroyed
    // object's transform. The lock is on from the first call, so this one has to switch it off,
    // not just leave it alone.
    rig->SetLockedCameraTransform(&thing->transform());
    EXPECT_FALSE(lock->gameObject().activeSelf());
}

TEST_F(CamRigTest, CutsceneCameraFramesFromTheGivenPose) {
    Build({.forwardAnchor = true});
    eng::Object* spot = world().CreateObject("TalkSpot");
    spot->transform().setPosition({4, 2, 6});
    // Yaw 200 does not face the anchor: from here the anchor at (0, 2.5, 5) lies along (-4, 0.5,
    // -1), and the dot product with the spot's own forward is only about 0.56. The check below
    // therefore passes only if the camera turns to its look-at target.
    spot->transform().setEulerAngles({0, 200, 0});

    rig->SetCutsceneCamera(&spot->transform());
    EXPECT_TRUE(cutscene->gameObject().activeSelf());
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), cutscene);
    // Placed at the spot, turned towards the player's point ahead.
    ExpectNear(cutscene->transform().position(), {4, 2, 6});
    const glm::vec3 toAnchor = glm::normalize(anchor->transform().position() - glm::vec3(4, 2, 6));
    EXPECT_GT(glm::dot(cutscene->transform().forward(), toAnchor), 0.999f);

    rig->SetCutsceneCamera(nullptr);
    EXPECT_FALSE(cutscene->gameObject().activeSelf());
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), orbit);
}

TEST_F(CamRigTest, NoiseGainsAreWrittenAsGiven) {
    Build({.hud = false});
    eng::NoiseStage* noise = rig->noiseShake.get();
    ASSERT_TRUE(noise);
    struct Row {
        float ampli, freq;
    };
    // The zero row comes between two others to show that zeros are written like any value and that
    // later gains still take effect.
    for (Row r : {Row{1.5f, 0.1f}, Row{0, 0}, Row{0.3f, 2}}) {
        rig->CMShake(r.ampli, r.freq);
        EXPECT_FLOAT_EQ(noise->amplitudeGain, r.ampli);
        EXPECT_FLOAT_EQ(noise->frequencyGain, r.freq);
    }
}

using CamShakeTest = CameraTest;

TEST_F(CamShakeTest, ShakesTheLensAndRestsAtTheBasePosition) {
    Build({.hud = false});
    eng::Transform& lensT = camera->transform();
    const glm::vec3 base = rig->basePos();
    rig->CamShakeHeavy();  // 0.5 s
    float furthest = 0;
    // 25 frames are 0.42 s, still inside the shake. The largest offset is kept since a single
    // frame may fall close to the base. The 10 frames after the loop bring the time to 0.58 s,
    // past the end.
    for (int i = 0; i < 25; ++i) {
        Frame();
        furthest = std::max(furthest, glm::distance(lensT.localPosition(), base));
    }
    // The brain writes its own object, not the lens: the shake shows.
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 0.5f + 1e-4f);
    Frames(10);
    ExpectNear(lensT.localPosition(), base, 1e-6f);
    EXPECT_FALSE(eng::TweenSystem::Install(world()).IsTweening(&camera->gameObject()));
}

TEST_F(CamShakeTest, ASecondShakeFinishesTheFirstAtTheBaseFirst) {
    Build({.hud = false});
    eng::Transform& lensT = camera->transform();
    const glm::vec3 base = rig->basePos();
    rig->CamShake(0.5f, 1);
    Frames(5);
    // Makes sure the lens is off its base, or the check after the second shake would prove
    // nothing. If the second shake started from a displaced lens, it could come to rest there.
    ASSERT_GT(glm::distance(lensT.localPosition(), base), 1e-4f);
    rig->CamShake(0.2f, 0.15f);
    ExpectNear(lensT.localPosition(), base, 1e-6f);  // the first ended at once
    Frames(3);
    EXPECT_GT(glm::distance(lensT.localPosition(), base), 1e-5f);
    Frames(12);  // 0.25 s: past the second shake
    ExpectNear(lensT.localPosition(), base, 1e-6f);
}

using CamFovTest = CameraTest;

TEST_F(CamFovTest, DoFovReachesItsValueOverItsDuration) {
    Build({.hud = false});
    eng::Tween t = rig->DoFov(orbit, 80, 0.5f);
    ASSERT_TRUE(t.IsActive());
    // 15 frames are 0.25 s, half the duration. Only the bounds are checked, so the easing is left
    // open; the next 15 frames complete the 0.5 s.
    Frames(15);
    EXPECT_GT(orbit->lens.fieldOfView, 68);
    EXPECT_LT(orbit->lens.fieldOfView, 80);
    Frames(15);
    EXPECT_FLOAT_EQ(orbit->lens.fieldOfView, 80);
    EXPECT_FALSE(t.IsActive());
    // The brain hands the live lens to the engine camera.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
    // A null camera yields an inactive tween handle.
    EXPECT_FALSE(rig->DoFov(nullptr, 80, 1).IsActive());
}

TEST_F(CamFovTest, BoostWidensByTenAndNormalComesBackToTheBase) {
    Build({.hud = false});
    rig->BoostSpeed();
    Frames(49);
    // One 0.1 step a frame at most (a step every 0.01 s, frames of 1/60 s).
    EXPECT_NEAR(rig->rampFieldOfView(), 68 + 5, 0.051f);
    Frames(100);
    // The 149 frames so far exceed the 100 steps that ten degrees need, so this also shows that
    // the ramp stops at 78, give or take one step.
    EXPECT_NEAR(rig->rampFieldOfView(), 78, 0.101f);
    EXPECT_NEAR(camera->fieldOfView, rig->rampFieldOfView(), 1e-4f);

    rig->NormalSpeed();
    Frames(150);
    EXPECT_NEAR(rig->rampFieldOfView(), 68, 0.101f);
    EXPECT_GT(rig->rampFieldOfView(), 68 - 0.101f);
}

TEST_F(CamFovTest, NormalRightAfterBoostStopsTheWidening) {
    Build({.hud = false});
    rig->BoostSpeed();
    Frames(20);
    const float widened = rig->rampFieldOfView();
    rig->NormalSpeed();
    Frame();
    // Were the widening still running, its +0.1 would cancel the narrowing's -0.1 and the value
    // would not fall.
    EXPECT_LT(rig->rampFieldOfView(), widened);
    Frames(60);
    // Twenty frames widened the view by about 2 degrees, so 60 frames are more than enough to
    // return.
    EXPECT_NEAR(rig->rampFieldOfView(), 68, 0.101f);
    EXPECT_GE(rig->rampFieldOfView(), 68 - 0.101f);
}

}  // namespace
