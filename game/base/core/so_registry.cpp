#include "core/so_registry.h"

#include "core/file_key.h"

#include "resources/resources.h"
#include "scene/world.h"

std::shared_ptr<SO_Registry> SO_Registry::GetInstance(eng::World& world) {
    // Kept by the World once loaded: the same object on every call, never
    // dropped by an unload of unused assets.
    if (auto c = world.GetShared<SO_Registry>()) return c;
    auto r = world.resources().Load<SO_Registry>("SO_Registry");
    if (r) world.Add<SO_Registry>(r);
    return r;
}

void SO_Registry::OnLoaded() {
    auto fail = [](const std::string& what) {
        throw eng::ContentError("SO_Registry", "(root)", "registry", what);
    };
    for (auto& [key, asset] : registry) {
        auto* keyed = dynamic_cast<ResettableAsset*>(asset.get());
        if (!keyed || !keyed->HasFile()) continue;
        const std::string fileKey = keyed->FileKey();
        if (!IsValidFileKey(fileKey))
            fail("'" + asset->name + "' has the file key '" + fileKey +
                 "': only letters, digits, '-' and '_' (at most " +
                 std::to_string(kMaxFileKeyLength) + ")");
        // Keys are unique, so a guid used twice shows as a second entry
        // listed under another key.
        if (fileKey != key)
            fail("'" + asset->name + "' is listed as '" + key + "' but its file key is '" +
                 fileKey + "'");
    }
}
