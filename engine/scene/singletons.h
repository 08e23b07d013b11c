// Singletons: the scene-wide "one of each" slots of a world. One rule for
// every kind: the first live instance keeps the slot; a later one is logged
// and turned away. Slots hold weak handles, so a slot whose instance was
// destroyed reads as empty and the next instance to claim it gets it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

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
        return Claim(Kind::StaticType().name, RefOf(instance));
    }
    // The live instance of `Kind`, or nothing.
    template <class Kind>
    Kind* Get() const {
        return Get<Kind>(Kind::StaticType().name);
    }

    // The same slots by the kind's type name, for code that only sees a
    // declaration of `Kind` (a floor below the one that defines it). The
    // name must be the one `Kind` is registered under.
    template <class Kind>
    bool Claim(std::string_view kind, const Ref<Kind>& instance) {
        return ClaimSlot(kind, std::shared_ptr<void>(instance.lock()));
    }
    template <class Kind>
    Kind* Get(std::string_view kind) const {
        return static_cast<Kind*>(GetSlot(kind));
    }

  private:
    bool ClaimSlot(std::string_view kind, const std::shared_ptr<void>& instance);
    void* GetSlot(std::string_view kind) const;

    Log& log_;
    // Few kinds: an ordered map looks names up without building strings.
    std::map<std::string, std::weak_ptr<void>, std::less<>> slots_;
};

}  // namespace eng
