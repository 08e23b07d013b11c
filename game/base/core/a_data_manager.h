// ADataManager: typed access to the key/value store under prefixed, versioned
// keys (prefix + key + version). Booleans are integers (only 1 reads true);
// objects are compact JSON text. Nothing is cached: every read asks the store.
#pragma once

#include <string>
#include <string_view>

#include "core/ks_behaviour.h"
#include "json/records.h"

namespace eng {
class KeyValueStore;
}

class ADataManager : public KSBehaviour {
    ENG_TYPE(ADataManager, KSBehaviour)
  public:
    ADataManager(std::string prefix = "", int version = 1)
        : _prefix(std::move(prefix)), _version(version) {}

    std::string GetKey(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Erases every key of the whole store when forced; otherwise nothing.
    void DeleteAll(bool forceDeletion);
    void ForceSave();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);

    // Stored JSON that does not parse reads as `defaultJson` parsed, with an
    // error line naming the key; if that fails too, a default-built T.
    template <class T>
    T GetObject(std::string_view key, std::string_view defaultJson = "{}") const {
        std::string text = GetString(key, defaultJson);
        T out{};
        std::string err;
        if (eng::FromJson(text, out, &err)) return out;
        LogBadRecord(key, err);
        T fallback{};
        eng::FromJson(defaultJson, fallback, nullptr);
        return fallback;
    }
    template <class T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, eng::ToCompactJson(value));
    }

  protected:
    eng::KeyValueStore* store() const;
    void LogBadRecord(std::string_view key, const std::string& error) const;

    std::string _prefix;
    int _version;
};
