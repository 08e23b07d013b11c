// NavMeshSurface: sits on a map's root. It builds the World's navigation mesh
// from the static geometry under its object when it starts (or on Rebuild)
// and clears that mesh when it is switched off or destroyed.
#pragma once

#include "nav/nav_settings.h"
#include "scene/component.h"

namespace eng {

class NavMeshSurface : public Component {
    ENG_TYPE(NavMeshSurface, Component)
  public:
    NavBuildSettings settings;
    bool buildOnStart = true;

    // Builds now from the current geometry; the result becomes the World's mesh.
    bool Rebuild();
    // The World's mesh is the one this surface built.
    bool isCurrent() const;

    // Before the agents of the map, so that they find the mesh in their Start.
    int executionOrder() const override { return -100; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<NavMeshSurface>& f) {
        f("settings", &NavMeshSurface::settings)("buildOnStart", &NavMeshSurface::buildOnStart);
    }
};

}  // namespace eng
