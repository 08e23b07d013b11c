// EscortSplineVisual: the strip drawn along an escort's track, its arrows
// scrolling the way the payload goes. Given a track, it builds the strip
// for the mesh renderer on its object when it wakes.
#pragma once

#include "core/ks_behaviour.h"
#include "render/mesh_renderer.h"
#include "spline/spline_track.h"

class EscortSplineVisual : public KSBehaviour {
    ENG_TYPE(EscortSplineVisual, KSBehaviour)
  public:
    // Texture units a second along v (negative: the arrows run towards +v, the track's end).
    float _speedTexOffset = -5;
    eng::Ref<eng::SplineTrack> _track;
    float _width = 2;
    // Above the track's points, so the strip lies over the ground it follows.
    float _heightOffset = 0.05f;
    float _sampleSpacing = 0.5f;

    void Awake() override;
    void Update() override;

    eng::MeshRenderer* meshRenderer() const { return _meshRenderer.get(); }

    static void Reflect(eng::Fields<EscortSplineVisual>& f) {
        f("_speedTexOffset", &EscortSplineVisual::_speedTexOffset)(
            "_track", &EscortSplineVisual::_track)("_width", &EscortSplineVisual::_width)(
            "_heightOffset", &EscortSplineVisual::_heightOffset)(
            "_sampleSpacing", &EscortSplineVisual::_sampleSpacing);
    }

  private:
    void BuildStrip();

    eng::Ref<eng::MeshRenderer> _meshRenderer;
};
