/*
 * Keeps a list per world of the waypoint indicators that have been enabled, so that a reader can
 * ask for those now shown without searching the scene. Enabling adds an indicator once and turns
 * its beacon on; disabling only turns the beacon off. Shown filters the list at the time of the
 * call.
 */
#include "ui/waypoint_indicator.h"

#include <algorithm>
#include <memory>

namespace {
// The world's indicators that were ever shown; the layer reads the live ones.
struct WaypointRegistry {
    std::vector<eng::Ref<WaypointIndicator>> all;
};

// Creates the world's registry on first use. Shown reads it directly instead, so merely asking
// adds nothing to the world.
WaypointRegistry& Registry(eng::World& world) {
    if (WaypointRegistry* r = world.Get<WaypointRegistry>()) return *r;
    return world.Add(std::make_shared<WaypointRegistry>());
}
}  // namespace

glm::vec3 WaypointIndicator::TargetPoint() const {
    const eng::Object* a = _anchor.get();
    // The offset is added along the world's axes and does not turn with the anchor.
    return (a ? a->transform().position() : transform().position()) + offset;
}

std::vector<WaypointIndicator*> WaypointIndicator::Shown(eng::World& world) {
    std::vector<WaypointIndicator*> out;
    WaypointRegistry* r = world.Get<WaypointRegistry>();
    if (!r) return out;
    // Removing dead references first is what lets the loop below use each pointer without a null
    // check. The order of the rest is kept.
    std::erase_if(r->all, [](const auto& ref) { return !ref; });
    for (auto& ref : r->all)
        if (WaypointIndicator* w = ref.get(); w->IsShown() && !w->gameObject().destroying())
            out.push_back(w);
    return out;
}

void WaypointIndicator::OnEnable() {
    auto& all = Registry(world()).all;
    // A disabled indicator stays listed, so enabling it again must not add a second entry; it also
    // keeps its old place in the order.
    if (std::none_of(all.begin(), all.end(), [this](const auto& r) { return r.get() == this; }))
        all.push_back(eng::RefOf(this));
    SetBeacon(true);
}

void WaypointIndicator::OnDisable() {
    SetBeacon(false);
}

void WaypointIndicator::SetBeacon(bool on) {
    if (eng::Component* b = worldBeacon.get()) b->setEnabled(on);
}
