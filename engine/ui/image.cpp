/*
 * Turns an image's settings into textured quads or one polygon in a UiMesh. Populate looks up the
 * sprite and PopulateWith does the drawing: it fits the aspect first, then either builds a radial
 * fan or cuts the rectangle into pieces and clips them to the filled part. Positions and texture
 * coordinates are cut by the same fractions, so a partial fill reveals the picture without
 * squeezing it.
 */
#include "ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "ui/sprite.h"
#include "ui/ui_system.h"

namespace eng {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

struct Piece {
    glm::vec2 min, max;      // local
    glm::vec2 uvMin, uvMax;  // bottom-up
};

// Shrinks one side to the picture's aspect and centres the result. A square picture in a 200x100
// rectangle becomes 100x100, moved 50 to the right. Sizes that are not positive return the
// rectangle as it is.
UiRect FitAspect(const UiRect& r, glm::vec2 pixelSize) {
    if (pixelSize.x <= 0 || pixelSize.y <= 0 || r.size.x <= 0 || r.size.y <= 0) return r;
    float want = pixelSize.x / pixelSize.y;
    UiRect out = r;
    if (r.size.x / r.size.y > want)
        out.size.x = r.size.y * want;
    else
        out.size.y = r.size.x / want;
    out.min = r.min + (r.size - out.size) * 0.5f;
    return out;
}

// Corner pieces keep the sprite's border at `border` local units; the middle stretches.
void NineSlice(const UiRect& r, const Sprite& s, float border, std::vector<Piece>& out) {
    // Half the shorter side is the limit, or opposite corners would overlap: a border of 24 in a
    // 100x30 rectangle becomes 15.
    float b = std::clamp(border, 0.f, std::min(r.size.x, r.size.y) * 0.5f);
    // The border as a share of the texture span: 16 of 64 pixels takes a quarter of it.
    glm::vec2 ub = (s.uvMax - s.uvMin) * (s.border / s.pixelSize);
    std::array<float, 4> xs = {r.min.x, r.min.x + b, r.max().x - b, r.max().x};
    std::array<float, 4> ys = {r.min.y, r.min.y + b, r.max().y - b, r.max().y};
    std::array<float, 4> us = {s.uvMin.x, s.uvMin.x + ub.x, s.uvMax.x - ub.x, s.uvMax.x};
    std::array<float, 4> vs = {s.uvMin.y, s.uvMin.y + ub.y, s.uvMax.y - ub.y, s.uvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A middle row or column shrinks to nothing when the border reaches half the side;
            // such pieces are left out.
            if (xs[size_t(i + 1)] <= xs[size_t(i)] || ys[size_t(j + 1)] <= ys[size_t(j)]) continue;
            out.push_back({{xs[size_t(i)], ys[size_t(j)]},
                           {xs[size_t(i + 1)], ys[size_t(j + 1)]},
                           {us[size_t(i)], vs[size_t(j)]},
                           {us[size_t(i + 1)], vs[size_t(j + 1)]}});
        }
}

// Cuts a piece to [lo, hi] along `axis`, keeping the texture mapping.
bool ClipPiece(Piece& p, int axis, float lo, float hi) {
    float a = p.min[axis], b = p.max[axis];
    float na = std::max(a, lo), nb = std::min(b, hi);
    if (nb <= na) return false;
    float ua = p.uvMin[axis], ubv = p.uvMax[axis];
    // A piece from 0 to 10 cut to 0..4 keeps the first 40% of its texture span. The early return
    // above ensures b > a, so the division is defined.
    p.uvMin[axis] = ua + (ubv - ua) * (na - a) / (b - a);
    p.uvMax[axis] = ua + (ubv - ua) * (nb - a) / (b - a);
    p.min[axis] = na;
    p.max[axis] = nb;
    return true;
}

glm::vec2 SquareEdgePoint(float angle) {
    glm::vec2 d(std::cos(angle), std::sin(angle));
    // Scales the direction until its larger component is 0.5, which puts the point on the square's
    // edge; 45 degrees lands on the corner (1, 1).
    return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

// The swept part of the unit square, as a fan around its centre.
int RadialPolygon(int origin, float amount, bool clockwise, std::array<glm::vec2, 8>& out) {
    static constexpr float kStart[4] = {-0.25f, 0.f, 0.25f, 0.5f};  // in turns
    float start = kStart[std::clamp(origin, 0, 3)] * kTwoPi;
    float sweep = amount * kTwoPi;
    float sign = clockwise ? -1.f : 1.f;
    int n = 0;
    out[size_t(n++)] = glm::vec2(0.5f);
    out[size_t(n++)] = SquareEdgePoint(start);
    std::array<std::pair<float, glm::vec2>, 4> corners;
    int nc = 0;
    for (int k = 0; k < 4; ++k) {
        float a = (0.125f + 0.25f * float(k)) * kTwoPi;
        // Distance from the start to this corner in the sweep's direction; the two added turns
        // keep fmod's input positive. From the top, clockwise with amount 0.25, the corner at 45
        // degrees lies 45 along and is kept, while the one at 135 lies 315 along and is dropped.
        // The fan is then centre, top middle, top right corner, right middle.
        float t = std::fmod((a - start) * sign + 2 * kTwoPi, kTwoPi);
        if (t > 0 && t < sweep) corners[size_t(nc++)] = {t, SquareEdgePoint(a)};
    }
    // At most four: insertion order by sweep distance.
    for (int a = 1; a < nc; ++a)
        for (int b = a; b > 0 && corners[size_t(b)].first < corners[size_t(b - 1)].first; --b)
            std::swap(corners[size_t(b)], corners[size_t(b - 1)]);
    for (int k = 0; k < nc; ++k) out[size_t(n++)] = corners[size_t(k)].second;
    out[size_t(n++)] = SquareEdgePoint(start + sign * sweep);
    return n;
}

}  // namespace

void Image::Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 modulate) {
    const Sprite* s = nullptr;
    if (UiSystem* ui = mesh.ui())
        s = sprite == "ring" ? ui->sprites().Ring(thickness) : ui->sprites().Get(sprite);
    PopulateWith(mesh, rect, modulate, s);
}

