/*
 * A flag set on the first Update makes the switch-off happen once per component.
 */
#include "core/disable_on_first_update.h"

void DisableOnFirstUpdate::Update() {
    if (_hasBeenDisabled) return;
    _hasBeenDisabled = true;
    gameObject().SetActive(false);
}
