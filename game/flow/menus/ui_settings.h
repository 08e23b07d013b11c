// UISettings: the settings panel the menus open. Its toggles flip the sound,
// music and haptics flags the services kit keeps; close hides it again.
// The game stands still while it is open.
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

class UISettings : public KSBehaviour {
    ENG_TYPE(UISettings, KSBehaviour)
  public:
    eng::Ref<eng::Button> bSound;
    eng::Ref<eng::Button> bMusic;
    eng::Ref<eng::Button> bHaptics;
    eng::Ref<eng::Button> bClose;

    // The scene's panel, shown or not (none when the scene has none).
    static UISettings* Find(eng::World& world);

    bool IsShown() const { return gameObject().activeSelf(); }
    void Show(bool value);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UISettings>& f) {
        f("bSound", &UISettings::bSound)("bMusic", &UISettings::bMusic);
        f("bHaptics", &UISettings::bHaptics)("bClose", &UISettings::bClose);
    }

  private:
    void Refresh();
    void Resume();
    bool wired_ = false;
    bool paused_ = false;
    float resumeScale_ = 1;
};
