/*
 * Draws the interface's shapes into RGBA bitmaps that are white throughout, with the shape in the
 * alpha channel. A shape is a yes-or-no test on a point of the unit square, y upwards, mostly
 * built by joining or cutting a few primitives such as boxes, rings and capsules. Raster samples
 * such a test over the pixels and turns the share of hits into alpha. Icons are looked up by name
 * in a table that pairs the name with a raster function made for its test. The vignette skips the
 * tests and computes alpha from a formula.
 */
#include "ui/shape_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Keeps edges off the texture border so bilinear sampling fades them.
constexpr float kMargin = 1.5f / kShapeSize;

bool InCircle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::distance(p, c) <= r;
}

bool InRing(glm::vec2 p, glm::vec2 c, float rIn, float rOut) {
    float d = glm::distance(p, c);
    return d >= rIn && d <= rOut;
}

bool InBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

// A segment with round ends.
bool InCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 ab = b - a;
    // Projects p onto the segment and clamps to its ends, which makes them round. The points a and
    // b must differ, as the squared length is the divisor.
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::distance(p, a + ab * t) <= r;
}

bool InRoundedBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi, float r) {
    // The nearest point of the box shrunk by r; the box must be at least 2r wide and high. For a
    // box 0..1 with r 0.2, the point (0.05, 0.05) is 0.212 from (0.2, 0.2), so it falls outside
    // the corner.
    glm::vec2 q = glm::clamp(p, lo + r, hi - r);
    return glm::distance(p, q) <= r;
}

// Even-odd rule, so concave outlines (star, bolt) work.
template <size_t N>
bool InPolygon(glm::vec2 p, const std::array<glm::vec2, N>& v) {
    bool in = false;
    // j trails i and starts at the last vertex, so the closing edge is tested too.
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        // Counts crossings of a ray going right from p. The strict comparison on both ends gives a
        // vertex level with p to one side only, and it skips horizontal edges, which would divide
        // by zero below.
        if ((v[i].y > p.y) != (v[j].y > p.y)) {
            float x = v[j].x + (p.y - v[j].y) * (v[i].x - v[j].x) / (v[i].y - v[j].y);
            if (p.x < x) in = !in;
        }
    }
    return in;
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return InPolygon(p, std::array<glm::vec2, 3>{a, b, c});
}

bool ArrowUp(glm::vec2 p) {
    // The shaft runs up to 0.52, past the head's base at 0.5, so no seam shows between them.
    return InTriangle(p, {0.5f, 0.92f}, {0.12f, 0.5f}, {0.88f, 0.5f}) ||
           InBox(p, {0.38f, 0.1f}, {0.62f, 0.52f});
}

bool Back(glm::vec2 p) {
    return InTriangle(p, {0.08f, 0.5f}, {0.5f, 0.88f}, {0.5f, 0.12f}) ||
           InBox(p, {0.48f, 0.38f}, {0.9f, 0.62f});
}

bool Lock(glm::vec2 p) {
    bool body = InRoundedBox(p, {0.2f, 0.08f}, {0.8f, 0.56f}, 0.06f);
    // The upper half of a ring plus two legs. The legs' x ranges, 0.25..0.35 and 0.65..0.75,
    // continue the ring's radii of 0.15 and 0.25 around 0.5, and they reach down into the body,
    // whose top is at 0.56.
    bool shackle = (p.y >= 0.62f && InRing(p, {0.5f, 0.62f}, 0.15f, 0.25f)) ||
                   InBox(p, {0.25f, 0.5f}, {0.35f, 0.62f}) ||
                   InBox(p, {0.65f, 0.5f}, {0.75f, 0.62f});
    bool keyhole = InCircle(p, {0.5f, 0.37f}, 0.065f) || InBox(p, {0.47f, 0.18f}, {0.53f, 0.37f});
    return (body && !keyhole) || shackle;
}

