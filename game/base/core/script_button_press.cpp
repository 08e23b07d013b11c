/*
 * Turns a script's press into the button's own events, provided the button's object is active in
 * the hierarchy; otherwise it logs one line and fires nothing.
 */
#include "core/script_button_press.h"

#include <string>

#include "scene/object.h"
#include "scene/world.h"
#include "ui/button.h"

bool ScriptButtonOnScreen(eng::World& world, const eng::Component* button, std::string_view name,
                          const ScriptPressLog& log) {
    if (button && button->gameObject().activeInHierarchy()) return true;
    const std::string_view why = button ? log.hiddenAs : "not on screen";
    world.log().Info(std::string(log.tag) + " the " + std::string(name) + " button is " +
                     std::string(why) + ": not pressed");
    return false;
}

void PressScriptButton(eng::World& world, eng::Button* button, std::string_view name,
                       ScriptControls::ButtonAction action, const ScriptPressLog& log) {
    if (!ScriptButtonOnScreen(world, button, name, log)) return;
    using A = ScriptControls::ButtonAction;
    if (action == A::Down) button->onPointerDown.Invoke();
    if (action == A::Up) button->onPointerUp.Invoke();
    // Up and Click both end here, so a "down" line followed by an "up" line yields one click,
    // while Click alone fires no pointer events. IsInteractable is read after onPointerUp has run,
    // so a change made by that handler counts.
    if (action != A::Down && button->IsInteractable()) button->onClick.Invoke();
}

ScriptControls::ButtonAction ScriptButtonAction(std::string_view word) {
    using A = ScriptControls::ButtonAction;
    return word == "down" ? A::Down : word == "up" ? A::Up : A::Click;
}
