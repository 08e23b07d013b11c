// SplineTrack: a path in the scene for racers and payloads. Its control
// points are `points` (local to this object) or, when that list is empty,
// the local positions of the child objects in order. t in 0..1 is a share
// of the length. The curve is rebuilt on use when the points, the children
// or the object's transform changed.
#pragma once

#include <vector>

#include "reflect/enum_names.h"
#include "scene/component.h"
#include "spline/spline_curve.h"

namespace eng {

ENG_ENUM_JSON(SplineType, {SplineType::CatmullRom, "CatmullRom"}, {SplineType::Bezier, "Bezier"},
              {SplineType::Linear, "Linear"})

class SplineTrack : public Component {
    ENG_TYPE(SplineTrack, Component)
  public:
    std::vector<glm::vec3> points;
    SplineType curveType = SplineType::CatmullRom;
    bool closed = false;
    int samplesPerSegment = 16;

    // In world units.
    float length() const;
    SplineSample Evaluate(float t) const;
    glm::vec3 EvaluatePosition(float t) const { return Evaluate(t).position; }
    glm::vec3 EvaluateTangent(float t) const { return Evaluate(t).tangent; }
    SplineSample EvaluateAtDistance(float distance) const;
    float ClosestT(const glm::vec3& worldPoint) const;
    // The control points in use (local).
    std::vector<glm::vec3> controlPoints() const;
    const SplineCurve& curve() const;

    static void Reflect(Fields<SplineTrack>& f) {
        f("points", &SplineTrack::points)("curveType", &SplineTrack::curveType)(
            "closed", &SplineTrack::closed)("samplesPerSegment", &SplineTrack::samplesPerSegment);
    }

  private:
    mutable SplineCurve curve_;
    mutable std::vector<glm::vec3> builtPoints_;
    mutable glm::mat4 builtMatrix_{0};
    mutable SplineType builtType_ = SplineType::CatmullRom;
    mutable bool builtClosed_ = false;
    mutable int builtSamples_ = 0;
    mutable bool built_ = false;
};

}  // namespace eng
