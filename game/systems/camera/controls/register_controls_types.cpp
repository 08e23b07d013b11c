/*
 * Makes the five control components known to the type registry; each Register call takes the type
 * alone, so a further control needs its include and its own line here.
 */
#include "camera/controls/register_controls_types.h"

#include "camera/controls/button_event_handler.h"
#include "camera/controls/button_manager_tps.h"
#include "camera/controls/hud_script_controls.h"
#include "camera/controls/joystick_manager_tps.h"
#include "camera/controls/swipe_input.h"
#include "reflect/reflect.h"

void RegisterControlsTypes(eng::TypeRegistry& types) {
    types.Register<ButtonEventHandler>();
    types.Register<SwipeInput>();
    types.Register<JoystickManagerTPS>();
    types.Register<ButtonManagerTPS>();
    types.Register<HudScriptControls>();
}
