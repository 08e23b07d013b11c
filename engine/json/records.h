// Compact JSON for small records (saved progress, quest state): one line, no
// indentation, enums as their integer values. Records declare their fields with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, field, ...), so fields
// missing from older files keep their defaults.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

template <class T>
std::string ToCompactJson(const T& value) {
    // Replace invalid UTF-8 instead of throwing: a bad name must not lose a save.
    return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Never throws. On failure leaves `out` untouched and sets *error to the reason.
template <class T>
bool FromJson(std::string_view text, T& out, std::string* error) {
    try {
        T parsed = nlohmann::json::parse(text).template get<T>();
        out = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    } catch (...) {  // a record's own from_json may throw anything
        if (error) *error = "unknown error while reading a record";
        return false;
    }
}

}  // namespace eng
