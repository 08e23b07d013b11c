// Waypoint indicators and the screen layer that draws them: what is shown,
// the world beacon that follows, and the markers' pin, arrow and distance.
#include <gtest/gtest.h>

#include "camera/camera.h"
#include "register_game_types.h"
#include "render/mesh_renderer.h"
#include "scene/world.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/text.h"
#include "ui/waypoint_indicator.h"
#include "ui/waypoint_indicator_layer.h"

namespace {

class WaypointTest : public ::testing::Test {
  protected:
    WaypointTest() {
        world.log().setEcho(false);
        RegisterGameTypes(world.types());
    }
    WaypointIndicator* Indicator(const std::string& name, const glm::vec3& at, bool shown = true) {
        eng::Object* o = world.CreateObject(name);
        o->transform().setPosition(at);
        auto* w = o->AddComponent<WaypointIndicator>();
        w->Show(shown);
        return w;
    }
    // Names are kept in the order Shown() gives them, so one comparison checks both who is shown
    // and in which order.
    std::vector<std::string> ShownNames() {
        std::vector<std::string> out;
        for (WaypointIndicator* w : WaypointIndicator::Shown(world))
            out.push_back(w->gameObject().name());
        return out;
    }
    // A 400 x 800 screen: a camera at the origin looking along +Z, the
    // layer's canvas at scale 1, and a marker template with its three parts.
    WaypointIndicatorLayer* Layer() {
        eng::Object* cam = world.CreateObject("Camera");
        cam->setTag("MainCamera");
        // The pixel size equals the canvas's reference resolution, so the edge margin of 20 set
        // below is also 20 screen pixels.
        cam->AddComponent<eng::Camera>()->SetPixelSize(400, 800);
        eng::Object* root = world.CreateObject("Waypoints");
        root->AddComponent<eng::RectTransform>()->Stretch();
        root->AddComponent<eng::Canvas>()->referenceResolution = {400, 800};
        eng::Object* marker = world.CreateObject("Marker", root);
        marker->AddComponent<eng::RectTransform>()->sizeDelta = {60, 60};
        // The part names matter: the layer test looks up Pin, Arrow and Distance by name under
        // each marker.
        for (const char* part : {"Arrow", "Pin"}) {
            eng::Object* p = world.CreateObject(part, marker);
            p->AddComponent<eng::RectTransform>();
            p->AddComponent<eng::Image>();
        }
        eng::Object* label = world.CreateObject("Distance", marker);
        label->AddComponent<eng::RectTransform>();
        label->AddComponent<eng::Text>();
        auto* layer = root->AddComponent<WaypointIndicatorLayer>();
        layer->_markerTemplate = eng::RefOf(marker);
        layer->edgeMargin = 20;
        // The template itself stays inactive, so a marker found active later was switched on by
        // the layer.
        marker->SetActive(false);
        return layer;
    }
    eng::World world;
};

TEST_F(WaypointTest, OnlyEnabledIndicatorsAreShownInTheOrderTheyFirstShowed) {
    WaypointIndicator* a = Indicator("A", {0, 0, 0});
    Indicator("B", {0, 0, 0}, false);
    WaypointIndicator* c = Indicator("C", {0, 0, 0});
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "C"}));
    a->Show(false);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"C"}));
    // A comes back ahead of C although it was shown again later: hiding doesn't give up an
    // indicator's place.
    a->Show(true);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "C"}));
    // Deactivating the object is enough to drop the indicator, without a call to Show(false).
    c->gameObject().SetActive(false);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A"}));
    // Destroy() leaves the removal for later, so the list is read once before the frame and once
    // after it.
    world.Destroy(&a->gameObject());
    EXPECT_TRUE(ShownNames().empty()) << "a destroyed one is gone at once";
    world.Frame(1 / 60.f);
    EXPECT_TRUE(ShownNames().empty());
}

TEST_F(WaypointTest, TheWorldBeaconFollowsTheIndicator) {
    WaypointIndicator* w = Indicator("Console", {0, 0, 0}, false);
    auto* beacon = w->gameObject().AddComponent<eng::MeshRenderer>();
    // The beacon starts disabled, so finding it enabled below is the work of Show(true).
    beacon->setEnabled(false);
    // The cast makes RefOf yield a reference to the base Component, the type worldBeacon is given
    // here, and not to a MeshRenderer.
    w->worldBeacon = eng::RefOf(static_cast<eng::Component*>(beacon));
    w->Show(true);
    EXPECT_TRUE(beacon->enabled());
    w->Show(false);
    EXPECT_FALSE(beacon->enabled());
}

TEST_F(WaypointTest, TheLayerPinsWhatIsInViewAndPointsAtTheRest) {
    WaypointIndicatorLayer* layer = Layer();
    eng::Object* player = world.CreateObject("Player");
    player->setTag("Player");
    // The player stands 2 units ahead of the camera so that the two distances differ: the target
    // at z = 20 is 18 from the player but 20 from the camera.
    player->transform().setPosition({0, 0, 2});
    WaypointIndicator* ahead = Indicator("Ahead", {0, 0, 20});
    WaypointIndicator* behind = Indicator("Behind", {-5, 0, -30});
    // The offset counts in the distance: (-5, 0 + 2, -30) minus the player's (0, 0, 2) is (-5, 2,
    // -32), about 32.45 long, so the label reads 32 m.
    behind->offset = {0, 2, 0};
    // It lies straight ahead, well in view, so only its being hidden can keep it out of the list.
    Indicator("Hidden", {0, 0, 10}, false);
    // The layer fills its list and places its markers during a frame; the same goes for the change
    // made at the end.
    world.Frame(1 / 60.f);

    ASSERT_EQ(layer->shown().size(), 2u);
    const struct {
        WaypointIndicator* w;
        bool onScreen;
        float distance;
    } expected[] = {{ahead, true, 18}, {behind, false, glm::length(glm::vec3(-5, 2, -32))}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].w->gameObject().name());
        const auto& s = layer->shown()[i];
        EXPECT_EQ(s.indicator.get(), expected[i].w);
        EXPECT_EQ(s.onScreen, expected[i].onScreen);
        EXPECT_NEAR(s.distance, expected[i].distance, 1e-3f) << "from the player";
        // Markers are named Marker0, Marker1 and so on, by their index in shown().
        eng::Object* m = layer->gameObject().Find("Marker" + std::to_string(i));
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->activeSelf());
        // A marker shows either its pin or its arrow, depending on onScreen, and not both.
        EXPECT_EQ(m->Find("Pin")->activeSelf(), expected[i].onScreen);
        EXPECT_EQ(m->Find("Arrow")->activeSelf(), !expected[i].onScreen);
        EXPECT_EQ(m->Find("Distance")->GetComponent<eng::Text>()->text,
                  std::to_string(int(std::lround(expected[i].distance))) + " m");
    }
    // The one behind, to the left, rides the left edge.
    const glm::vec2 atScreen =
        layer->gameObject().Find("Marker1")->GetComponent<eng::RectTransform>()->LocalToScreen(
            {0, 0});
    // The marker's own origin, taken to the screen, sits at edgeMargin from the left side.
    EXPECT_NEAR(atScreen.x, 20, 1);

    // Only one indicator is left, so Marker0 serves it. Marker1 isn't removed but switched off,
    // and can still be found by name.
    behind->Show(false);
    world.Frame(1 / 60.f);
    EXPECT_EQ(layer->shown().size(), 1u);
    EXPECT_FALSE(layer->gameObject().Find("Marker1")->activeSelf()) << "an unused marker hides";
}

}  // namespace