bool Star(glm::vec2 p) {
    static const std::array<glm::vec2, 10> v = [] {
        std::array<glm::vec2, 10> out;
        for (int i = 0; i < 10; ++i) {
            // Starts straight up and alternates tips and notches every 36 degrees. The centre sits
            // at 0.47 because the tips reach further above it than below: they span about 0.08 to
            // 0.95.
            float a = kPi / 2 + float(i) * kPi / 5;
            float r = (i % 2 == 0) ? 0.48f : 0.2f;
            out[size_t(i)] = glm::vec2(0.5f, 0.47f) + r * glm::vec2(std::cos(a), std::sin(a));
        }
        return out;
    }();
    return InPolygon(p, v);
}

bool Bolt(glm::vec2 p) {
    static const std::array<glm::vec2, 6> v = {glm::vec2{0.62f, 0.96f}, {0.2f, 0.44f},
                                               {0.46f, 0.44f},          {0.36f, 0.04f},
                                               {0.8f, 0.58f},           {0.54f, 0.58f}};
    return InPolygon(p, v);
}

bool Shield(glm::vec2 p) {
    static const std::array<glm::vec2, 10> v = {
        glm::vec2{0.5f, 0.95f}, {0.86f, 0.82f}, {0.84f, 0.55f}, {0.77f, 0.34f}, {0.65f, 0.17f},
        {0.5f, 0.05f},          {0.35f, 0.17f}, {0.23f, 0.34f}, {0.16f, 0.55f}, {0.14f, 0.82f}};
    return InPolygon(p, v);
}

bool Nut(glm::vec2 p) {
    static const std::array<glm::vec2, 6> v = [] {
        std::array<glm::vec2, 6> out;
        for (int i = 0; i < 6; ++i) {
            // Starting at angle 0 puts corners at left and right and flat sides at top and bottom.
            float a = float(i) * kPi / 3;
            out[size_t(i)] = glm::vec2(0.5f) + 0.47f * glm::vec2(std::cos(a), std::sin(a));
        }
        return out;
    }();
    return InPolygon(p, v) && !InCircle(p, {0.5f, 0.5f}, 0.2f);
}

bool Gear(glm::vec2 p) {
    glm::vec2 d = p - glm::vec2(0.5f);
    float r = glm::length(d);
    if (r < 0.15f) return false;
    // Maps the angle to 0..8, one unit per tooth and gap, with the tooth in the first half. At 10
    // degrees this gives 4.22, a tooth; at 30 degrees 4.67, a gap.
    float turns = (std::atan2(d.y, d.x) + kPi) / (2 * kPi) * 8.f;
    bool tooth = turns - std::floor(turns) < 0.5f;
    return r <= (tooth ? 0.47f : 0.36f);
}

bool Target(glm::vec2 p) {
    glm::vec2 c(0.5f);
    return InRing(p, c, 0.37f, 0.47f) || InRing(p, c, 0.18f, 0.27f) || InCircle(p, c, 0.08f);
}

// An eight-pointed blast around a hot core: an explosive charge.
bool Burst(glm::vec2 p) {
    std::array<glm::vec2, 16> v;
    for (int i = 0; i < 16; ++i) {
        float a = kPi / 2 + float(i) * kPi / 8;
        float r = (i % 2 == 0) ? 0.48f : 0.26f;
        v[size_t(i)] = glm::vec2(0.5f) + r * glm::vec2(std::cos(a), std::sin(a));
    }
    // Cutting out a thin ring leaves the disc inside radius 0.1 as a separate core.
    return InPolygon(p, v) && !InRing(p, {0.5f, 0.5f}, 0.1f, 0.16f);
}

// A nucleus and two crossed orbits.
bool Atom(glm::vec2 p) {
    auto orbit = [&](float turn) {
        glm::vec2 d = p - glm::vec2(0.5f);
        // Turns the point into the ellipse's own axes, where e is 1 on the outline with half axes
        // 0.46 and 0.17. The band from 0.78 to 1 is therefore about 0.10 wide at the long ends and
        // 0.04 at the sides.
        glm::vec2 q(d.x * std::cos(turn) + d.y * std::sin(turn),
                    -d.x * std::sin(turn) + d.y * std::cos(turn));
        float e = std::sqrt((q.x * q.x) / (0.46f * 0.46f) + (q.y * q.y) / (0.17f * 0.17f));
        return e >= 0.78f && e <= 1.0f;
    };
    return InCircle(p, {0.5f, 0.5f}, 0.1f) || orbit(kPi / 4) || orbit(-kPi / 4);
}

