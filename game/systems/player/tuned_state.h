// TunedState: base of the movement states, which are plain objects held by
// their machine component yet keep their tuning values in content like
// components do. A state declares its fields with ENG_TYPE and Reflect; the
// machine lists each state as one field whose content is an object of those
// fields: "state_Default": {"gravity": 40}.
#pragma once

#include <type_traits>

#include "reflect/reflect.h"

class TunedState : public eng::Reflected {
    ENG_TYPE(TunedState, eng::Reflected)
};

namespace eng {
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_base_of_v<TunedState, T>>> {
    static void Load(T& v, const json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("", "a state's tuning is an object of its fields");
        const TypeInfo& t = v.type();
        for (auto& [key, value] : j.items()) {
            const FieldInfo* f = t.Field(key);
            if (!f) ctx.Fail(key, "unknown field of " + t.name);
            f->Load(v, value, ctx);
        }
    }
    static void Copy(const T& src, T& dst, CloneContext& ctx) {
        for (auto& f : src.type().fields) f->Copy(src, dst, ctx);
    }
    static json Dump(const T& v) { return DumpFields(v); }
};
}  // namespace eng
