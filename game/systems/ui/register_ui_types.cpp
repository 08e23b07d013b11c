#include "ui/register_ui_types.h"

#include "ui/ui_map_completed.h"
#include "ui/waypoint_indicator.h"
#include "ui/waypoint_indicator_layer.h"

void RegisterUiGameTypes(eng::TypeRegistry& types) {
    types.Register<UIMapCompleted>();
    types.Register<WaypointIndicator>();
    types.Register<WaypointIndicatorLayer>();
}
