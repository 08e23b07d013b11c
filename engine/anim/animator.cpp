/*
 * Plays a state graph steered by named parameters and turns clip time into events and weighted
 * sampler calls. Evaluate drives the step: it adopts a changed controller, enters the default
 * state if none is playing, tests transitions, moves clip time with Advance and poses with Sample.
 * current_ and next_ hold indices into the controller's state list, so they are dropped when the
 * controller changes; a next_ index of 0 or more means a cross-fade is running. Event listeners
 * are called inside Advance, in the middle of the step, and can change this state.
 */
#include "anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "anim/animator_system.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {
namespace {
// A looping clip fires the events of at most this many cycles in one evaluation.
constexpr int kMaxCyclesPerStep = 64;
// The name accessors return references, so "no state" needs a string that outlives the call.
const std::string kNoState;
}  // namespace

void Animator::Awake() {
    ResetParameters();
    // Recorded so that the first Evaluate does not take this controller for a new one.
    built_ = controller.get();
}

void Animator::OnEnable() {
    AnimatorSystem::Install(world()).Add(this);
}

void Animator::OnDisable() {
    if (auto* s = world().Get<AnimatorSystem>()) s->Remove(this);
}

void Animator::ResetParameters() {
    // Parameters the controller does not declare keep their entry and type but go back to zero.
    // Declared ones are then overwritten with their declared type and default.
    for (auto& [name, v] : params_) v = Value{v.type};
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) {
        Value v{p.type};
        // One float default fills all three fields: 2.5 gives f = 2.5, i = 2 and b = true. The
        // type decides which field is read.
        v.f = p.defaultValue;
        v.i = int(p.defaultValue);
        v.b = p.defaultValue != 0;
        params_[p.name] = v;
    }
}

// Finds the parameter to write, creating it with the requested type on first use. A type mismatch
// returns null, which turns the calling setter into a no-op.
Animator::Value* Animator::Write(const std::string& name, AnimatorParameterType type) {
    auto it = params_.find(name);
    if (it == params_.end()) return &params_.emplace(name, Value{type}).first->second;
    if (it->second.type != type) {
        world().log().Warning("[Animator] " + gameObject().name() + ": parameter '" + name +
                              "' is a " + std::string(ToString(it->second.type)) + ", not a " +
                              std::string(ToString(type)));
        return nullptr;
    }
    return &it->second;
}

const Animator::Value* Animator::Read(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Write(name, AnimatorParameterType::Float)) v->f = value;
}
float Animator::GetFloat(const std::string& name) const {
    const Value* v = Read(name);
    // A missing parameter or one of another type reads as zero. Unlike a write, a read neither
    // warns nor creates an entry; the other getters work the same way.
    return v && v->type == AnimatorParameterType::Float ? v->f : 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Write(name, AnimatorParameterType::Int)) v->i = value;
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Read(name);
    return v && v->type == AnimatorParameterType::Int ? v->i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Write(name, AnimatorParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Read(name);
    return v && v->type == AnimatorParameterType::Bool && v->b;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Write(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Write(name, AnimatorParameterType::Trigger)) v->b = false;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    const Value* v = Read(name);
    return v && v->type == AnimatorParameterType::Trigger && v->b;
}

// Samplers and event listeners stay registered. The default state starts fresh, so its events at
// time 0 fire again.
void Animator::Rebind() {
    ResetParameters();
    built_ = controller.get();
    current_ = {};
    next_ = {};
    if (controller) EnterDefault();
}

void Animator::EnterDefault() {
    int index = controller->FindState(controller->defaultState);
    // An unknown default name falls back to the first state. With no states the index stays
    // negative, which the accessors treat as nothing playing.
    if (index < 0 && !controller->states.empty()) index = 0;
    current_ = Playing{index, 0, true};
    next_ = {};
}

const std::string& Animator::currentStateName() const {
    if (!controller || current_.index < 0 || size_t(current_.index) >= controller->states.size())
        return kNoState;
    return controller->states[size_t(current_.index)].name;
}

