/*
 * Builds a ribbon mesh along the track once in Awake, then scrolls its texture each frame. A track
 * changed later doesn't reshape the strip.
 */
#include "events/escort_spline_visual.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "render/mesh.h"
#include "scene/object.h"

void EscortSplineVisual::Awake() {
    KSBehaviour::Awake();
    _meshRenderer = eng::RefOf(gameObject().GetComponent<eng::MeshRenderer>());
    BuildStrip();
}

void EscortSplineVisual::BuildStrip() {
    eng::MeshRenderer* r = _meshRenderer.get();
    const eng::SplineTrack* track = _track.get();
    if (!r || !track) return;
    const float length = track->length();
    if (length <= 0) return;
    // A length of 10.2 at spacing 0.5 gives 21 steps and so 22 samples; the floor of 0.05 keeps a
    // zero or negative spacing out of the division.
    const int steps = std::max(1, int(std::ceil(length / std::max(0.05f, _sampleSpacing))));
    // The strip is built in this object's space from the track's world points.
    const glm::mat4 toLocal = glm::inverse(transform().localToWorld());
    std::vector<glm::vec3> centre, side;
    for (int i = 0; i <= steps; ++i) {
        const eng::SplineSample s = track->Evaluate(float(i) / float(steps));
        const glm::vec3 p = s.position + glm::vec3(0, _heightOffset, 0);
        glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), s.tangent);
        // A vertical tangent has no sideways direction against up, so the x axis is used and
        // normalize never gets a zero vector.
        across = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec3(1, 0, 0);
        centre.push_back(glm::vec3(toLocal * glm::vec4(p, 1)));
        // Directions use w = 0 to skip the translation that points take with w = 1; normalising
        // removes the object's scale.
        side.push_back(glm::normalize(glm::vec3(toLocal * glm::vec4(across, 0))));
    }
    r->SetMesh(std::make_shared<eng::Mesh>(eng::Mesh::Ribbon(centre, side, _width)));
}

void EscortSplineVisual::Update() {
    if (eng::MeshRenderer* r = _meshRenderer.get())
        r->material.textureOffset.y += _speedTexOffset * world().time().deltaTime;
}
