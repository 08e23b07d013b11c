// The suit module records of the store on any bytes: a kind's level record
// ("SUITMOD_" + kind, {"_level":N}) and the worn modules ("PLAYER_MODULES",
// {"modEquiped":[...]}). Reading never throws or crashes, and what was read
// writes back to text that reads the same again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "json/records.h"
#include "modules/modules_manager.h"
#include "modules/so_module.h"

namespace {
void CheckLevelRecord(const std::string& text) {
    long long level = 0;
    if (!SO_Module::ReadRecord(text, level)) return;
    SO_Module module;
    module._maxLevel = 5;
    module.OnLoaded();
    module._level = int(std::clamp<long long>(level, 1, module._maxLevel));
    const std::string written = module.ToRecord();
    long long again = 0;
    if (!SO_Module::ReadRecord(written, again) || again != module._level) std::abort();
}

void CheckWornRecord(const std::string& text) {
    ModulesManager::ModuleManagerSave first{};
    if (!eng::FromJson(text, first, nullptr)) return;
    const std::string written = eng::ToCompactJson(first);
    ModulesManager::ModuleManagerSave second{};
    if (!eng::FromJson(written, second, nullptr)) std::abort();
    if (eng::ToCompactJson(second) != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckLevelRecord(text);
    CheckWornRecord(text);
    return 0;
}