const std::string& Animator::nextStateName() const {
    if (!controller || next_.index < 0 || size_t(next_.index) >= controller->states.size())
        return kNoState;
    return controller->states[size_t(next_.index)].name;
}

const AnimationClipData* Animator::ClipOf(const Playing& p) const {
    if (!controller || p.index < 0 || size_t(p.index) >= controller->states.size()) return nullptr;
    return controller->FindClip(controller->states[size_t(p.index)].clip);
}

float Animator::normalizedTime() const {
    const AnimationClipData* clip = ClipOf(current_);
    // Not wrapped: a 2 s clip at time 5 gives 2.5, so an exit time above 1 can wait for a later
    // cycle. With no clip or zero length the result stays 0.
    return clip && clip->length > 0 ? current_.time / clip->length : 0.f;
}

void Animator::SetClipSampler(const std::string& clip, ClipSampler sampler) {
    samplers_[clip] = std::move(sampler);
}

ListenerId Animator::AddEventListener(const std::string& function, EventHandler handler,
                                      const void* owner) {
    return handlers_[function].AddListener(std::move(handler), owner);
}

void Animator::RemoveEventListeners(const void* owner) {
    for (auto& [name, e] : handlers_) e.RemoveListener(owner);
    onAnyEvent.RemoveListener(owner);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Read(c.parameter);
    // An unknown parameter fails every mode, IfNot and NotEqual included.
    if (!v) return false;
    const bool isBool =
        v->type == AnimatorParameterType::Bool || v->type == AnimatorParameterType::Trigger;
    const float x = v->type == AnimatorParameterType::Int     ? float(v->i)
                    : v->type == AnimatorParameterType::Float ? v->f
                                                              : float(v->b);
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return isBool ? v->b : x != 0;
        case AnimatorConditionMode::IfNot:
            return isBool ? !v->b : x == 0;
        case AnimatorConditionMode::Greater:
            return x > c.threshold;
        case AnimatorConditionMode::Less:
            return x < c.threshold;
        case AnimatorConditionMode::Equals:
            // Integers compare with the threshold cut toward zero, so a threshold of 2.7 equals 2.
            return v->type == AnimatorParameterType::Int ? v->i == int(c.threshold)
                                                         : x == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v->type == AnimatorParameterType::Int ? v->i != int(c.threshold)
                                                         : x != c.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    const std::string& from = currentStateName();
    // "Any" transitions first, then the current state's own, each in the order listed.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller->transitions) {
            const bool any = t.from == "Any";
            if (pass == 0 ? !any : (any || t.from != from)) continue;
            const int to = controller->FindState(t.to);
            if (to < 0) continue;
            if (any && to == current_.index && !t.canTransitionToSelf) continue;
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            // An empty condition list counts as true, so such a transition fires as soon as its
            // exit time, if it has one, is reached.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [&](auto& c) { return Holds(c); }))
                continue;
            // Triggers are used up after all conditions have held, so a transition that was tested
            // but not taken leaves them set for others.
            for (const AnimatorCondition& c : t.conditions) {
                auto it = params_.find(c.parameter);
                if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger)
                    it->second.b = false;
            }
            if (t.duration <= 0) {
                current_ = Playing{to, 0, true};
            } else {
                next_ = Playing{to, 0, true};
                fadeTime_ = 0;
                fadeDuration_ = t.duration;
            }
            return true;
        }
    }
    return false;
}

