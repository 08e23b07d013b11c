// SplineCurve: a curve through control points (Catmull-Rom, cubic Bezier or
// straight segments), open or closed, with an arc-length table so that a
// parameter t in 0..1 is a share of the length, not of the segments. Pure:
// the track component feeds it local points and its local-to-world matrix.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace eng {

enum class SplineType {
    CatmullRom,  // a smooth curve through every point
    Bezier,      // anchor, out-handle, in-handle, anchor ...: through the anchors
    Linear,      // straight segments
};

struct SplineSample {
    glm::vec3 position{0};
    glm::vec3 tangent{0, 0, 1};  // unit length, in the direction of increasing t
};

class SplineCurve {
  public:
    // Rebuilds the curve and its table; lengths are measured after `toWorld`.
    void Build(std::vector<glm::vec3> localPoints, SplineType type, bool closed,
               const glm::mat4& toWorld, int samplesPerSegment = 16);

    int segmentCount() const { return segments_; }
    bool closed() const { return closed_; }
    // In world units.
    float length() const { return table_.empty() ? 0.f : table_.back(); }

    // World position and tangent at share `t` of the length (closed curves
    // wrap, open ones clamp).
    SplineSample Evaluate(float t) const;
    SplineSample EvaluateAtDistance(float distance) const;
    // The t of the point of the curve nearest to `world` (from the table's samples, refined).
    float ClosestT(const glm::vec3& world) const;

  private:
    // Position and derivative in local space on segment `seg` at `u` (0..1).
    void Segment(int seg, float u, glm::vec3& pos, glm::vec3& deriv) const;
    const glm::vec3& Point(int i) const;
    // Segment and local parameter for a distance along the curve.
    void Locate(float distance, int& seg, float& u) const;
    SplineSample At(int seg, float u) const;

    std::vector<glm::vec3> pts_;
    SplineType type_ = SplineType::CatmullRom;
    bool closed_ = false;
    int segments_ = 0;
    int samples_ = 16;
    glm::mat4 toWorld_{1};
    std::vector<float> table_;  // distance at each sample, samples_ per segment
};

}  // namespace eng
