// The Camera component: which one is main, and its screen size.
#include <gtest/gtest.h>

#include <memory>

#include "camera/camera.h"
#include "platform/input.h"
#include "scene/object.h"
#include "scene/world.h"

using namespace eng;

// Exercises how a world picks its main camera and where a camera's pixel size comes from. The
// choice is asked for again after each change to the same two cameras: the tagged one wins while
// enabled, then the plain one steps in, and once its object is inactive the answer is null.
TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
    World w;
    w.log().setEcho(false);
    EXPECT_EQ(Camera::main(w), nullptr);
    Camera* plain = w.CreateObject("plain")->AddComponent<Camera>();
    Object* mainObj = w.CreateObject("main");
    mainObj->setTag("MainCamera");
    Camera* tagged = mainObj->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(Camera::main(w), plain);
    plain->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(w), nullptr);
}

TEST(Camera, ScreenSizeFollowsInputUnlessSet) {
    World w;
    w.log().setEcho(false);
    Camera* cam = w.CreateObject("cam")->AddComponent<Camera>();
    EXPECT_GT(cam->pixelWidth(), 0);  // the input's default, even without the service
    auto& in = w.Add<Input>(std::make_shared<Input>());
    in.screenWidth = 640;
    in.screenHeight = 320;
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    cam->SetPixelSize(100, 400);
    EXPECT_EQ(cam->pixelHeight(), 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.25f);
    // Zero by zero drops the camera's own size, so the width is the input's 640 again.
    cam->SetPixelSize(0, 0);
    EXPECT_EQ(cam->pixelWidth(), 640);
    // The conversions use the object's pose.
    cam->transform().setPosition({0, 0, -10});
    // Unrotated, the camera looks along +Z, so the origin is dead centre and 10 deep.
    glm::vec3 vp = cam->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.z, 10, 1e-5f);
}
