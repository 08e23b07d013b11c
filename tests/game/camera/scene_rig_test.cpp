// The camera rig of the game scene as shipped: loaded headless through the
// game runner, it is wired, live, and frames the player from behind and above.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <glm/geometric.hpp>

#include "camera/cam.h"
#include "camera/camera_brain.h"
#include "camera/framing_follower.h"
#include "player/player_tps.h"
#include "runner.h"
#include "scene/world.h"
#include "support/temp_folder.h"

namespace {

class SceneRigTest : public ::testing::Test {
  protected:
    SceneRigTest() {
        Options o;
        o.headless = true;
        o.dataDir = dataDir_.path().string();
        runner_ = std::make_unique<GameRunner>(o);
    }
    ~SceneRigTest() override { runner_.reset(); }

    test_support::TempFolder dataDir_{"cam"};
    std::unique_ptr<GameRunner> runner_;
};

TEST_F(SceneRigTest, FramesThePlayerFromBehindAndAbove) {
    std::string error;
    ASSERT_TRUE(runner_->Start(&error)) << error;
    for (int i = 0; i < 120; ++i) runner_->Step(1.f / 60.f);
    eng::World& w = runner_->world();

    CamTPS* rig = KSBehaviour::cam(w);
    ASSERT_TRUE(rig);
    ASSERT_TRUE(rig->ksCamera && rig->playerVCam && rig->playerCameraScript && rig->lockVCam &&
                rig->cutsceneVCam && rig->noiseShake);
    eng::Camera* camera = rig->ksCamera.get();
    EXPECT_EQ(eng::Camera::main(w), camera);
    // The lens sits under the brain's object, so shakes are not undone.
    auto* brain = camera->gameObject().GetComponentInParent<eng::CameraBrain>();
    ASSERT_TRUE(brain);
    EXPECT_NE(&brain->gameObject(), &camera->gameObject());
    EXPECT_EQ(brain->activeVirtualCamera(), rig->playerVCam.get());
    EXPECT_FALSE(rig->lockVCam->isActiveAndEnabled());
    EXPECT_FALSE(rig->cutsceneVCam->isActiveAndEnabled());

    PlayerTPS* player = KSBehaviour::player(w);
    ASSERT_TRUE(player);
    EXPECT_EQ(rig->playerVCam->follow.get(), &player->gameObject());
    EXPECT_EQ(player->gameObject().name(), "Player");

    // A wide vertical view for a tall screen, looking slightly down from
    // behind the player.
    EXPECT_GE(camera->fieldOfView, 65);
    EXPECT_LE(camera->fieldOfView, 70);
    const glm::vec3 eye = camera->transform().position();
    const glm::vec3 body = player->transform().position();
    const glm::vec3 forward = camera->transform().forward();
    EXPECT_LT(glm::dot(eye - body, player->transform().forward()), 0);
    EXPECT_GT(eye.y, body.y + 1);
    EXPECT_LT(forward.y, -0.1f);
    EXPECT_GT(forward.y, -0.5f);
    const float d = glm::distance(eye, body);
    EXPECT_GT(d, 3);
    EXPECT_LT(d, 10);
}

}  // namespace
