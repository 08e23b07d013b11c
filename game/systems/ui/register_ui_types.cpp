/*
 * Registers six interface types with the type registry, one call each; a type added to this group
 * needs its include and its own line here.
 */
#include "ui/register_ui_types.h"

#include "ui/level_label.h"
#include "ui/t_level_complete.h"
#include "ui/tuto_finger_click.h"
#include "ui/ui_slider.h"
#include "ui/waypoint_indicator.h"
#include "ui/waypoint_indicator_layer.h"

void RegisterUiGameTypes(eng::TypeRegistry& types) {
    types.Register<UISlider>();
    types.Register<TLevelComplete>();
    types.Register<TutoFingerClick>();
    types.Register<LevelLabel>();
    types.Register<WaypointIndicator>();
    types.Register<WaypointIndicatorLayer>();
}
