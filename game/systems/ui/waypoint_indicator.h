// WaypointIndicator: points the player at a thing of the world. While it is
// enabled, the screen's waypoint layer (WaypointIndicatorLayer) draws an
// arrow on the screen's edge towards it when it is out of view, and a marker
// over it when it is in view, each with the distance. The console, the
// barracks and the boss parts switch theirs on and off.
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"

class WaypointIndicator : public KSBehaviour {
    ENG_TYPE(WaypointIndicator, KSBehaviour)
  public:
    // What it points at (its own object when none), and how far above it.
    eng::Ref<eng::Object> _anchor;
    glm::vec3 offset{0, 0, 0};
    glm::vec4 color{1, 0.85f, 0.2f, 1};
    bool showDistance = true;
    // A thing of the world shown with it (the console's beacon); may be none.
    eng::Ref<eng::Component> worldBeacon;

    bool IsShown() const { return isActiveAndEnabled(); }
    void Show(bool shown) { setEnabled(shown); }
    glm::vec3 TargetPoint() const;

    // The indicators of `world` that are shown, in the order they were first shown.
    static std::vector<WaypointIndicator*> Shown(eng::World& world);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(eng::Fields<WaypointIndicator>& f) {
        f("_anchor", &WaypointIndicator::_anchor)("offset", &WaypointIndicator::offset)(
            "color", &WaypointIndicator::color)("showDistance", &WaypointIndicator::showDistance)(
            "worldBeacon", &WaypointIndicator::worldBeacon);
    }

  private:
    void SetBeacon(bool on);
};
