// A camera rig from a content file: fields, eases by name, references.
#include <gtest/gtest.h>

#include "camera/camera.h"
#include "camera/camera_brain.h"
#include "camera/camera_types.h"
#include "camera/virtual_camera.h"
#include "resources/resources.h"
#include "scene/world.h"

using namespace eng;

// Loads camera rigs from content files and checks that their values reach the components. The
// camera types are registered before the load; the template is then instantiated and a frame is
// run. A second file with a bad ease has to fail with an error that carries the field's name.
TEST(CameraContent, RigLoadsAndRuns) {
    World w(WorldOptions{STORMSUIT_TEST_DATA_DIR "/content", 1, false});
    w.log().setEcho(false);
    RegisterCameraTypes(w.types());
    auto rig = w.resources().LoadTemplate("Rig");
    ASSERT_TRUE(rig);
    Object* scene = w.Instantiate(*rig);
    auto* brain = scene->Find("Main Camera")->GetComponent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(brain->defaultBlendEase, Ease::InOutCubic);
    // An ASSERT, because the next line indexes the first element and must not run on an empty
    // list.
    ASSERT_EQ(brain->customBlends.size(), 1u);
    EXPECT_EQ(brain->customBlends[0].ease, Ease::Linear);
    auto* vcam = scene->Find("Orbit")->GetComponent<VirtualCamera>();
    EXPECT_EQ(vcam->follow.get(), scene->Find("Player"));
    EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 45);

    // The loaded fields can be read straight after Instantiate, but the Camera takes its lens and
    // pose from the virtual camera only when a frame runs.
    w.Frame(0.1f);
    auto* cam = scene->Find("Main Camera")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 500);
    glm::vec3 p = cam->transform().position();
    EXPECT_NEAR(p.z, 1, 1e-4f);  // 4 behind the player, along +Z
}

TEST(CameraContent, UnknownEaseNamesTheField) {
    World w(WorldOptions{STORMSUIT_TEST_DATA_DIR "/content", 1, false});
    w.log().setEcho(false);
    RegisterCameraTypes(w.types());
    try {
        w.resources().LoadTemplate("BadEase");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field, "defaultBlendEase");
        EXPECT_NE(std::string(e.what()).find("InOutSine"), std::string::npos);
    }
}
