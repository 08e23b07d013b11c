// WaypointIndicatorLayer: the screen side of the waypoint indicators. Every
// frame of play it puts one marker per shown WaypointIndicator: over the
// target when it is in view (the pin), else on the screen's edge pointing at
// it (the arrow), with the distance from the player in metres. Markers are
// copies of its inactive child template, made as more are needed.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/rect_transform.h"

class WaypointIndicator;

class WaypointIndicatorLayer : public KSBehaviour {
    ENG_TYPE(WaypointIndicatorLayer, KSBehaviour)
  public:
    // The marker copied per indicator: children "Arrow" (an image that points
    // up, turned towards the target), "Pin" and "Distance" (a text).
    eng::Ref<eng::Object> _markerTemplate;
    // Reference pixels between an arrow and the screen's edge.
    float edgeMargin = 70;
    // Reference pixels kept between two arrows on one edge.
    float markerGap = 120;

    struct Shown {
        eng::Ref<WaypointIndicator> indicator;
        bool onScreen = false;
        // Screen pixels from the bottom-left.
        glm::vec2 screen{0};
        // Where the arrow points, degrees counter-clockwise from the screen's +X.
        float angle = 0;
        float distance = 0;
    };
    // What the last frame put on the screen, in marker order.
    const std::vector<Shown>& shown() const { return _shown; }

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(eng::Fields<WaypointIndicatorLayer>& f) {
        f("_markerTemplate", &WaypointIndicatorLayer::_markerTemplate)(
            "edgeMargin", &WaypointIndicatorLayer::edgeMargin)("markerGap",
                                                               &WaypointIndicatorLayer::markerGap);
    }

  private:
    eng::Object* Marker(size_t index);
    void HideFrom(size_t index);
    glm::vec3 DistanceOrigin(const glm::vec3& fallback);

    std::vector<eng::Ref<eng::Object>> _markers;
    std::vector<Shown> _shown;
    eng::Ref<eng::Object> _player;
};
