// FrameContext: what every pass of one rendered frame shares: the view, the
// viewport, the look settings and the counters.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/render_settings.h"

namespace eng {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;  // mesh renderers drawn (after culling)
    int particles = 0;
    int shadowDrawCalls = 0;  // into the sun's shadow map, apart from drawCalls
};

// The lights the shaders get: the first enabled directional light and the
// point lights nearest the camera.
struct SceneLights {
    static constexpr int kMaxPoints = 8;
    glm::vec3 sunDirection{0, -1, 0};  // the way the light travels
    glm::vec3 sunColor{0};             // colour times intensity; 0 without one
    int pointCount = 0;
    glm::vec4 pointPosition[kMaxPoints];  // xyz, w = range
    glm::vec3 pointColor[kMaxPoints];
};

// The sun's shadow map of the frame; texture 0 when there is none.
struct ShadowInfo {
    unsigned texture = 0;
    glm::mat4 matrix{1};  // world to the map's clip space
    float texel = 0;      // world size of one map texel
};

struct FrameContext {
    glm::mat4 view{1}, projection{1}, viewProj{1};
    glm::vec3 eye{0};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // camera axes in the world
    int width = 1, height = 1;
    // The view mirrors the world (a right-handed camera on this left-handed world).
    bool mirrored = false;
    RenderSettings settings;
    SceneLights lights;
    ShadowInfo shadow;
    float time = 0;  // game time of the frame
    RenderStats* stats = nullptr;
};

}  // namespace eng
