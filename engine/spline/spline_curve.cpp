/*
 * Turns control points into a curve that can be sampled by distance travelled. Build stores the
 * points and walks the segments, filling a table of running world-space chord lengths, and must
 * run before queries give more than defaults. Evaluate scales its share to a distance,
 * EvaluateAtDistance wraps it on closed curves, Locate searches the table for the segment and
 * local parameter, and At computes the world position and tangent there. ClosestT goes the other
 * way by probing EvaluateAtDistance.
 */
#include "spline/spline_curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

void SplineCurve::Build(std::vector<glm::vec3> localPoints, SplineType type, bool closed,
                        const glm::mat4& toWorld, int samplesPerSegment) {
    pts_ = std::move(localPoints);
    type_ = type;
    closed_ = closed;
    toWorld_ = toWorld;
    // At least one sample per segment, since the loop below and Locate divide by samples_.
    samples_ = std::clamp(samplesPerSegment, 1, 1024);
    const int n = int(pts_.size());
    if (n < 2) {
        segments_ = 0;
    } else if (type_ == SplineType::Bezier) {
        // Open: 3k + 1 points; closed: 3k, the last segment returning to the first anchor.
        segments_ = closed_ ? n / 3 : (n - 1) / 3;
        // Too few points for one cubic: the stored type becomes Linear so that Segment reads the
        // points the same way. Three open points give (3 - 1) / 3 = 0, hence two straight
        // segments.
        if (segments_ == 0) {
            type_ = SplineType::Linear;
            segments_ = closed_ ? n : n - 1;
        }
    } else {
        segments_ = closed_ ? n : n - 1;
    }

    table_.clear();
    if (segments_ == 0) {
        if (!pts_.empty()) table_.push_back(0);
        return;
    }
    table_.reserve(size_t(segments_) * samples_ + 1);
    table_.push_back(0);
    glm::vec3 prev = At(0, 0).position;
    glm::vec3 pos, deriv;
    // j starts at 1 because a segment's start is the previous one's end. Entry s * samples_ + j is
    // therefore segment s at j / samples_, the layout Locate inverts.
    for (int s = 0; s < segments_; ++s)
        for (int j = 1; j <= samples_; ++j) {
            Segment(s, float(j) / float(samples_), pos, deriv);
            glm::vec3 w = glm::vec3(toWorld_ * glm::vec4(pos, 1));
            table_.push_back(table_.back() + glm::distance(prev, w));
            prev = w;
        }
}

const glm::vec3& SplineCurve::Point(int i) const {
    const int n = int(pts_.size());
    // The second modulo brings negatives into range: -1 with 4 points gives (-1 + 4) % 4 = 3.
    // Needs at least one point.
    if (closed_) return pts_[size_t(((i % n) + n) % n)];
    return pts_[size_t(std::clamp(i, 0, n - 1))];
}

void SplineCurve::Segment(int seg, float u, glm::vec3& pos, glm::vec3& deriv) const {
    if (type_ == SplineType::Bezier) {
        const glm::vec3& a = Point(3 * seg);
        const glm::vec3& b = Point(3 * seg + 1);
        const glm::vec3& c = Point(3 * seg + 2);
        const glm::vec3& d = Point(3 * seg + 3);
        const float v = 1 - u;
        pos = v * v * v * a + 3 * v * v * u * b + 3 * v * u * u * c + u * u * u * d;
        deriv = 3 * v * v * (b - a) + 6 * v * u * (c - b) + 3 * u * u * (d - c);
        return;
    }
    const glm::vec3& p1 = Point(seg);
    const glm::vec3& p2 = Point(seg + 1);
    if (type_ == SplineType::Linear) {
        pos = p1 + (p2 - p1) * u;
        deriv = p2 - p1;
        return;
    }
    // Open ends get a mirrored phantom point, so the curve leaves straight.
    const int n = int(pts_.size());
    const glm::vec3 p0 = closed_ || seg > 0 ? Point(seg - 1) : 2.f * p1 - p2;
    const glm::vec3 p3 = closed_ || seg + 2 < n ? Point(seg + 2) : 2.f * p2 - p1;
    // With the phantom p0 = 2 * p1 - p2, the derivative at u = 0 comes out as p2 - p1.
    const glm::vec3 c1 = -p0 + p2;
    const glm::vec3 c2 = 2.f * p0 - 5.f * p1 + 4.f * p2 - p3;
    const glm::vec3 c3 = -p0 + 3.f * p1 - 3.f * p2 + p3;
    pos = 0.5f * (2.f * p1 + c1 * u + c2 * u * u + c3 * u * u * u);
    deriv = 0.5f * (c1 + 2.f * c2 * u + 3.f * c3 * u * u);
}