void Animator::Advance(Playing& p, float deltaTime) {
    if (!controller || p.index < 0 || size_t(p.index) >= controller->states.size()) return;
    const float stateSpeed = controller->states[size_t(p.index)].speed;
    // Events are due when their time lies after `from` and up to `to`. Minus infinity lets a fresh
    // state fire its events at time 0; later steps exclude `from`, so an event on a step's edge
    // does not fire twice.
    const float from = p.fresh ? -std::numeric_limits<float>::infinity() : p.time;
    const float to = p.time + deltaTime * stateSpeed;
    // Stored before any listener runs, so that stateTime() is already up to date for it and a
    // Rebind from a listener is not overwritten here.
    p.time = to;
    p.fresh = false;
    const AnimationClipData* clip = ClipOf(p);
    // Standing still or playing backward fires nothing, except that a fresh state passes this test
    // even with a step of 0.
    if (!clip || clip->events.empty() || !(to > from)) return;
    std::vector<AnimationEvent> due;
    if (clip->loop && clip->length > 0) {
        // With a 2 s clip, an event at 0.5 and a step from 1.9 to 4.6, cycles 0 to 2 give 0.5, 2.5
        // and 4.5; the first is already past, so two fire. Cycles beyond the cap are dropped, not
        // deferred, because p.time has moved on.
        const int first = std::max(0, int(std::floor(std::max(from, 0.f) / clip->length)));
        const int last = std::min(first + kMaxCyclesPerStep, int(std::floor(to / clip->length)));
        for (int k = first; k <= last; ++k)
            for (const AnimationEvent& e : clip->events) {
                const float at = float(k) * clip->length + e.time;
                if (at > from && at <= to) due.push_back(e);
            }
    } else {
        // Time keeps growing after a non-looping clip ends, so the length check stops events
        // placed beyond its end from firing.
        for (const AnimationEvent& e : clip->events)
            if (e.time > from && e.time <= to && e.time <= clip->length) due.push_back(e);
    }
    // The loop walks copies, so a listener may swap the controller meanwhile. Within a cycle the
    // order is the clip's listing order, not sorted by time.
    for (const AnimationEvent& e : due) {
        if (auto it = handlers_.find(e.function); it != handlers_.end()) it->second.Invoke(e);
        onAnyEvent.Invoke(e);
    }
}

void Animator::Sample(const Playing& p, float weight) {
    const AnimationClipData* clip = ClipOf(p);
    if (!clip) return;
    auto it = samplers_.find(clip->name);
    if (it == samplers_.end() || !it->second) return;
    float t = p.time;
    // A looping 2 s clip at time 5 is sampled at 1; a non-looping one holds its last moment. With
    // zero length the raw time is passed on.
    if (clip->length > 0)
        t = clip->loop ? std::fmod(std::max(t, 0.f), clip->length)
                       : std::clamp(t, 0.f, clip->length);
    ClipSampler sampler = it->second;  // a copy: the sampler may rebind itself
    sampler(t, weight);
}

void Animator::Evaluate(float deltaTime) {
    // Held for the whole step: a listener may swap the controller.
    std::shared_ptr<AnimatorController> graph = controller;
    if (graph.get() != built_) {
        built_ = graph.get();
        // Only missing names get defaults. Values already written survive the swap, unlike in
        // ResetParameters.
        if (graph)
            for (const AnimatorParameter& p : graph->parameters)
                if (!params_.contains(p.name)) {
                    Value v{p.type};
                    v.f = p.defaultValue;
                    v.i = int(p.defaultValue);
                    v.b = p.defaultValue != 0;
                    params_[p.name] = v;
                }
        // These indices refer to the old controller's states.
        current_ = {};
        next_ = {};
    }
    if (!graph || graph->states.empty()) return;
    if (current_.index < 0) EnterDefault();
    // Nothing is tested during a cross-fade, so a fade is not cut short by another transition and
    // a trigger set meanwhile waits. A transition taken here already plays in this step.
    if (next_.index < 0) TryTransitions();
    // The scaled step drives the fade as well as the clips, so at speed 0 a fade stands still too.
    const float dt = deltaTime * speed;
    Advance(current_, dt);
    if (next_.index < 0) {
        Sample(current_, 1);
        return;
    }
    Advance(next_, dt);
    fadeTime_ += dt;
    // 0.1 s into a 0.4 s fade, w is 0.25: the source is sampled at 0.75 and the target at 0.25, so
    // the weights add up to 1.
    const float w = fadeDuration_ > 0 ? std::clamp(fadeTime_ / fadeDuration_, 0.f, 1.f) : 1.f;
    if (w >= 1) {
        // The target keeps the time it has played during the fade, so it neither jumps back nor
        // repeats its first events.
        current_ = next_;
        next_ = {};
        Sample(current_, 1);
    } else {
        Sample(current_, 1 - w);
        Sample(next_, w);
    }
}

}  // namespace eng
