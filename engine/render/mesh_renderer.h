// MeshRenderer: draws a mesh with a material at its object's transform.
// `mesh` names a primitive ("box", "sphere", ...) or a MeshAsset path; see
// MeshLibrary. Switching the component off hides it.
#pragma once

#include <memory>
#include <string>

#include "render/material.h"
#include "render/mesh.h"
#include "scene/component.h"

namespace eng {

class MeshRenderer : public Component {
    ENG_TYPE(MeshRenderer, Component)
  public:
    std::string mesh = "box";
    Material material;

    // A mesh built by code, used instead of `mesh`. Not copied by Instantiate:
    // add it to the MeshLibrary under a name for templates.
    void SetMesh(std::shared_ptr<const Mesh> m) { custom_ = std::move(m); }
    // The mesh to draw (resolved from `mesh` when that changes); null when the
    // name resolves to nothing (logged once per name).
    const std::shared_ptr<const Mesh>& sharedMesh();

    void Awake() override { sharedMesh(); }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<MeshRenderer>& f) {
        f("mesh", &MeshRenderer::mesh);
        f("material", &MeshRenderer::material);
    }

  private:
    std::shared_ptr<const Mesh> custom_, resolved_;
    std::string resolvedName_;
    bool resolvedOnce_ = false;
};

}  // namespace eng
