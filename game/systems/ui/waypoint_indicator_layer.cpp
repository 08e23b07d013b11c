/*
 * Turns the shown waypoint indicators into markers on the canvas after the frame's updates. Each
 * pass works out every placement first, spreads the edge ones apart, then fills markers from a
 * pool that grows on demand. Markers left over from a busier frame are hidden, not destroyed. The
 * list returned by shown() is rebuilt in the same pass and matches the markers in use.
 */
#include "ui/waypoint_indicator_layer.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "camera/camera.h"
#include "core/game_flow.h"
#include "scene/object.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/text.h"
#include "ui/waypoint_indicator.h"
#include "ui/waypoint_placement.h"

namespace {
eng::Object* ChildNamed(eng::Object& o, std::string_view name) {
    for (auto& c : o.children())
        if (c->name() == name) return c.get();
    return nullptr;
}
}  // namespace

void WaypointIndicatorLayer::Awake() {
    KSBehaviour::Awake();
    if (eng::Object* t = _markerTemplate.get()) t->SetActive(false);
}

// Returns the marker at an index, copying the template until the pool is long enough. Destroyed
// markers are dropped first, so indexes count live objects only. The result is null when a copy is
// needed and there is no template.
eng::Object* WaypointIndicatorLayer::Marker(size_t index) {
    std::erase_if(_markers, [](const auto& r) { return !r; });
    while (_markers.size() <= index) {
        eng::Object* t = _markerTemplate.get();
        if (!t) return nullptr;
        eng::Object* copy = world().Instantiate(*t, &gameObject());
        copy->setName("Marker" + std::to_string(_markers.size()));
        _markers.push_back(eng::RefOf(copy));
    }
    return _markers[index].get();
}

void WaypointIndicatorLayer::HideFrom(size_t index) {
    for (size_t i = index; i < _markers.size(); ++i)
        if (eng::Object* m = _markers[i].get()) m->SetActive(false);
}

glm::vec3 WaypointIndicatorLayer::DistanceOrigin(const glm::vec3& fallback) {
    // The tag search runs only while no live player is held, so a player that was replaced is
    // found again on the next call.
    if (!_player) _player = eng::RefOf(world().FindWithTag("Player"));
    eng::Object* p = _player.get();
    return p ? p->transform().position() : fallback;
}

void WaypointIndicatorLayer::LateUpdate() {
    // Cleared before the early return, so shown() is empty whenever the markers are hidden.
    _shown.clear();
    GameFlow* g = game();
    eng::Camera* camera = eng::Camera::main(world());
    auto* rt = gameObject().GetComponent<eng::RectTransform>();
    // The markers belong to play only (not the home screen or a loss).
    if ((g && g->state() != GameFlow::States::Playing) || !camera || !rt) {
        HideFrom(0);
        return;
    }
    const eng::CameraView view = camera->view();
    // Placement works in screen pixels, so the reference-pixel settings are scaled first: at a
    // factor of 2, a margin of 70 becomes 140.
    const float margin = edgeMargin * rt->scaleFactor();
    const std::vector<WaypointIndicator*> indicators = WaypointIndicator::Shown(world());
    std::vector<WaypointPlacement> places;
    for (WaypointIndicator* w : indicators)
        places.push_back(PlaceWaypoint(view, w->TargetPoint(), margin));
    // Needs the whole list, because each arrow is compared with those placed before it. It keeps
    // the order, so places[i] still belongs to indicators[i].
    SpreadAlongEdges(places, view.pixelSize, margin, markerGap * rt->scaleFactor());
    size_t used = 0;
    for (size_t i = 0; i < indicators.size(); ++i) {
        WaypointIndicator* w = indicators[i];
        const WaypointPlacement& at = places[i];
        // Indexed by used rather than i: an indicator skipped below takes no marker, and the
        // active ones stay packed at the front for HideFrom.
        eng::Object* m = Marker(used);
        if (!m) break;
        glm::vec2 local;
        if (!rt->ScreenToLocal(at.screen, local)) continue;
        m->SetActive(true);
        if (auto* mrt = m->GetComponent<eng::RectTransform>())
            mrt->anchoredPosition = mrt->AnchoredPositionFor(local);
        const glm::vec3 target = w->TargetPoint();
        // With no player in the world, the distance is measured from the camera.
        const float distance = glm::distance(DistanceOrigin(view.position), target);
        if (eng::Object* arrow = ChildNamed(*m, "Arrow")) {
            arrow->SetActive(!at.onScreen);
            // The arrow's picture points up (90 degrees).
            arrow->transform().setLocalRotation(eng::EulerToQuat({0, 0, at.angle - 90}));
            if (auto* img = arrow->GetComponent<eng::Image>()) img->color = w->color;
        }
        if (eng::Object* pin = ChildNamed(*m, "Pin")) {
            pin->SetActive(at.onScreen);
            if (auto* img = pin->GetComponent<eng::Image>()) img->color = w->color;
        }
        if (eng::Object* label = ChildNamed(*m, "Distance")) {
            label->SetActive(w->showDistance);
            if (auto* text = label->GetComponent<eng::Text>())
                text->text = std::to_string(int(std::lround(distance))) + " m";
        }
        _shown.push_back({eng::RefOf(w), at.onScreen, at.screen, at.angle, distance});
        ++used;
    }
    HideFrom(used);
}
