/*
 * Forwards typed reads and writes to the world's key/value store, which is looked up anew on each
 * call. Keyed calls build the full key with GetKey first. Without a store, reads return their
 * default and writes do nothing, with no error.
 */
#include "core/a_data_manager.h"

#include "store/store.h"

eng::KeyValueStore* ADataManager::store() const {
    return world().Get<eng::KeyValueStore>();
}

std::string ADataManager::GetKey(std::string_view key) const {
    // No separator is added: prefix "p_", key "Gold" and version 2 give "p_Gold2". Raising the
    // version leaves the old records in the store, no longer read under the new keys.
    return _prefix + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) const {
    auto* s = store();
    return s && s->HasKey(GetKey(key));
}

void ADataManager::DeleteKey(std::string_view key) {
    if (auto* s = store()) s->DeleteKey(GetKey(key));
}

void ADataManager::DeleteAll(bool forceDeletion) {
    if (!forceDeletion) return;
    if (auto* s = store()) s->DeleteAll();
}

void ADataManager::ForceSave() {
    if (auto* s = store()) s->Flush();
}

int ADataManager::GetInt(std::string_view key, int def) const {
    auto* s = store();
    return s ? s->GetInt(GetKey(key), def) : def;
}
void ADataManager::SetInt(std::string_view key, int value) {
    if (auto* s = store()) s->SetInt(GetKey(key), value);
}
float ADataManager::GetFloat(std::string_view key, float def) const {
    auto* s = store();
    return s ? s->GetFloat(GetKey(key), def) : def;
}
void ADataManager::SetFloat(std::string_view key, float value) {
    if (auto* s = store()) s->SetFloat(GetKey(key), value);
}
std::string ADataManager::GetString(std::string_view key, std::string_view def) const {
    auto* s = store();
    return s ? s->GetString(GetKey(key), std::string(def)) : std::string(def);
}
void ADataManager::SetString(std::string_view key, std::string_view value) {
    if (auto* s = store()) s->SetString(GetKey(key), std::string(value));
}
bool ADataManager::GetBool(std::string_view key, bool def) const {
    // The default travels as 1 or 0, so a missing key goes through the same comparison as a stored
    // one.
    return GetInt(key, def ? 1 : 0) == 1;
}
void ADataManager::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// Only reports: the bad text stays stored, so the error returns on each read until the key is
// rewritten or deleted.
void ADataManager::LogBadRecord(std::string_view key, const std::string& error) const {
    world().log().Error("[DataManager] stored record " + GetKey(key) +
                        " does not parse, using the default: " + error);
}
