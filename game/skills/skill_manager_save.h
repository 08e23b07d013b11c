// SkillManagerSave: the stored record of the player's equipped skills by slot.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "skills/e_skill.h"

struct SkillManagerSave {
    // Absent when nothing was ever stored ("{}"): the caller keeps its defaults.
    std::optional<std::vector<ESkill>> skills;
};

inline void to_json(nlohmann::json& j, const SkillManagerSave& s) {
    j = nlohmann::json::object();
    if (s.skills) j["skills"] = *s.skills;
}
inline void from_json(const nlohmann::json& j, SkillManagerSave& s) {
    if (j.contains("skills") && !j.at("skills").is_null())
        s.skills = j.at("skills").get<std::vector<ESkill>>();
    else
        s.skills.reset();
}
