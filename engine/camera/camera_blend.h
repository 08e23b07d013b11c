// How the brain moves from one virtual camera to the next: over how long and
// with which ease; a time of 0 cuts. Rules name the cameras by object name,
// "" or "*" for any.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tween/ease.h"
#include "tween/ease_json.h"

namespace eng {

struct CameraBlendRule {
    std::string from;
    std::string to;
    float time = 0.5f;
    Ease ease = Ease::InOutSine;
};

inline void to_json(nlohmann::json& j, const CameraBlendRule& r) {
    j = nlohmann::json{{"from", r.from}, {"to", r.to}, {"time", r.time}, {"ease", r.ease}};
}
inline void from_json(const nlohmann::json& j, CameraBlendRule& r) {
    r = CameraBlendRule{};
    r.from = j.value("from", std::string());
    r.to = j.value("to", std::string());
    r.time = j.value("time", r.time);
    if (j.contains("ease")) r.ease = j.at("ease").get<Ease>();
}

}  // namespace eng
