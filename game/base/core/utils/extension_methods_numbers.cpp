#include "core/utils/extension_methods_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "json/number_chars.h"

namespace ExtensionMethods {
namespace {

constexpr int kSuffixCount = 57;

std::string Suffix(int i) {
    static constexpr std::array<const char*, 5> kNamed{"", "k", "M", "B", "T"};
    if (i < int(kNamed.size())) return kNamed[size_t(i)];
    int code = i - int(kNamed.size());  // 0 is "aa"
    return {char('a' + code / 26), char('a' + code % 26)};
}

std::string PlainNumber(double v) {
    return eng::FormatShortest(v);
}

}  // namespace

std::string ConvertFloat(double Score) {
    // The last suffix takes whatever is left (beyond any float score anyway).
    int i = 0;
    while (i < kSuffixCount - 1 && Score >= 900) {
        ++i;
        Score = std::floor(Score / 100) / 10;
    }
    std::string text;
    if (std::fmod(Score, 1.0) != 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", Score);
        text = buf;
    } else {
        text = PlainNumber(Score);
    }
    return text + Suffix(i);
}

float Remap(float value, float from1, float to1, float from2, float to2) {
    if (from1 == to1) return from2;  // an empty source range maps onto its start
    value = std::clamp(value, std::min(from1, to1), std::max(from1, to1));
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

glm::vec3 Round(const glm::vec3& vector3, int decimalPlaces) {
    // nearbyint follows the default rounding mode: nearest, ties to even.
    const double scale = std::pow(10.0, std::clamp(decimalPlaces, 0, 15));
    auto round = [scale](float c) { return float(std::nearbyint(double(c) * scale) / scale); };
    return {round(vector3.x), round(vector3.y), round(vector3.z)};
}

}  // namespace ExtensionMethods
