// Animator: named parameters (float, int, bool, trigger) that game code
// writes, and a state graph (an AnimatorController asset) that plays clips
// and moves between states when the parameters say so. Clips are procedural:
// code binds a sampler per clip name that receives the clip time and the
// state's weight (cross-fades give two at once). Events placed at clip times
// go to the listeners registered for their function name, during the
// animator's evaluation (Stage::Animation).
//
// A parameter that the controller does not declare is created by its first
// write, so code can drive an animator without an asset; writing it as
// another kind than it has is refused with a warning.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/animator_controller.h"
#include "events/event.h"
#include "scene/component.h"
#include "scene/ref_fields.h"

namespace eng {

class TypeRegistry;

// Registers the animation component and asset types.
void RegisterAnimTypes(TypeRegistry& types);

class Animator : public Component {
    ENG_TYPE(Animator, Component)
  public:
    using ClipSampler = std::function<void(float clipTime, float weight)>;
    using EventHandler = std::function<void(const AnimationEvent&)>;

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until a transition uses it or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return params_.contains(name); }

    // Back to the start: parameters at their defaults, triggers cleared, the
    // default state from time 0.
    void Rebind();

    // The graph's step over `deltaTime` seconds: transitions, clip time,
    // events, samplers. The animation system calls it every frame.
    void Evaluate(float deltaTime);

    // The state playing (the source while a cross-fade runs), its time in
    // seconds and normalised by its clip's length.
    const std::string& currentStateName() const;
    float stateTime() const { return current_.time; }
    float normalizedTime() const;
    bool IsInTransition() const { return next_.index >= 0; }
    const std::string& nextStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }

    // Procedural poses: `sampler` runs for every evaluation of a state playing `clip`.
    void SetClipSampler(const std::string& clip, ClipSampler sampler);
    // Listeners of the events whose function is `function`.
    ListenerId AddEventListener(const std::string& function, EventHandler handler,
                                const void* owner = nullptr);
    void RemoveEventListeners(const void* owner);
    // Every event, whatever its function.
    Event<const AnimationEvent&> onAnyEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<Animator>& f) {
        f("controller", &Animator::controller)("speed", &Animator::speed);
    }

  private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int index = -1;     // into controller->states
        float time = 0;     // seconds, not wrapped
        bool fresh = true;  // events at time 0 are still due
    };

    Value* Write(const std::string& name, AnimatorParameterType type);
    const Value* Read(const std::string& name) const;
    void ResetParameters();
    void EnterDefault();
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransitions();
    void Advance(Playing& p, float deltaTime);
    void Sample(const Playing& p, float weight);
    const AnimationClipData* ClipOf(const Playing& p) const;

    std::map<std::string, Value> params_;
    std::map<std::string, ClipSampler> samplers_;
    std::map<std::string, Event<const AnimationEvent&>> handlers_;
    const AnimatorController* built_ = nullptr;  // the controller the parameters were made from
    Playing current_, next_;
    float fadeTime_ = 0, fadeDuration_ = 0;
};

}  // namespace eng
