/*
 * Adds the track, and the follower that refers to one, to the caller's registry.
 */
#include "spline/spline_types.h"

#include "spline/spline_follower.h"
#include "spline/spline_track.h"

namespace eng {

void RegisterSplineTypes(TypeRegistry& types) {
    types.Register<SplineTrack>();
    types.Register<SplineFollower>();
}

}  // namespace eng
