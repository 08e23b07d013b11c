// SO_EntityNames: the display name of each kind of entity, loaded once from
// the resource "SO_EntityNames"; quest kill objectives name their target with it.
#pragma once

#include <memory>
#include <string>

#include "combat/e_entity_id.h"
#include "core/engine_serialized_dictionary.h"
#include "resources/asset.h"

namespace eng {
class World;
}

class SO_EntityNames : public eng::Asset {
    ENG_TYPE(SO_EntityNames, eng::Asset)
  public:
    // In content: {"keyData": [1, ...], "valueData": ["Soldier", ...]}.
    EngineSerializedDictionary<EEntityID, std::string> names;

    // The name of `id`, or its enumerator name when the asset has none.
    std::string NameOf(EEntityID id) const;

    // The loaded asset; loaded on first use and never cleared.
    static std::shared_ptr<SO_EntityNames> GetInstance(eng::World& world);

    static void Reflect(eng::Fields<SO_EntityNames>& f) { f("names", &SO_EntityNames::names); }
};
