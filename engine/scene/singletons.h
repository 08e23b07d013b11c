// Singletons: the scene-wide "one of each" slots of a world. One rule for
// every kind: the first live instance keeps the slot; a later one is logged
// and turned away. Slots hold weak handles, so a slot whose instance was
// destroyed reads as empty and the next instance to claim it gets it.
#pragma once

#include <string_view>
#include <unordered_map>

#include "scene/component.h"
#include "scene/ref.h"

namespace eng {

class Log;

class Singletons {
  public:
    explicit Singletons(Log& log) : log_(log) {}

    // Puts `instance` into the slot of `Kind`. True when it holds the slot
    // afterwards (it was empty, or already held by `instance`).
    template <class Kind>
    bool Claim(Kind* instance) {
        return Claim(Kind::StaticType(), instance);
    }
    // The live instance of `Kind`, or nothing.
    template <class Kind>
    Kind* Get() const {
        return static_cast<Kind*>(Get(Kind::StaticType()));
    }

    bool Claim(const TypeInfo& kind, Component* instance);
    Component* Get(const TypeInfo& kind) const;

  private:
    Log& log_;
    std::unordered_map<const TypeInfo*, Ref<Component>> slots_;
};

}  // namespace eng