void Image::PopulateWith(UiMesh& mesh, const UiRect& rect, glm::vec4 modulate,
                         const Sprite* s) const {
    glm::vec4 c = color * modulate;
    if (c.a <= 0) return;
    const Texture2D* tex = s ? s->texture : nullptr;
    UiRect r = (preserveAspect && s) ? FitAspect(rect, s->pixelSize) : rect;
    if (r.size.x <= 0 || r.size.y <= 0) return;
    glm::vec2 uv0 = s ? s->uvMin : glm::vec2(0), uv1 = s ? s->uvMax : glm::vec2(1);
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod != FillMethod::None && amount <= 0) return;

    // A full radial fill skips the fan and goes on to the normal path, which also keeps a sprite's
    // border; a partial one stretches the whole sprite over the rectangle.
    if (fillMethod == FillMethod::Radial360 && amount < 1) {
        std::array<glm::vec2, 8> q;
        int n = RadialPolygon(fillOrigin, amount, fillClockwise, q);
        std::array<glm::vec2, 8> pos, uv;
        for (int i = 0; i < n; ++i) {
            pos[size_t(i)] = r.min + q[size_t(i)] * r.size;
            uv[size_t(i)] = uv0 + q[size_t(i)] * (uv1 - uv0);
        }
        mesh.Polygon(pos.data(), uv.data(), n, c, tex);
        return;
    }

    std::vector<Piece> pieces;
    if (s && s->border > 0)
        NineSlice(r, *s, radius, pieces);
    else
        pieces.push_back({r.min, r.max(), uv0, uv1});

    if (amount < 1 &&
        (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float lo = r.min[axis], len = r.size[axis];
        // With origin 1, length 200 and amount 0.25, the part from 150 to 200 is kept.
        float a = fillOrigin == 1 ? lo + len * (1 - amount) : lo;
        float b = fillOrigin == 1 ? lo + len : lo + len * amount;
        std::erase_if(pieces, [&](Piece& p) { return !ClipPiece(p, axis, a, b); });
    }
    for (auto& p : pieces) mesh.Quad(p.min, p.max, p.uvMin, p.uvMax, c, tex);
}

}  // namespace eng