// A beam leaving an emitter.
bool Beam(glm::vec2 p) {
    return InCircle(p, {0.2f, 0.5f}, 0.14f) || InBox(p, {0.2f, 0.44f}, {0.92f, 0.56f}) ||
           InCapsule(p, {0.36f, 0.68f}, {0.88f, 0.68f}, 0.025f) ||
           InCapsule(p, {0.36f, 0.32f}, {0.88f, 0.32f}, 0.025f);
}

// A gun on a squat base.
bool Turret(glm::vec2 p) {
    // The disc is cut at 0.3, the base's top edge, so only its upper half shows; the barrel starts
    // inside it and rises at 45 degrees.
    return InRoundedBox(p, {0.16f, 0.1f}, {0.84f, 0.3f}, 0.05f) ||
           (p.y >= 0.3f && InCircle(p, {0.5f, 0.3f}, 0.24f)) ||
           InCapsule(p, {0.5f, 0.42f}, {0.86f, 0.78f}, 0.07f);
}

bool ArrowDown(glm::vec2 p) {
    return ArrowUp({p.x, 1 - p.y});
}

bool Cross(glm::vec2 p) {
    return InCapsule(p, {0.2f, 0.2f}, {0.8f, 0.8f}, 0.09f) ||
           InCapsule(p, {0.2f, 0.8f}, {0.8f, 0.2f}, 0.09f);
}

bool Check(glm::vec2 p) {
    // Both strokes end at (0.42, 0.26), where their round ends form the joint.
    return InCapsule(p, {0.16f, 0.52f}, {0.42f, 0.26f}, 0.08f) ||
           InCapsule(p, {0.42f, 0.26f}, {0.86f, 0.76f}, 0.08f);
}

bool Plus(glm::vec2 p) {
    return InBox(p, {0.4f, 0.12f}, {0.6f, 0.88f}) || InBox(p, {0.12f, 0.4f}, {0.88f, 0.6f});
}

bool Pause(glm::vec2 p) {
    return InBox(p, {0.22f, 0.14f}, {0.42f, 0.86f}) || InBox(p, {0.58f, 0.14f}, {0.78f, 0.86f});
}

// A shot with its streak, for the base attack (the arrows belong to jump and crouch).
bool Comet(glm::vec2 p) {
    return InCircle(p, {0.64f, 0.64f}, 0.21f) ||
           InCapsule(p, {0.16f, 0.16f}, {0.6f, 0.6f}, 0.07f) ||
           InCapsule(p, {0.3f, 0.1f}, {0.62f, 0.42f}, 0.04f) ||
           InCapsule(p, {0.1f, 0.3f}, {0.42f, 0.62f}, 0.04f);
}

// A hand pointing up, its fingertip at the top: a tap hint.
bool Finger(glm::vec2 p) {
    // The tip is at x 0.42, left of the centre, and tops out at 0.945; code that points it at
    // something must allow for that.
    return InCapsule(p, {0.42f, 0.5f}, {0.42f, 0.86f}, 0.085f) ||
           InRoundedBox(p, {0.28f, 0.1f}, {0.78f, 0.52f}, 0.1f) ||
           InCapsule(p, {0.56f, 0.46f}, {0.56f, 0.58f}, 0.075f) ||
           InCapsule(p, {0.7f, 0.42f}, {0.7f, 0.52f}, 0.07f) ||
           InCapsule(p, {0.3f, 0.36f}, {0.16f, 0.5f}, 0.07f);
}

// A body held up by two thrusters: the hover.
bool Hover(glm::vec2 p) {
    return InCircle(p, {0.5f, 0.8f}, 0.11f) ||
           InRoundedBox(p, {0.36f, 0.42f}, {0.64f, 0.66f}, 0.06f) ||
           InTriangle(p, {0.3f, 0.36f}, {0.46f, 0.36f}, {0.38f, 0.1f}) ||
           InTriangle(p, {0.54f, 0.36f}, {0.7f, 0.36f}, {0.62f, 0.1f});
}

