// KSTransformExtensions: resets and single-axis edits of a transform, used when
// a piece is parented onto a bone and must sit exactly in place.
#pragma once

#include "scene/transform.h"

namespace KSTransformExtensions {

// Local position zero, local rotation identity, local scale one.
eng::Transform& ResetLocalTransform(eng::Transform& t);
// World position zero, world rotation identity, local scale one.
void ResetWorldTransform(eng::Transform& t);

// Replace one component of the local position.
void SetLocalX(eng::Transform& t, float x);
void SetLocalY(eng::Transform& t, float y);
void SetLocalZ(eng::Transform& t, float z);

}  // namespace KSTransformExtensions
