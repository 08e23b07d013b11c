// HudScriptControls: lets a scenario script work the HUD as a player would.
// The stick and camera drags are played as pointers on the widgets (so they
// take the finger's path through the stick and the swipe area); the buttons
// are pressed through their own events and, like a finger, only while shown.
// On wake it becomes the World's ScriptControls service; once it is gone the
// service falls back to what the runner does without one.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "camera/controls/hud_button.h"
#include "core/ks_behaviour.h"
#include "core/script_controls.h"

class HudScriptControls : public KSBehaviour, public ScriptControls {
    ENG_TYPE(HudScriptControls, KSBehaviour)
  public:
    // Pointer ids of the scripted fingers, away from the mouse (0) and touches.
    static constexpr int kStickPointer = 1001;
    static constexpr int kSwipePointer = 1002;

    void Stick(glm::vec2 direction) override;
    bool Button(std::string_view name, ButtonAction action) override;
    void Drag(glm::vec2 deltaReferencePixels) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    std::optional<glm::vec2> FreeSwipePoint() const;
    bool draggedThisFrame_ = false;
    glm::vec2 swipePos_{0};
    // Bits by HudButton: click buttons held down by the script, and fire
    // buttons clicked by it (held until the end of the frame).
    unsigned heldClicks_ = 0;
    unsigned releaseAtFrameEnd_ = 0;
};
