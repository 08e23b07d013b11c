// Virtual cameras and the brain: priorities, ties, blends, framing, look-at,
// damping and noise.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "camera/camera.h"
#include "camera/camera_brain.h"
#include "camera/camera_system.h"
#include "camera/virtual_camera.h"
#include "scene/object.h"
#include "scene/world.h"

using namespace eng;

namespace {

// Drives a world in fixed steps and reads the pose and lens that the brain writes to the one real
// camera. The tests build virtual cameras through the fixture, change a priority, target or gain,
// run frames and compare, since the camera follows only when a frame runs. The step is a power of
// two, so four steps are exactly the default blend time of 0.5 s and the halfway checks carry no
// error from summed time.
constexpr float kDt = 0.125f;

void ExpectVecNear(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// The brain sits on the same object as the Camera it drives. The fixed 400 by 200 size keeps
// projections independent of any input service. The pointers refer to objects made by the world,
// so tests do not delete them.
struct VcamTest : ::testing::Test {
    World world;
    Object* camObj = nullptr;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;

    VcamTest() {
        world.log().setEcho(false);
        camObj = world.CreateObject("Main Camera");
        cam = camObj->AddComponent<Camera>();
        cam->SetPixelSize(400, 200);
        brain = camObj->AddComponent<CameraBrain>();
    }
    // The order of calls matters: among equal priorities the camera made last wins.
    VirtualCamera* Vcam(const char* name, int priority, glm::vec3 pos, float fov = 60) {
        Object* o = world.CreateObject(name);
        o->transform().setPosition(pos);
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->lens.fieldOfView = fov;
        return v;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    glm::vec3 camPos() const { return camObj->transform().position(); }
};

}  // namespace

TEST_F(VcamTest, HigherPriorityTakesOverWithABlend) {
    VirtualCamera* a = Vcam("A", 10, {0, 0, 0}, 60);
    VirtualCamera* b = Vcam("B", 5, {10, 0, 0}, 40);
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> switches;
    brain->cameraActivated.AddListener([&](VirtualCamera* to, VirtualCamera* from) {
        switches.push_back({to, from});
    });
    Frames(1);
    ExpectVecNear(camPos(), {0, 0, 0});  // the first camera cuts in
    EXPECT_EQ(brain->activeVirtualCamera(), a);

    b->priority = 20;
    Frames(2);  // 0.25 s of the default 0.5 s ease in-out: halfway
    EXPECT_TRUE(brain->isBlending());
    ExpectVecNear(camPos(), {5, 0, 0});
    EXPECT_NEAR(cam->fieldOfView, 50, 1e-4f);
    // Both ends of a blend count as live while it runs; a drops out once the blend is over.
    EXPECT_TRUE(a->isLive());
    Frames(2);
    EXPECT_FALSE(brain->isBlending());
    ExpectVecNear(camPos(), {10, 0, 0});
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FALSE(a->isLive());
    EXPECT_TRUE(b->isLive());
    // The initial cut to a is reported too, so the takeover is the second entry, with the new
    // camera first and the old one second.
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[1], std::make_pair(b, a));
}

// With equal priorities b wins at first because it was made last. Deactivating it hands over to a,
// and activating it again counts as a new activation. Prioritize then moves a to the front without
// touching its priority.
TEST_F(VcamTest, TiesGoToTheMostRecentlyActivated) {
    brain->defaultBlendTime = 0;  // cuts
    VirtualCamera* a = Vcam("A", 10, {1, 0, 0});
    VirtualCamera* b = Vcam("B", 10, {2, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    b->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    ExpectVecNear(camPos(), {1, 0, 0});
    b->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    a->Prioritize();
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
}

TEST_F(VcamTest, BlendRulesPickTheMostSpecific) {
    // A to B fits both the first rule and the "*" rule, and the one naming both ends wins with 1
    // s. C to B is left with the "*" rule and 2 s. C to D fits no rule and gets the defaults, 0.5
    // s and InOutSine.
    brain->customBlends = {
        {"A", "B", 1, Ease::Linear}, {"*", "B", 2, Ease::Linear}, {"A", "", 3, Ease::Linear}};
    VirtualCamera* a = Vcam("A", 1, {});
    VirtualCamera* b = Vcam("B", 1, {});
    VirtualCamera* c = Vcam("C", 1, {});
    VirtualCamera* d = Vcam("D", 1, {});
    EXPECT_FLOAT_EQ(brain->BlendFor(a, b).time, 1);
    EXPECT_FLOAT_EQ(brain->BlendFor(c, b).time, 2);
    EXPECT_FLOAT_EQ(brain->BlendFor(a, c).time, 3);
    EXPECT_FLOAT_EQ(brain->BlendFor(c, d).time, 0.5f);
    EXPECT_EQ(brain->BlendFor(c, d).ease, Ease::InOutSine);
}

TEST_F(VcamTest, InterruptedBlendStartsFromWhatIsShown) {
    Vcam("A", 10, {0, 0, 0});
    VirtualCamera* b = Vcam("B", 5, {10, 0, 0});
    VirtualCamera* c = Vcam("C", 1, {0, 10, 0});
    Frames(1);
    b->priority = 20;
    Frames(2);
    // Halfway from A to B, so {5, 0, 0}. InOutSine at 0.25 is about 0.146, which puts the next
    // frame near {4.27, 1.46, 0}; a blend starting at B would jump to an x of about 8.5.
    const glm::vec3 shown = camPos();
    c->priority = 30;
    Frames(1);
    // A quarter into the new blend, counted from where the view was (not from B).
    ExpectVecNear(camPos(), glm::mix(shown, glm::vec3(0, 10, 0), Evaluate(Ease::InOutSine, 0.25f)));
    Frames(4);
    ExpectVecNear(camPos(), {0, 10, 0});
}

TEST_F(VcamTest, FramingFollowerPutsTheTargetWhereTheScreenOffsetSays) {
    Object* target = world.CreateObject("target");
    target->transform().setPosition({3, 1, 10});
    VirtualCamera* v = Vcam("follow", 10, {});
    v->follow = RefOf(target);
    auto* body = v->gameObject().AddComponent<FramingFollower>();
    body->cameraDistance = 4;
    v->transform().setEulerAngles({20, 90, 0});  // as a controller would
    Frames(1);
    const glm::vec3 fwd = v->transform().forward();
    // The follower leaves the rotation to others and derives the position from it: the target's
    // position minus 4 along the view direction.
    ExpectVecNear(camPos(), glm::vec3(3, 1, 10) - fwd * 4.f);
    ExpectVecNear(v->transform().position(), camPos());

    body->screenX = 0.75f;
    body->screenY = 0.4f;
    target->transform().setPosition({0, 5, 0});
    Frames(1);
    // The screen offset moves the camera sideways and not in depth, so the target is still 4 away.
    ExpectVecNear(cam->WorldToViewportPoint({0, 5, 0}), {0.75f, 0.4f, 4});
}

TEST_F(VcamTest, LookAtAimsAndFollowWithLookAtFramesFromBehind) {
    Object* spot = world.CreateObject("spot");
    spot->transform().setPosition({10, 0, 10});
    VirtualCamera* v = Vcam("aim", 10, {});
    v->lookAt = RefOf(spot);
    Frames(1);
    // With no follower on the object, look-at turns the camera but leaves its position alone.
    ExpectVecNear(camObj->transform().forward(), glm::normalize(glm::vec3(1, 0, 1)));
    ExpectVecNear(camPos(), {0, 0, 0});

    // Follow the player, look at a point ahead of it: the camera ends behind the player.
    Object* player = world.CreateObject("player");
    player->transform().setPosition({0, 0, 0});
    spot->transform().setPosition({2, 0, 0});
    v->follow = RefOf(player);
    v->gameObject().AddComponent<FramingFollower>()->cameraDistance = 6;
    Frames(1);
    // The line from the player to the spot is +X, so 6 back along it is x -6.
    ExpectVecNear(camPos(), {-6, 0, 0}, 1e-3f);
    ExpectVecNear(camObj->transform().forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(VcamTest, DampingLeavesAHundredthAfterItsTime) {
    Object* target = world.CreateObject("target");
    VirtualCamera* v = Vcam("follow", 10, {});
    v->follow = RefOf(target);
    auto* body = v->gameObject().AddComponent<FramingFollower>();
    body->cameraDistance = 2;
    body->xDamping = 1;
    Frames(1);  // the first frame snaps
    ExpectVecNear(camPos(), {0, 0, -2});
    target->transform().setPosition({10, 0, 0});
    Frames(8);  // 1 s
    // Damping of 1 means 1 % of the gap is left after 1 s: 10 * 0.01 = 0.1 short of 10. Over eight
    // equal frames each keeps 0.01^(1/8), about 0.56, of the gap.
    EXPECT_NEAR(camPos().x, 9.9f, 1e-3f);
    EXPECT_NEAR(camPos().z, -2, 1e-4f);
}

TEST_F(VcamTest, NoiseWobblesOnlyWithGain) {
    VirtualCamera* v = Vcam("shaky", 10, {1, 2, 3});
    auto* noise = v->gameObject().AddComponent<NoiseStage>();
    noise->amplitudeGain = 0;
    noise->frequencyGain = 0;
    const glm::quat rest = v->transform().rotation();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Compared exactly, since noise without gain must add nothing at all, not merely little.
        EXPECT_EQ(camPos(), glm::vec3(1, 2, 3));
        EXPECT_EQ(camObj->transform().rotation(), rest);
    }
    noise->amplitudeGain = 1;
    noise->frequencyGain = 1;
    // The largest offset over ten frames is kept, because a single frame may catch the wobble near
    // zero.
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        moved = std::max(moved, glm::distance(camPos(), glm::vec3(1, 2, 3)));
    }
    EXPECT_GT(moved, 1e-3f);
    EXPECT_LT(moved, 0.5f);
    // The wobble goes to the camera, never into the virtual camera's own pose.
    EXPECT_EQ(v->transform().position(), glm::vec3(1, 2, 3));
}
