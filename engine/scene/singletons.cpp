/*
 * Stores and looks up instances by kind name through untyped weak pointers; the header's templates
 * restore the type.
 */
#include "scene/singletons.h"

#include "log/log.h"

namespace eng {

bool Singletons::ClaimSlot(std::string_view kind, const std::shared_ptr<void>& instance) {
    if (!instance) return false;
    auto it = slots_.find(kind);
    if (it == slots_.end()) it = slots_.emplace(std::string(kind), std::weak_ptr<void>()).first;
    if (std::shared_ptr<void> held = it->second.lock(); held && held.get() != instance.get()) {
        log_.Warning("Huh... it seems you have two instance of " + std::string(kind) + ".");
        return false;
    }
    it->second = instance;
    return true;
}

void* Singletons::GetSlot(std::string_view kind) const {
    auto it = slots_.find(kind);
    // The lock ends with this expression, so the raw pointer is good only while another owner
    // keeps the instance alive.
    return it == slots_.end() ? nullptr : it->second.lock().get();
}

}  // namespace eng
