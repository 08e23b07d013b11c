#include <nlohmann/json.hpp>

#include "camera/player_camera_controller.h"
#include "combat/hit_flash.h"
#include "combat/player_hit_feedback.h"
#include "scene/object.h"
#include "state_dump.h"

nlohmann::json FeelStateDump(eng::World& world) {
    using nlohmann::json;
    json f = json::object();
    // The camera distance kept this frame (below the orbit's distance while a
    // wall stands between the camera and the player).
    auto* orbit = world.FindObjectOfType<PlayerCameraController>();
    f["cameraDistance"] = orbit ? json(orbit->clearDistance()) : json(nullptr);
    // The red screen edge: its opacity, the low-life warning and its heartbeats and the hits so
    // far.
    auto* hit = world.FindObjectOfType<PlayerHitFeedback>();
    f["edgeAlpha"] = hit ? json(hit->edgeAlpha()) : json(nullptr);
    f["lowLife"] = hit ? json(hit->lowLife()) : json(nullptr);
    f["heartbeats"] = hit ? json(hit->heartbeats()) : json(nullptr);
    f["playerHits"] = hit ? json(hit->hits()) : json(nullptr);
    // Names of the things flashing white from a hit now.
    json flashing = json::array();
    for (HitFlash* h : world.FindObjectsOfType<HitFlash>())
        if (h->flashing()) flashing.push_back(h->gameObject().name());
    f["flashing"] = flashing;
    return f;
}
