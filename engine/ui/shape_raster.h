// Generated sprites: basic shapes and a small icon set, rasterised once into
// white RGBA pixels whose alpha is the anti-aliased coverage.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

struct ShapeBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row 0 is the top row
    bool empty() const { return rgba.empty(); }
};

// Point-inside test in unit coordinates (x right, y up, both 0..1).
using ShapeTest = std::function<bool(glm::vec2)>;

// Coverage by 4x4 supersampling of `inside` (one call a sample: for tools and tests;
// the built-in shapes and icons use a form the compiler inlines).
ShapeBitmap RasterizeShape(int width, int height, const ShapeTest& inside);

// Texture size of the generated sprites, and the rounded rectangle's corner
// radius in texels (its 9-slice border).
inline constexpr int kShapeSize = 128;
inline constexpr int kRoundedBorder = 63;

ShapeBitmap RasterizeCircle();
// `thickness`: ring width as a fraction of the outer radius.
ShapeBitmap RasterizeRing(float thickness);
ShapeBitmap RasterizeTriangle();  // pointing up
ShapeBitmap RasterizeRoundedRect();

// arrow_up, arrow_down, cross, check, lock, star, bolt, shield, target, nut,
// plus, pause, gear, back, comet, rocket, finger, hover. Empty for any other name.
bool IsIconName(std::string_view name);
ShapeBitmap RasterizeIcon(std::string_view name);

}  // namespace eng
