// The procedural clips of the player's body: each gives the pose at a time
// into its clip (`t` seconds of a clip `length` seconds long). Idle, walk
// and run blend by the move speed; jump, fall and landing; the double
// jump's somersault; hover and flight; a shot from either hand over
// whatever the body is doing.
#pragma once

#include "player/body_pose.h"

// What the clips read from the animator besides their own time.
struct BodyClipInput {
    // Smoothed move input length, 0..1 ("SpeedX", "SpeedY").
    float speed = 0;
    bool grounded = true;
    bool flying = false;
    bool hovering = false;
    // 1 for the right hand, -1 for the left ("ShootSide").
    float shootSide = 1;
    // A running clock for the cycles of a pose played under another clip.
    float clock = 0;
};

namespace body_clips {

BodyPose Idle(float t, float length);
// Idle at speed 0, a walk around 0.5, a run at 1.
BodyPose Move(float t, float length, float speed);
BodyPose Jump(float t, float length);
BodyPose Fall(float t, float length);
BodyPose Land(float t, float length);
BodyPose Do360(float t, float length);
BodyPose Hover(float t, float length);
BodyPose Fly(float t, float length);
// The pose the flags ask for, cycling on `in.clock`.
BodyPose Base(const BodyClipInput& in);
// The arm of the shooting side raised at the aim, the rest as Base.
BodyPose Shoot(float t, float length, const BodyClipInput& in);

}  // namespace body_clips
