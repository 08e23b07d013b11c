// The JSON records the store keeps (equipped skills, equipped modules, ad
// revenue) on any bytes: reading never throws or crashes, and what was read
// writes back to text that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "json/records.h"
#include "modules/modules_manager.h"
#include "skills/skill_manager_save.h"

namespace {
template <class T>
void RoundTrip(std::string_view text) {
    T first{};
    if (!eng::FromJson(text, first, nullptr)) return;
    const std::string written = eng::ToCompactJson(first);
    T second{};
    if (!eng::FromJson(written, second, nullptr)) std::abort();
    if (eng::ToCompactJson(second) != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<SkillManagerSave>(text);
    RoundTrip<ModulesManager::ModuleManagerSave>(text);
    RoundTrip<std::map<std::string, double>>(text);
    return 0;
}
