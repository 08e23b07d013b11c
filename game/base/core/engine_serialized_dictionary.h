// EngineSerializedDictionary: a dictionary stored as two parallel lists
// (keyData, valueData). In content it reads {"keyData": [...], "valueData": [...]};
// pairs past the shorter list are ignored and a repeated key keeps its last value.
#pragma once

#include <map>
#include <vector>

#include "reflect/reflect.h"

template <class K, class V>
class EngineSerializedDictionary : public std::map<K, V> {
  public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    // Before storing: the lists from the dictionary, in its order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (auto& [k, v] : *this) {
            keyData.push_back(k);
            valueData.push_back(v);
        }
    }
    // After loading: the dictionary from the lists.
    void OnAfterDeserialize() {
        this->clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            (*this)[keyData[i]] = valueData[i];
    }
};

namespace eng {
template <class K, class V>
struct FieldTraits<EngineSerializedDictionary<K, V>> {
    using D = EngineSerializedDictionary<K, V>;
    static void Load(D& d, const json& j, LoadContext& ctx) {
        d.keyData.clear();
        d.valueData.clear();
        if (j.contains("keyData"))
            FieldTraits<std::vector<K>>::Load(d.keyData, j.at("keyData"), ctx);
        if (j.contains("valueData"))
            FieldTraits<std::vector<V>>::Load(d.valueData, j.at("valueData"), ctx);
        d.OnAfterDeserialize();
    }
    static void Copy(const D& s, D& d, CloneContext&) { d = s; }
    static json Dump(const D& d) {
        D copy = d;
        copy.OnBeforeSerialize();
        return json{{"keyData", FieldTraits<std::vector<K>>::Dump(copy.keyData)},
                    {"valueData", FieldTraits<std::vector<V>>::Dump(copy.valueData)}};
    }
};
}  // namespace eng
