// RenderSettings: the look of a World's scene: sky, ambient light and fog.
// A service (world.Add); without one the renderer uses these defaults.
#pragma once

#include <glm/vec3.hpp>

#include "reflect/enum_names.h"

namespace eng {

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };
ENG_ENUM_JSON(FogMode, {FogMode::Off, "off"}, {FogMode::Linear, "linear"},
              {FogMode::Exponential, "exponential"},
              {FogMode::ExponentialSquared, "exponentialSquared"})

struct RenderSettings {
    // Sky: a vertical gradient behind everything (or a flat clear colour).
    bool skyGradient = true;
    glm::vec3 clearColor{0.55f, 0.68f, 0.82f};
    glm::vec3 skyTop{0.22f, 0.42f, 0.78f};
    glm::vec3 skyHorizon{0.72f, 0.81f, 0.90f};
    glm::vec3 skyBottom{0.42f, 0.44f, 0.48f};
    // Below the horizon the sky draws endless ground at `groundHeight`, fading
    // into the fog with distance, so a map's own ground has no visible edge.
    bool endlessGround = false;
    glm::vec3 groundColor{0.42f, 0.50f, 0.38f};
    float groundHeight = 0;

    // Ambient light from above, blending to `groundAmbient` for surfaces facing down.
    glm::vec3 ambient{0.50f, 0.54f, 0.62f};
    glm::vec3 groundAmbient{0.32f, 0.30f, 0.28f};

    FogMode fog = FogMode::Linear;
    glm::vec3 fogColor{0.72f, 0.81f, 0.90f};
    float fogStart = 40, fogEnd = 300;  // linear fog, metres from the camera
    float fogDensity = 0.01f;           // exponential fog

    // Sun shadows, over a square this many metres from its centre ahead of the camera.
    bool shadows = true;
    float shadowDistance = 30;
};

}  // namespace eng
