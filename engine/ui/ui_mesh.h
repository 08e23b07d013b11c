// UiMesh: what a widget draws into. Positions are in the widget's local space
// (reference pixels) and are mapped to screen pixels; texture coordinates run
// bottom-up (v = 0 at the image's bottom row), like the positions.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/draw2d.h"

namespace eng {

class UiSystem;

class UiMesh {
  public:
    UiMesh(DrawList2D& out, const glm::mat3& localToScreen, UiSystem* ui = nullptr)
        : out_(out), m_(localToScreen), ui_(ui) {}

    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
              const Texture2D* tex);
    // A polygon that is star-shaped around its first vertex (drawn as a fan).
    void Polygon(const glm::vec2* pos, const glm::vec2* uv, int count, glm::vec4 color,
                 const Texture2D* tex);

    glm::vec2 ToScreen(glm::vec2 local) const { return glm::vec2(m_ * glm::vec3(local, 1)); }
    // Screen pixels per local unit (the larger axis scale).
    float pixelScale() const;
    UiSystem* ui() const { return ui_; }
    DrawList2D& out() { return out_; }

  private:
    DrawList2D& out_;
    glm::mat3 m_;
    UiSystem* ui_;
};

}  // namespace eng
