// JsonUtilityArray: reads and writes a bare JSON array ("[1,2,3]") through a
// one-member wrapper object {"data": ...}, for records kept as plain lists.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace JsonUtilityArray {

template <class T>
struct ObjectJson {
    std::vector<T> data;
};

template <class T>
void to_json(nlohmann::json& j, const ObjectJson<T>& o) {
    j = nlohmann::json{{"data", o.data}};
}
template <class T>
void from_json(const nlohmann::json& j, ObjectJson<T>& o) {
    j.at("data").get_to(o.data);
}

// The elements of the JSON array `str`. Text that does not read as an array
// of T gives an empty list, with the reason in *error when asked for.
template <class T>
std::vector<T> FromJson(std::string_view str, std::string* error = nullptr) {
    std::string wrapped = "{\"data\":";
    wrapped.append(str);
    wrapped += "}";
    try {
        return nlohmann::json::parse(wrapped).template get<ObjectJson<T>>().data;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return {};
    }
}

// The bare array text of `data`: the wrapper's text without its leading
// {"data": and its closing brace.
template <class T>
std::string ToJson(const std::vector<T>& data) {
    std::string text = nlohmann::json(ObjectJson<T>{data})
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kHead = 8;  // {"data":
    return text.substr(kHead, text.size() - kHead - 1);
}

}  // namespace JsonUtilityArray
