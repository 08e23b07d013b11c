// TrailRenderer: a ribbon behind a moving object. While `emitting`, it
// records its object's world position whenever it has moved
// `minVertexDistance`; each point lives `time` seconds. Width and colour run
// from start (at the object) to end (the oldest point). Drawn facing the camera.
#pragma once

#include <deque>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/blend_mode.h"
#include "scene/component.h"

namespace eng {

struct TrailPoint {
    glm::vec3 position;
    float time;  // game time it was recorded
};

class TrailRenderer : public Component {
    ENG_TYPE(TrailRenderer, Component)
  public:
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.5f, endWidth = 0;
    glm::vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    bool emitting = true;
    BlendMode blend = BlendMode::Alpha;

    void Clear() { points_.clear(); }
    // Oldest first.
    const std::deque<TrailPoint>& points() const { return points_; }
    // The object's position at the last record: the newest end of the ribbon.
    glm::vec3 head() const { return head_; }
    float lastRecordTime() const { return now_; }

    // Drops expired points and records the current position (the RenderScene calls it each frame).
    void Record(float now);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<TrailRenderer>& f) {
        f("time", &TrailRenderer::time);
        f("minVertexDistance", &TrailRenderer::minVertexDistance);
        f("startWidth", &TrailRenderer::startWidth);
        f("endWidth", &TrailRenderer::endWidth);
        f("startColor", &TrailRenderer::startColor);
        f("endColor", &TrailRenderer::endColor);
        f("emitting", &TrailRenderer::emitting);
        f("blend", &TrailRenderer::blend);
    }

  private:
    std::deque<TrailPoint> points_;
    glm::vec3 head_{0};
    float now_ = 0;
};

}  // namespace eng
