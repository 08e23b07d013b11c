// AnimatorController: the state graph an Animator runs, as a data asset:
// its parameters with their defaults, the clips (length, looping, events at
// clip times), the states that play them, and the transitions between states
// on parameter conditions. Content form:
//   {"asset": "AnimatorController", "fields": {
//     "parameters": [{"name": "Grounded", "type": "Bool", "default": 1}],
//     "clips": [{"name": "Run", "length": 0.8, "loop": true,
//                "events": [{"time": 0.2, "function": "PlayFootstep"}]}],
//     "states": [{"name": "Run", "clip": "Run", "speed": 1}],
//     "defaultState": "Run",
//     "transitions": [{"from": "Any", "to": "Jump", "duration": 0.1,
//                      "conditions": [{"parameter": "Jump", "mode": "If"}]}]}}
// A transition from "Any" is tried from every state (before the state's own).
#pragma once

#include <string>
#include <vector>

#include "reflect/enum_names.h"
#include "resources/asset.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
ENG_ENUM_NAMES(AnimatorParameterType, {AnimatorParameterType::Float, "Float"},
               {AnimatorParameterType::Int, "Int"}, {AnimatorParameterType::Bool, "Bool"},
               {AnimatorParameterType::Trigger, "Trigger"})
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENG_ENUM_NAMES(AnimatorConditionMode, {AnimatorConditionMode::If, "If"},
               {AnimatorConditionMode::IfNot, "IfNot"}, {AnimatorConditionMode::Greater, "Greater"},
               {AnimatorConditionMode::Less, "Less"}, {AnimatorConditionMode::Equals, "Equals"},
               {AnimatorConditionMode::NotEqual, "NotEqual"})

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimationClipData {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

struct AnimatorStateData {
    std::string name;
    std::string clip;  // may be empty: a state that only waits
    float speed = 1;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    float duration = 0;                // seconds of cross-fade
    bool canTransitionToSelf = false;  // for "Any" transitions
};

class AnimatorController : public Asset {
    ENG_TYPE(AnimatorController, Asset)
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClipData> clips;
    std::vector<AnimatorStateData> states;
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;

    int FindState(const std::string& name) const;
    const AnimationClipData* FindClip(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;

    static void Reflect(Fields<AnimatorController>& f) {
        f("parameters", &AnimatorController::parameters)("clips", &AnimatorController::clips)(
            "states", &AnimatorController::states)(
            "defaultState", &AnimatorController::defaultState)("transitions",
                                                               &AnimatorController::transitions);
    }
};

std::string_view ToString(AnimatorParameterType t);
std::string_view ToString(AnimatorConditionMode m);

void to_json(json& j, const AnimatorParameterType& t);
void from_json(const json& j, AnimatorParameterType& t);
void to_json(json& j, const AnimatorConditionMode& m);
void from_json(const json& j, AnimatorConditionMode& m);
void to_json(json& j, const AnimatorParameter& p);
void from_json(const json& j, AnimatorParameter& p);
void to_json(json& j, const AnimationEvent& e);
void from_json(const json& j, AnimationEvent& e);
void to_json(json& j, const AnimationClipData& c);
void from_json(const json& j, AnimationClipData& c);
void to_json(json& j, const AnimatorStateData& s);
void from_json(const json& j, AnimatorStateData& s);
void to_json(json& j, const AnimatorCondition& c);
void from_json(const json& j, AnimatorCondition& c);
void to_json(json& j, const AnimatorTransition& t);
void from_json(const json& j, AnimatorTransition& t);

}  // namespace eng
