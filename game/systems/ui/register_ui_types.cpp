#include "ui/register_ui_types.h"

#include "ui/ui_map_completed.h"

void RegisterUiGameTypes(eng::TypeRegistry& types) {
    types.Register<UIMapCompleted>();
}