bool Rocket(glm::vec2 p) {
    // The nose's base spans 0.37..0.63, the same width as the body, and the fins start at 0.38 and
    // 0.62, just inside its sides, so the parts join.
    return InCapsule(p, {0.5f, 0.3f}, {0.5f, 0.74f}, 0.13f) ||
           InTriangle(p, {0.37f, 0.76f}, {0.63f, 0.76f}, {0.5f, 0.97f}) ||
           InTriangle(p, {0.38f, 0.44f}, {0.38f, 0.18f}, {0.18f, 0.1f}) ||
           InTriangle(p, {0.62f, 0.44f}, {0.62f, 0.18f}, {0.82f, 0.1f});
}

// Three darts side by side, heads up: the triple shot (the plus is healing).
bool Darts(glm::vec2 p) {
    // The heads are 0.22 wide and 0.28 apart, which leaves a gap of 0.06 between neighbours.
    for (float x : {0.22f, 0.5f, 0.78f}) {
        if (InCapsule(p, {x, 0.12f}, {x, 0.6f}, 0.05f) ||
            InTriangle(p, {x - 0.11f, 0.58f}, {x + 0.11f, 0.58f}, {x, 0.9f}))
            return true;
    }
    return false;
}

// A ball with sparks round it: the electric ball (the bolt is the shock wave).
bool SparkBall(glm::vec2 p) {
    constexpr glm::vec2 c{0.5f, 0.5f};
    if (InCircle(p, c, 0.22f)) return true;
    for (int i = 0; i < 6; ++i) {
        // The 0.3 radians tilt the sparks off the horizontal. With their round ends they begin at
        // 0.26 from the centre, clear of the ball's 0.22.
        float a = float(i) * kPi / 3.f + 0.3f;
        glm::vec2 d{std::cos(a), std::sin(a)};
        if (InCapsule(p, c + d * 0.3f, c + d * 0.42f, 0.04f)) return true;
    }
    return false;
}

// Coverage by 4x4 supersampling of `inside`, a test the compiler sees
// through (sixteen samples a pixel: no call per sample).
template <class Test>
ShapeBitmap Raster(int width, int height, const Test& inside) {
    constexpr int kSub = 4;
    ShapeBitmap bm;
    bm.width = width;
    bm.height = height;
    // Only alpha is written later. Colour stays white even where alpha is 0, so filtering between
    // pixels mixes no dark fringe into the edges.
    bm.rgba.assign(size_t(width) * size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of the sub-cells, 0.125, 0.375, 0.625 and 0.875
                    // of a pixel. Row 0 is the top of the picture, hence the flip to y upwards.
                    glm::vec2 p((float(x) + (float(sx) + 0.5f) / kSub) / float(width),
                                1.f - (float(y) + (float(sy) + 0.5f) / kSub) / float(height));
                    if (inside(p)) ++hits;
                }
            // Adding half the divisor rounds to nearest: 8 hits of 16 give 128, and 16 give 255.
            bm.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] =
                std::uint8_t((hits * 255 + kSub * kSub / 2) / (kSub * kSub));
        }
    }
    return bm;
}

// Taking the test as a template argument gives each icon its own function with one shared
// signature, which the table can store, while the test stays visible for inlining.
template <bool (*Inside)(glm::vec2)>
ShapeBitmap IconRaster() {
    return Raster(kShapeSize, kShapeSize, [](glm::vec2 p) { return Inside(p); });
}

struct IconEntry {
    const char* name;
    ShapeBitmap (*raster)();
};

// The size must match the list. Extra entries fail to compile, but missing ones would leave null
// names, which the lookups below must not compare. Names must also be unique, since the first
// match wins.
const std::array<IconEntry, 24>& Icons() {
    static const std::array<IconEntry, 24> icons = {{
        {"arrow_up", IconRaster<ArrowUp>}, {"arrow_down", IconRaster<ArrowDown>},
        {"cross", IconRaster<Cross>},      {"check", IconRaster<Check>},
        {"lock", IconRaster<Lock>},        {"star", IconRaster<Star>},
        {"bolt", IconRaster<Bolt>},        {"shield", IconRaster<Shield>},
        {"target", IconRaster<Target>},    {"nut", IconRaster<Nut>},
        {"plus", IconRaster<Plus>},        {"pause", IconRaster<Pause>},
        {"gear", IconRaster<Gear>},        {"back", IconRaster<Back>},
        {"comet", IconRaster<Comet>},      {"rocket", IconRaster<Rocket>},
        {"finger", IconRaster<Finger>},    {"hover", IconRaster<Hover>},
        {"burst", IconRaster<Burst>},      {"atom", IconRaster<Atom>},
        {"beam", IconRaster<Beam>},        {"turret", IconRaster<Turret>},
        {"darts", IconRaster<Darts>},      {"spark_ball", IconRaster<SparkBall>},
    }};
    return icons;
}

}  // namespace

