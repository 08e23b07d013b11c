/*
 * Forwards a component's lookups to its owning object and handles switching it on and off.
 */
#include "scene/component.h"

#include "scene/object.h"
#include "scene/world.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const std::string& Component::name() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The stamp moves even when no hook runs below, for instance on an inactive object.
    if (object_) ++object_->world().usableStamp_;
    // Outside the scene, inactive or not yet awoken, only the flag changes.
    if (!object_ || !object_->inScene() || !object_->activeInHierarchy() || !awoken_) return;
    if (on)
        object_->world().EnableHook(this);
    else
        object_->world().DisableHook(this, false);
}

}  // namespace eng
