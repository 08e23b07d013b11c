// UIBtnHandler: a button that reports its press and its release as two
// events, from the hold handler on the same object (so the pointer, the
// keyboard, a gamepad and scripts all count). UIBtnSkill: the same, for a
// button that shows a skill.
#pragma once

#include "camera/controls/button_event_handler.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "scene/ref_fields.h"
#include "skills/ui/ui_skill_display.h"

class UIBtnHandler : public KSBehaviour {
    ENG_TYPE(UIBtnHandler, KSBehaviour)
  public:
    eng::Event<> OnBtnClickEvent;
    eng::Event<> OnBtnReleaseEvent;

    ::ButtonEventHandler* ButtonEventHandler() const { return _buttonEventHandler.get(); }

    virtual void OnBtnClick() { OnBtnClickEvent.Invoke(); }
    virtual void OnBtnRelease() { OnBtnReleaseEvent.Invoke(); }

    void Awake() override;
    void OnDestroy() override;

  protected:
    eng::Ref<::ButtonEventHandler> _buttonEventHandler;
};

class UIBtnSkill : public UIBtnHandler {
    ENG_TYPE(UIBtnSkill, UIBtnHandler)
  public:
    // Shows the button's skill.
    eng::Ref<UISkillDisplay> skillDisplayer;

    static void Reflect(eng::Fields<UIBtnSkill>& f) {
        f("skillDisplayer", &UIBtnSkill::skillDisplayer);
    }
};
