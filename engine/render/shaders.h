// GLSL sources of the renderer. The bodies are GLSL ES 3.00 as well as GLSL
// 3.30: only the header (ShaderHeader) differs between a phone and a desktop.
#pragma once

#include <string>

namespace eng::shaders {

// "#version 330 core" on desktop; "#version 300 es" with precisions on GLES.
std::string Header(bool es);

// FogFactor(distance) and the fog uniforms, put before the fragment bodies that use it.
extern const char* const kFog;
// Lit and unlit meshes, one instance per renderer (model matrix, colour,
// emission + unlit flag as instance attributes 4..9).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Depth only, for the sun's shadow map (instance model matrix at 4..7).
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky gradient from a full-screen triangle.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing particle discs and trail ribbons.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
// Outline hulls pushed out along smooth normals by a width in pixels.
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
// The 2D overlay in screen pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace eng::shaders
