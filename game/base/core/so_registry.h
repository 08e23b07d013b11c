// SO_Registry: every data asset that must be found by a string key (quests,
// for one), loaded once from the resource "SO_Registry".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/engine_serialized_dictionary.h"
#include "resources/asset.h"
#include "scene/ref_fields.h"

namespace eng {
class World;
}

// A data asset whose run-time state can be reset (quests).
class ResettableAsset : public eng::Asset {
    ENG_TYPE(ResettableAsset, eng::Asset)
  public:
    virtual void ResetDatas() {}
    // True for an asset with a file of its own in the data folder, named by
    // its FileKey; the registry holds such an asset under this very key.
    virtual bool HasFile() const { return false; }
    virtual std::string FileKey() const { return ""; }
};

class SO_Registry : public eng::Asset {
    ENG_TYPE(SO_Registry, eng::Asset)
  public:
    EngineSerializedDictionary<std::string, std::shared_ptr<eng::Asset>> registry;
    static void Reflect(eng::Fields<SO_Registry>& f) { f("registry", &SO_Registry::registry); }

    // Every asset that keeps a file is listed under its own file key, a
    // valid one (core/file_key.h): a ContentError otherwise. Keys are unique,
    // so no two entries share a file.
    void OnLoaded() override;

    // The loaded asset; loaded on first use and never cleared.
    static std::shared_ptr<SO_Registry> GetInstance(eng::World& world);
};
