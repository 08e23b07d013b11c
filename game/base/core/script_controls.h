// ScriptControls: how a scenario script reaches the on-screen controls (the
// move stick, the action buttons, the camera swipe area). The controls layer
// registers one as a World service; without one the runner falls back to the
// input axes.
#pragma once

#include <string_view>

#include <glm/vec2.hpp>

class ScriptControls {
  public:
    enum class ButtonAction { Down, Up, Click };
    virtual ~ScriptControls() = default;
    virtual void Stick(glm::vec2 direction) = 0;
    // False when no button has that name.
    virtual bool Button(std::string_view name, ButtonAction action) = 0;
    virtual void Drag(glm::vec2 deltaReferencePixels) = 0;
};
