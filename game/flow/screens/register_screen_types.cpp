/*
 * Adds the screens, the map slot and the tutorial manager to the given registry; RegisterFlowTypes
 * calls this, so its callers need no second call.
 */
#include "flow/screens/register_screen_types.h"

#include "flow/screens/b_world_slot.h"
#include "flow/screens/ui_map_completed.h"
#include "flow/screens/ui_map_completion_slider.h"
#include "flow/screens/ui_map_selection.h"
#include "flow/tutorial/tutorial_manager.h"

void RegisterFlowScreenTypes(eng::TypeRegistry& types) {
    types.Register<UIMapCompleted>();
    types.Register<UIMapCompletionSlider>();
    types.Register<UIMapSelection>();
    types.Register<BWorldSlot>();
    types.Register<TutorialManager>();
}
