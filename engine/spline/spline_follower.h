// SplineFollower: moves its object along a SplineTrack at `speed` world
// units per second (negative: backwards), every frame while `follow` is on.
// At the end it either wraps round (`loop`) or stops there; `onEnd` fires
// each time the end is reached (once per arrival when stopping, once per lap
// when looping). Optionally turns the object along the track.
#pragma once

#include "events/event.h"
#include "scene/component.h"
#include "scene/ref_fields.h"
#include "spline/spline_track.h"

namespace eng {

class SplineFollower : public Component {
    ENG_TYPE(SplineFollower, Component)
  public:
    Ref<SplineTrack> track;
    float speed = 1;
    bool follow = true;
    bool loop = false;
    bool orientToTangent = true;

    Event<> onEnd;

    // Share of the track's length, 0..1. Setting it places the object at once.
    float position() const { return t_; }
    void setPosition(float t);
    // World units from the start.
    float distance() const;
    void setDistance(float d);
    // Stopped at an end (not looping).
    bool atEnd() const { return ended_; }

    // Puts the object on the track at the current position.
    void Place();

    void Start() override;
    void Update() override;

    static void Reflect(Fields<SplineFollower>& f) {
        f("track", &SplineFollower::track)("speed", &SplineFollower::speed)(
            "follow", &SplineFollower::follow)("loop", &SplineFollower::loop)(
            "orientToTangent", &SplineFollower::orientToTangent)("position", &SplineFollower::t_);
    }

  private:
    float t_ = 0;
    bool ended_ = false;
};

}  // namespace eng
