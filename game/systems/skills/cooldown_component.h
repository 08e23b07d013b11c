// CooldownComponent: the time a skill waits between two uses, against the
// game clock (scaled seconds). A fresh one counts its last use as time 0.
// In content: {"cooldownTime": 1.5}; the last use is never stored or copied.
#pragma once

#include <algorithm>

#include "reflect/reflect.h"

struct CooldownComponent {
    float cooldownTime = 1;
    float _lastUsedTime = 0;

    CooldownComponent() = default;
    explicit CooldownComponent(float time) : cooldownTime(time) {}

    void MarkAsUsed(float now) { _lastUsedTime = now; }
    bool IsOnCooldown(float now) const { return (now - _lastUsedTime) < cooldownTime; }
    // 0 just after use, 1 once ready.
    float GetCooldownRatio(float now) const {
        if (cooldownTime <= 0) return 1;
        return std::clamp((now - _lastUsedTime) / cooldownTime, 0.f, 1.f);
    }
};

namespace eng {
template <>
struct FieldTraits<CooldownComponent> {
    static void Load(CooldownComponent& v, const json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("", "expected {\"cooldownTime\": seconds}");
        for (auto& [key, value] : j.items())
            if (key != "cooldownTime") ctx.Fail("", "unknown key '" + key + "'");
        if (j.contains("cooldownTime")) v.cooldownTime = j.at("cooldownTime").get<float>();
    }
    static void Copy(const CooldownComponent& src, CooldownComponent& dst, CloneContext&) {
        dst.cooldownTime = src.cooldownTime;
    }
    static json Dump(const CooldownComponent& v) { return json{{"cooldownTime", v.cooldownTime}}; }
};
}  // namespace eng
