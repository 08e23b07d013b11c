// The scenario script parser on any bytes: a bad line is an error with its
// number, and every command it accepts carries finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = ParseScript(text, "fuzz.txt", &error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();  // an error names its line
        return 0;
    }
    long last = 0;
    for (const auto& c : script->commands) {
        if (!std::isfinite(c.value) || !std::isfinite(c.vec.x) || !std::isfinite(c.vec.y) ||
            c.frame < last)
            std::abort();
        last = c.frame;
    }
    return 0;
}
