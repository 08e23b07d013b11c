// The scene-singleton rule of the control managers: the first to wake fills
// the slot; a later one logs the two-instance warning and leaves it alone.
#pragma once

#include <string>
#include <string_view>

#include "scene/component.h"
#include "scene/ref.h"
#include "scene/world.h"

// True when `self` holds the slot afterwards.
template <class T>
bool ClaimSingletonSlot(eng::Ref<T>& slot, T* self, std::string_view typeName) {
    if (slot && slot.get() != self) {
        self->world().log().Warning("Huh... it seems you have two instance of " +
                                    std::string(typeName) + ".");
        return false;
    }
    slot = eng::RefOf(self);
    return true;
}
