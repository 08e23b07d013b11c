// Field form of a serialized dictionary whose values are scene references
// (body place -> bone, stage number -> boss stage). The generic form builds the map as
// soon as the lists are read, before the file's references are resolved, and
// copies the values as they are, so a clone would point at the template's
// objects. This form builds the map after the references resolve and remaps
// every value into the copied tree.
#pragma once

#include "core/engine_serialized_dictionary.h"
#include "scene/ref_fields.h"

namespace eng {
template <class K, class T>
struct FieldTraits<EngineSerializedDictionary<K, Ref<T>>> {
    using D = EngineSerializedDictionary<K, Ref<T>>;
    static void Load(D& d, const json& j, LoadContext& ctx) {
        d.clear();
        d.keyData.clear();
        d.valueData.clear();
        if (j.contains("keyData"))
            FieldTraits<std::vector<K>>::Load(d.keyData, j.at("keyData"), ctx);
        if (j.contains("valueData"))
            FieldTraits<std::vector<Ref<T>>>::Load(d.valueData, j.at("valueData"), ctx);
        // Fixups run in order: this one after those of the values.
        ctx.Defer([&d] { d.OnAfterDeserialize(); });
    }
    static void Copy(const D& s, D& d, CloneContext& ctx) {
        d.clear();
        d.keyData = s.keyData;
        FieldTraits<std::vector<Ref<T>>>::Copy(s.valueData, d.valueData, ctx);
        for (auto& [k, v] : s) FieldTraits<Ref<T>>::Copy(v, d[k], ctx);
    }
    static json Dump(const D& d) {
        D copy = d;
        copy.OnBeforeSerialize();
        return json{{"keyData", FieldTraits<std::vector<K>>::Dump(copy.keyData)},
                    {"valueData", FieldTraits<std::vector<Ref<T>>>::Dump(copy.valueData)}};
    }
};
}  // namespace eng
