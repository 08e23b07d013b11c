// Resources: load content/ by path, cache what is loaded, unload what nothing
// uses. A path has no extension: "Maps/Map0" is content/Maps/Map0.json.
//
// A content file is one JSON object, either
//   a template (object tree):
//     {"name": "...", "tag": "...", "layer": "Default", "active": true,
//      "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z],
//      "components": [{"type": "Map", "fields": {...}}, ...],
//      "children": [ ...objects... ]}
//     "layer" is a layer name (scene/layer_names.h) or, in older content, its number.
//     A child may instead be {"template": "Enemies/Troop", ...} which copies that
//     template and applies the name, transform, "active" and component fields
//     given next to it (components matched by type).
//   or a data asset:
//     {"asset": "SO_Skill", "fields": {...}}
// Fields that hold references take "path/in/this/file" (an object),
// {"object": "path", "component": "Type"}, or {"resource": "Skills/Laser"}.
// A mistake is a ContentError naming the file, the object path and the field.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "resources/asset.h"
#include "scene/object.h"

namespace eng {

class World;

class Resources {
  public:
    Resources(World& world, std::filesystem::path contentDir);

    const std::filesystem::path& contentDir() const { return dir_; }
    bool Exists(std::string_view path) const;

    // A data asset (null when missing or of another type). Throws ContentError on malformed
    // content.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadResource(path));
    }
    // A template object tree, off-scene (null when missing).
    std::shared_ptr<Object> LoadTemplate(std::string_view path);
    // Either kind, as stored in the cache.
    std::shared_ptr<Shared> LoadResource(std::string_view path);
    // Text of content/<path>.txt or .json (nullopt when missing).
    std::optional<std::string> LoadText(std::string_view path);

    // Every resource directly in `folder` (sorted by name) that is a T.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : List(folder))
            if (auto t = Load<T>(p)) out.push_back(std::move(t));
        return out;
    }
    std::vector<std::shared_ptr<Object>> LoadAllTemplates(std::string_view folder);
    // Resource paths directly in `folder`, sorted.
    std::vector<std::string> List(std::string_view folder) const;

    // Drops cached resources that nothing else holds. Returns how many.
    size_t UnloadUnusedAssets();
    size_t cachedCount() const { return cache_.size(); }
    size_t unloadCount() const { return unloads_; }

    // A template or asset from the text of a content file: what loading a
    // file does once it is read. Throws ContentError naming `file`.
    std::shared_ptr<Shared> ParseText(std::string_view text, const std::string& file,
                                      const std::string& name);
    // Parse a template or asset from JSON text (tests, tools). `file` names it in errors.
    std::shared_ptr<Shared> Parse(const nlohmann::json& root, const std::string& file,
                                  const std::string& name);

  private:
    World& world_;
    std::filesystem::path dir_;
    std::unordered_map<std::string, std::shared_ptr<Shared>> cache_;
    std::vector<std::string> loading_;
    size_t unloads_ = 0;
};

}  // namespace eng
