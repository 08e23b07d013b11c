/*
 * Keeps one process-wide callback in a function-local static, created on first use; notifying
 * while it is empty does nothing.
 */
#include "store/persist_hook.h"

#include <utility>

namespace eng {
namespace {
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void SetPersistHook(std::function<void()> hook) {
    Hook() = std::move(hook);
}

void NotifyPersisted() {
    if (Hook()) Hook()();
}

}  // namespace eng
