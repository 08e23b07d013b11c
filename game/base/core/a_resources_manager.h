// AResourcesManager: base of the components that load content by path:
// typed single loads, whole folders by name, numbered sequences, JSON text
// assets, and an unload of unused assets deferred to the next frame.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ks_behaviour.h"
#include "json/records.h"
#include "resources/resources.h"

class AResourcesManager : public KSBehaviour {
    ENG_TYPE(AResourcesManager, KSBehaviour)
  public:
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        if constexpr (std::is_same_v<T, eng::Object>)
            return world().resources().LoadTemplate(path);
        else
            return world().resources().Load<T>(path);
    }

    // Every T in the folder by object name; a later object of the same name replaces an earlier
    // one.
    template <class T>
    std::map<std::string, std::shared_ptr<T>> LoadDictionary(const std::string& path) {
        std::map<std::string, std::shared_ptr<T>> out;
        for (auto& p : world().resources().List(path))
            if (auto r = Load<T>(p)) out[NameOf(*r)] = r;
        DebugLog("[" + path + "] : " + std::to_string(out.size()) + " " + TypeNameOf<T>() +
                 " load !");
        return out;
    }

    // path + startIndex, path + (startIndex + 1), ... until one is missing.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadIterator(const std::string& path, int startIndex) {
        std::vector<std::shared_ptr<T>> out;
        for (int i = startIndex;; ++i) {
            auto r = Load<T>(path + std::to_string(i));
            if (!r) break;
            out.push_back(std::move(r));
        }
        DebugLog("[" + path + "] : " + std::to_string(out.size()) + " " + TypeNameOf<T>() +
                 " load !");
        return out;
    }

    // The text asset `file` parsed as T; nothing (and a log line) when missing.
    template <class T>
    std::optional<T> LoadJson(const std::string& file) {
        auto text = world().resources().LoadText(file);
        if (!text) {
            DebugLog("[JSON]: " + file + " not found !");
            return std::nullopt;
        }
        T out{};
        std::string err;
        if (!eng::FromJson(*text, out, &err)) {
            world().log().Error("[JSON]: " + file + " does not parse: " + err);
            return std::nullopt;
        }
        return out;
    }

    void UnloadUnusedAssets() { _needUnload = true; }
    void Update() override;

    // Logs with the resource-loading category of the kit's configuration only.
    void DebugLog(const std::string& message);
    void DebugCheckNbResources(const std::string&, int) {}

  protected:
    bool _needUnload = false;

  private:
    template <class T>
    static std::string TypeNameOf() {
        if constexpr (std::is_same_v<T, eng::Object>)
            return "GameObject";
        else
            return T::StaticType().name;
    }
    static std::string NameOf(const eng::Object& o) { return o.name(); }
    static std::string NameOf(const eng::Asset& a) { return a.name; }
};
