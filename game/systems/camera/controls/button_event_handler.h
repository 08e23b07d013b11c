// ButtonEventHandler: turns a press and a release on a button into two
// events, for the buttons that act while held (the fire buttons). The
// pointer, the keyboard, the gamepad and scripts may hold the same button at
// once: the events mark the first hold and the last release, so letting go
// of one source while another still holds does not end the hold.
#pragma once

#include <cstdint>

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "ui/button.h"
#include "ui/pointer_events.h"

enum class PressSource : std::uint8_t { Pointer = 1, Keyboard = 2, Gamepad = 4, Script = 8 };

class ButtonEventHandler : public KSBehaviour, public eng::IPointerHandler {
    ENG_TYPE(ButtonEventHandler, KSBehaviour)
  public:
    // Raised whatever the button's interactable state.
    eng::Event<> onPointerDown;
    eng::Event<> onPointerUp;
    // The button on the same object, looked up on wake.
    eng::Ref<eng::Button> btn;

    void Press(PressSource source);
    void Release(PressSource source);
    bool held() const { return sources_ != 0; }
    bool heldBy(PressSource source) const { return (sources_ & std::uint8_t(source)) != 0; }

    void Awake() override;
    // Being hidden or switched off counts as a release, so no hold outlives the button.
    void OnDisable() override;
    void OnPointerDown(const eng::PointerEventData&) override { Press(PressSource::Pointer); }
    void OnPointerUp(const eng::PointerEventData&) override { Release(PressSource::Pointer); }

  private:
    std::uint8_t sources_ = 0;
};