ShapeBitmap RasterizeShape(int width, int height, const ShapeTest& inside) {
    return Raster(width, height, inside);
}

ShapeBitmap RasterizeCircle() {
    return Raster(kShapeSize, kShapeSize, [](glm::vec2 p) {
        return InCircle(p, {0.5f, 0.5f}, 0.5f - kMargin);
    });
}

ShapeBitmap RasterizeRing(float thickness) {
    float rOut = 0.5f - kMargin;
    // Thickness is a fraction of the outer radius: 0.25 leaves the inner radius at three quarters
    // of it, and 1 fills the disc.
    float rIn = rOut * (1.f - std::clamp(thickness, 0.f, 1.f));
    return Raster(kShapeSize, kShapeSize, [=](glm::vec2 p) {
        return InRing(p, {0.5f, 0.5f}, rIn, rOut);
    });
}

ShapeBitmap RasterizeTriangle() {
    return Raster(kShapeSize, kShapeSize, [](glm::vec2 p) {
        return InTriangle(p, {0.5f, 1 - kMargin}, {kMargin, kMargin}, {1 - kMargin, kMargin});
    });
}

ShapeBitmap RasterizeRoundedRect() {
    // Quarter circles in the corners and a flat strip in the middle, for 9-slicing.
    constexpr float r = float(kRoundedBorder) / kShapeSize;
    return Raster(kShapeSize, kShapeSize, [](glm::vec2 p) {
        // The box starts at kMargin, so a radius of r - kMargin puts the corner centres exactly r
        // from the texture's edge. The curves then end at kRoundedBorder pixels and the strip
        // between them stretches without distortion.
        return InRoundedBox(p, glm::vec2(kMargin), glm::vec2(1 - kMargin), r - kMargin);
    });
}

bool IsIconName(std::string_view name) {
    for (auto& e : Icons())
        if (name == e.name) return true;
    return false;
}

// Draws the icon afresh on each call; an unknown name gives a default bitmap, which IsIconName can
// rule out beforehand.
ShapeBitmap RasterizeIcon(std::string_view name) {
    for (auto& e : Icons())
        if (name == e.name) return e.raster();
    return {};
}

ShapeBitmap RasterizeVignette() {
    ShapeBitmap bm;
    bm.width = bm.height = kShapeSize;
    bm.rgba.assign(size_t(kShapeSize) * kShapeSize * 4, 255);
    for (int y = 0; y < kShapeSize; ++y)
        for (int x = 0; x < kShapeSize; ++x) {
            // Distance to the border in a rounded square, 0 at the middle, 1 at the edge.
            const float u = std::abs((float(x) + 0.5f) / kShapeSize * 2 - 1);
            // No flip is needed here, as the picture is the same upside down.
            const float v = std::abs((float(y) + 0.5f) / kShapeSize * 2 - 1);
            // The fourth power lies between a circle and a square: the middle of a side gives
            // about 1 and a corner about 1.19, which the clamp below brings back to full strength.
            const float d = std::pow(std::pow(u, 4.f) + std::pow(v, 4.f), 0.25f);
            // Clear up to 0.6, then rising with the square for a soft start: a distance of 0.8
            // gives t 0.5 and alpha 64.
            const float t = std::clamp((d - 0.6f) / 0.4f, 0.f, 1.f);
            bm.rgba[(size_t(y) * kShapeSize + size_t(x)) * 4 + 3] =
                std::uint8_t(std::lround(t * t * 255));
        }
    return bm;
}

}  // namespace eng
