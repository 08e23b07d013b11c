/*
 * Looks up a controller's states, clips and parameters by name and converts its parts to and from
 * JSON. Each struct reader runs CheckKeys, resets its target to the defaults, then fills in what
 * the JSON holds. Reading a vector calls the element type's from_json, so one bad event or
 * condition fails the clip or transition around it. A new field needs its key in the writer, the
 * reader and the reader's CheckKeys list, or written data is refused on load.
 */
#include "anim/animator_controller.h"

#include <algorithm>
#include <initializer_list>

namespace eng {
namespace {

// Content mistakes are load errors, never silent defaults.
void CheckKeys(const json& j, std::initializer_list<const char*> keys, const char* what) {
    // items() would also walk an array, with its indices as keys, so other JSON types are turned
    // away first.
    if (!j.is_object())
        throw json::other_error::create(501, std::string(what) + " must be an object", &j);
    for (auto& item : j.items()) {
        const std::string& key = item.key();
        // Compares text, case included: "Loop" is refused where "loop" is listed.
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            throw json::other_error::create(
                501, std::string("unknown key '") + key + "' of " + what, &j);
    }
}

}  // namespace

// Linear search: of several states with one name the lowest index wins. Check for -1 before
// indexing states.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

// The pointer aims into clips, so it dangles once that vector reallocates or is replaced. Null
// means no clip has this name.
const AnimationClipData* AnimatorController::FindClip(const std::string& name) const {
    for (auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Points into parameters, with the same lifetime limit as FindClip; the first match wins.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

std::string_view ToString(AnimatorParameterType t) {
    auto n = EnumToName(t);
    // An empty name becomes "?", so the text is never blank.
    return n.empty() ? "?" : n;
}

std::string_view ToString(AnimatorConditionMode m) {
    auto n = EnumToName(m);
    return n.empty() ? "?" : n;
}

void to_json(json& j, const AnimatorParameterType& t) {
    j = std::string(ToString(t));
}
void from_json(const json& j, AnimatorParameterType& t) {
    EnumFromJson(j, t, false);
}
void to_json(json& j, const AnimatorConditionMode& m) {
    j = std::string(ToString(m));
}
void from_json(const json& j, AnimatorConditionMode& m) {
    EnumFromJson(j, m, false);
}

void to_json(json& j, const AnimatorParameter& p) {
    j = json{{"name", p.name}, {"type", p.type}, {"default", p.defaultValue}};
}
void from_json(const json& j, AnimatorParameter& p) {
    CheckKeys(j, {"name", "type", "default"}, "a parameter");
    // Clears what a reused object held, so omitted keys end at the defaults: {"name": "Speed"}
    // gives a Float with default 0.
    p = {};
    // at() throws on a missing key, which makes the name mandatory.
    p.name = j.at("name").get<std::string>();
    if (j.contains("type")) p.type = j.at("type").get<AnimatorParameterType>();
    if (j.contains("default")) p.defaultValue = j.at("default").get<float>();
}

void to_json(json& j, const AnimationEvent& e) {
    j = json{{"time", e.time}, {"function", e.function}};
    // Zero and empty payloads are left out; the reader puts the same values back, so nothing is
    // lost in a round trip.
    if (e.floatParameter != 0) j["float"] = e.floatParameter;
    if (e.intParameter != 0) j["int"] = e.intParameter;
    if (!e.stringParameter.empty()) j["string"] = e.stringParameter;
}
void from_json(const json& j, AnimationEvent& e) {
    CheckKeys(j, {"time", "function", "float", "int", "string"}, "an event");
    e = {};
    e.time = j.at("time").get<float>();
    e.function = j.at("function").get<std::string>();
    // value() falls back only when the key is absent; a string under "float" still throws.
    e.floatParameter = j.value("float", 0.f);
    e.intParameter = j.value("int", 0);
    e.stringParameter = j.value("string", std::string());
}

void to_json(json& j, const AnimationClipData& c) {
    j = json{{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"events", c.events}};
}
void from_json(const json& j, AnimationClipData& c) {
    CheckKeys(j, {"name", "length", "loop", "events"}, "a clip");
    c = {};
    c.name = j.at("name").get<std::string>();
    c.length = j.value("length", 1.f);
    c.loop = j.value("loop", false);
    if (j.contains("events")) c.events = j.at("events").get<std::vector<AnimationEvent>>();
    // Content may list events in any order; afterwards they are in time order. The sort is stable,
    // so events at equal times keep their file order: A at 0.5, B at 0.2, C at 0.5 become B, A, C.
    std::stable_sort(
        c.events.begin(), c.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void to_json(json& j, const AnimatorStateData& s) {
    j = json{{"name", s.name}, {"clip", s.clip}, {"speed", s.speed}};
}
void from_json(const json& j, AnimatorStateData& s) {
    CheckKeys(j, {"name", "clip", "speed"}, "a state");
    s = {};
    s.name = j.at("name").get<std::string>();
    s.clip = j.value("clip", std::string());
    s.speed = j.value("speed", 1.f);
}

void to_json(json& j, const AnimatorCondition& c) {
    j = json{{"parameter", c.parameter}, {"mode", c.mode}, {"threshold", c.threshold}};
}
void from_json(const json& j, AnimatorCondition& c) {
    CheckKeys(j, {"parameter", "mode", "threshold"}, "a condition");
    c = {};
    c.parameter = j.at("parameter").get<std::string>();
    // Without a mode the reset above leaves If, so {"parameter": "Jump"} alone is a complete
    // condition.
    if (j.contains("mode")) c.mode = j.at("mode").get<AnimatorConditionMode>();
    c.threshold = j.value("threshold", 0.f);
}

void to_json(json& j, const AnimatorTransition& t) {
    j = json{{"from", t.from},
             {"to", t.to},
             {"conditions", t.conditions},
             {"hasExitTime", t.hasExitTime},
             {"exitTime", t.exitTime},
             {"duration", t.duration},
             {"canTransitionToSelf", t.canTransitionToSelf}};
}
void from_json(const json& j, AnimatorTransition& t) {
    CheckKeys(
        j,
        {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"},
        "a transition");
    t = {};
    // Only the two end points are mandatory. With nothing else given, the transition has no
    // conditions, no exit time and a duration of 0.
    t.from = j.at("from").get<std::string>();
    t.to = j.at("to").get<std::string>();
    if (j.contains("conditions"))
        t.conditions = j.at("conditions").get<std::vector<AnimatorCondition>>();
    t.hasExitTime = j.value("hasExitTime", false);
    // These fallbacks repeat the member initialisers in the header; change both together, or
    // transitions built in code and read from content will differ.
    t.exitTime = j.value("exitTime", 1.f);
    t.duration = j.value("duration", 0.f);
    t.canTransitionToSelf = j.value("canTransitionToSelf", false);
}

}  // namespace eng
