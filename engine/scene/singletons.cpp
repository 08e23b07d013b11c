#include "scene/singletons.h"

#include <string>

#include "log/log.h"

namespace eng {

bool Singletons::Claim(const TypeInfo& kind, Component* instance) {
    if (!instance) return false;
    Ref<Component>& slot = slots_[&kind];
    if (Component* held = slot.get(); held && held != instance) {
        log_.Warning("Huh... it seems you have two instance of " + kind.name + ".");
        return false;
    }
    slot = RefOf(instance);
    return true;
}

Component* Singletons::Get(const TypeInfo& kind) const {
    auto it = slots_.find(&kind);
    return it == slots_.end() ? nullptr : it->second.get();
}

}  // namespace eng
