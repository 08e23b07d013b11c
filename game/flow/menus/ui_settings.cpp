/*
 * Turns button clicks into changes of the stored flags, then rewrites the labels from what is
 * stored, so the labels keep no state of their own. Showing the panel saves the world's time scale
 * and sets it to 0; the saved value comes back from OnDisable or OnDestroy, not from Show itself.
 * Disabling the panel by another route therefore restarts time as well.
 */
#include "flow/menus/ui_settings.h"

#include <string>

#include "scene/object.h"
#include "services/ks_data_manager.h"
#include "services/ks_manager.h"
#include "services/sound_manager.h"
#include "ui/text.h"

namespace {
KSDataManager* Settings(const eng::World& world) {
    KSManager* ks = KSBehaviour::ksManager(world);
    return ks ? ks->dataManager.get() : nullptr;
}
// The label under a toggle, "NAME: ON" or "NAME: OFF".
void Label(eng::Ref<eng::Button>& button, const char* name, bool on) {
    eng::Button* b = button.get();
    if (!b) return;
    for (const auto& child : b->gameObject().children())
        if (auto* t = child->GetComponent<eng::Text>())
            t->text = std::string(name) + (on ? ": ON" : ": OFF");
}
}  // namespace

UISettings* UISettings::Find(eng::World& world) {
    return world.FindObjectOfType<UISettings>(true);
}

void UISettings::Awake() {
    KSBehaviour::Awake();
    auto on = [this](eng::Ref<eng::Button>& b, auto f) {
        if (eng::Button* button = b.get()) button->onClick.AddListener(f, this);
    };
    on(bSound, [this] {
        if (KSDataManager* s = Settings(world())) s->ToggleSoundEffect();
        Refresh();
    });
    on(bMusic, [this] {
        KSDataManager* s = Settings(world());
        if (!s) return;
        // The flag is flipped first and then read back, so the sound follows the new value: with
        // music on, a click stores off and calls PauseMusic.
        s->ToggleSoundMusic();
        KSManager* ks = ksManager();
        if (SoundManager* sounds = ks ? ks->soundManager.get() : nullptr) {
            if (s->GetSoundMusic())
                sounds->UnPauseMusic();
            else
                sounds->PauseMusic();
        }
        Refresh();
    });
    on(bHaptics, [this] {
        if (KSDataManager* s = Settings(world())) s->ToggleVibration();
        Refresh();
    });
    on(bClose, [this] { Show(false); });
    wired_ = true;
}

void UISettings::OnDisable() {
    Resume();
}

void UISettings::Resume() {
    if (!paused_) return;
    paused_ = false;
    world().time().timeScale = resumeScale_;
}

void UISettings::OnDestroy() {
    Resume();
    // Awake registered the listeners with `this` as owner, the key they are removed by here;
    // wired_ skips this when Awake never ran.
    if (wired_)
        for (auto* b : {&bSound, &bMusic, &bHaptics, &bClose})
            if (eng::Button* button = b->get()) button->onClick.RemoveListener(this);
    KSBehaviour::OnDestroy();
}

void UISettings::Show(bool value) {
    if (value) {
        // A second Show(true) must not save again: with a scale of 1 the first call keeps 1, while
        // a repeat would keep 0 and closing would leave the game frozen.
        if (!paused_) {
            resumeScale_ = world().time().timeScale;
            world().time().timeScale = 0;
            paused_ = true;
        }
        Display();
        Refresh();
    } else {
        Hide();
    }
}

void UISettings::Refresh() {
    const KSDataManager* s = Settings(world());
    if (!s) return;
    Label(bSound, "SOUND", s->GetSoundEffect());
    Label(bMusic, "MUSIC", s->GetSoundMusic());
    Label(bHaptics, "HAPTICS", s->GetVibration());
}