void SplineCurve::Locate(float distance, int& seg, float& u) const {
    const float total = length();
    distance = std::clamp(distance, 0.f, total);
    // The last sample at or before `distance`, then linear within the sample.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance);
    size_t k = it == table_.begin() ? 0 : size_t(it - table_.begin()) - 1;
    // At the full length k would be the last entry; stepping back gives f = 1 and, after the cap
    // on seg, the last segment at u = 1. Needs two table entries, so callers rule out segments_ ==
    // 0 first.
    k = std::min(k, table_.size() - 2);
    const float span = table_[k + 1] - table_[k];
    const float f = span > 0 ? (distance - table_[k]) / span : 0.f;
    // With 4 samples per segment, k = 6 and f = 0.5 give 1.625: segment 1 at u = 0.625.
    const float param = (float(k) + f) / float(samples_);
    seg = std::min(int(param), segments_ - 1);
    u = std::clamp(param - float(seg), 0.f, 1.f);
}

SplineSample SplineCurve::At(int seg, float u) const {
    SplineSample s;
    glm::vec3 pos, deriv;
    Segment(seg, u, pos, deriv);
    s.position = glm::vec3(toWorld_ * glm::vec4(pos, 1));
    glm::vec3 t = glm::mat3(toWorld_) * deriv;
    if (glm::dot(t, t) < 1e-12f) {
        // A stalled point (doubled control points): look a little ahead or behind.
        Segment(seg, u < 0.5f ? u + 1e-3f : u - 1e-3f, pos, deriv);
        t = glm::mat3(toWorld_) * deriv;
    }
    // If still stalled, the default tangent stays instead of normalizing a near-zero vector.
    if (glm::dot(t, t) >= 1e-12f) s.tangent = glm::normalize(t);
    return s;
}

SplineSample SplineCurve::EvaluateAtDistance(float distance) const {
    if (segments_ == 0) {
        SplineSample s;
        if (!pts_.empty()) s.position = glm::vec3(toWorld_ * glm::vec4(pts_.front(), 1));
        return s;
    }
    const float total = length();
    // The total check avoids fmod by zero; on a closed length of 10, -1 wraps to 9.
    if (closed_ && total > 0) {
        distance = std::fmod(distance, total);
        if (distance < 0) distance += total;
    }
    int seg;
    float u;
    Locate(distance, seg, u);
    return At(seg, u);
}

SplineSample SplineCurve::Evaluate(float t) const {
    if (closed_) {
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.f, 1.f);
    }
    return EvaluateAtDistance(t * length());
}

float SplineCurve::ClosestT(const glm::vec3& world) const {
    const float total = length();
    if (segments_ == 0 || total <= 0) return 0;
    // Coarse: the nearest table sample; fine: a few halvings around it.
    const size_t count = table_.size();
    float bestD = table_[0];
    float bestErr = glm::distance(EvaluateAtDistance(bestD).position, world);
    for (size_t k = 1; k < count; ++k) {
        float err = glm::distance(EvaluateAtDistance(table_[k]).position, world);
        if (err < bestErr) {
            bestErr = err;
            bestD = table_[k];
        }
    }
    float step = total / float(count);
    // Both candidates are taken from bestD before either is tried. The step starts near the
    // average sample spacing, and only a strict improvement moves bestD.
    for (int i = 0; i < 12; ++i, step *= 0.5f)
        for (float cand : {bestD - step, bestD + step}) {
            if (!closed_) cand = std::clamp(cand, 0.f, total);
            float err = glm::distance(EvaluateAtDistance(cand).position, world);
            if (err < bestErr) {
                bestErr = err;
                bestD = cand;
            }
        }
    float t = bestD / total;
    // Candidates on a closed curve may lie outside 0..total, so wrap the share.
    return closed_ ? t - std::floor(t) : t;
}

}  // namespace eng
