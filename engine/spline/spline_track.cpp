/*
 * Supplies a curve that matches the component's current fields, children and transform. Queries go
 * through curve(), which compares these inputs with those of the last build and rebuilds only on a
 * difference, so callers need not announce changes.
 */
#include "spline/spline_track.h"

#include "scene/object.h"

namespace eng {

std::vector<glm::vec3> SplineTrack::controlPoints() const {
    if (!points.empty()) return points;
    std::vector<glm::vec3> out;
    const Object& o = gameObject();
    out.reserve(o.childCount());
    // Child positions are relative to this object, the same space as points.
    for (size_t i = 0; i < o.childCount(); ++i)
        out.push_back(o.child(i)->transform().localPosition());
    return out;
}

const SplineCurve& SplineTrack::curve() const {
    std::vector<glm::vec3> pts = controlPoints();
    const glm::mat4& m = transform().localToWorld();
    if (!built_ || pts != builtPoints_ || m != builtMatrix_ || curveType != builtType_ ||
        closed != builtClosed_ || samplesPerSegment != builtSamples_) {
        // pts is passed as a copy because it is moved into builtPoints_ next, for comparison on
        // later calls.
        curve_.Build(pts, curveType, closed, m, samplesPerSegment);
        builtPoints_ = std::move(pts);
        builtMatrix_ = m;
        builtType_ = curveType;
        builtClosed_ = closed;
        builtSamples_ = samplesPerSegment;
        built_ = true;
    }
    return curve_;
}

float SplineTrack::length() const {
    return curve().length();
}
SplineSample SplineTrack::Evaluate(float t) const {
    return curve().Evaluate(t);
}
SplineSample SplineTrack::EvaluateAtDistance(float d) const {
    return curve().EvaluateAtDistance(d);
}
float SplineTrack::ClosestT(const glm::vec3& p) const {
    return curve().ClosestT(p);
}

}  // namespace eng
