/*
 * Runs the settings panel: button presses change the stored settings through the data manager, and
 * the panel is then redrawn from what is stored. Awake sets which toggles are visible and hides
 * the content, Start connects the buttons, and OnDestroy disconnects them. Show and Close switch
 * the content and the world's time scale together, with the earlier scale kept in between. The
 * other managers are looked up through the facade at each use, so a missing one skips its step.
 */
#include "services/setting_manager.h"

#include <algorithm>
#include <string>

#include "scene/object.h"
#include "services/ks_manager.h"
#include "ui/canvas.h"
#include "ui/image.h"

namespace {
void SetShown(eng::Ref<eng::Button>& b, bool show) {
    if (eng::Button* button = b.get()) button->gameObject().SetActive(show);
}
// Reads the button's own active flag, so the answer does not depend on the panel's content being
// open. A missing button counts as hidden.
bool Shown(const eng::Ref<eng::Button>& b) {
    eng::Button* button = b.get();
    return button && button->gameObject().activeSelf();
}
}  // namespace

void SettingManager::Awake() {
    UpdateCanvasScaler();
    KSManager* ks = KSMANAGER().get();
    if (ks) ks->settingManager = eng::RefOf(this);
    const KSConfig* c = ks ? ks->ksConfig.get() : nullptr;
    // Without a configuration all three toggles are shown; UpdateIHM follows the same rule.
    SetShown(bSoundEffect, !c || c->SoundEffect);
    SetShown(bSoundMusic, !c || c->SoundMusic);
    SetShown(bVibration, !c || c->Vibration);
    // Hidden until UpdateLanguage, called from Start, finds more than one language.
    SetShown(bLang, false);
    if (eng::Text* t = tVersion.get()) t->text = VersionLine();
    if (eng::Object* o = content.get()) o->SetActive(false);
}

std::string SettingManager::VersionLine() const {
    std::string line = std::string("v") + KSManager::VERSION + "  sdk" + KSConfig::VERSION;
    KSManager* ks = KSMANAGER().get();
    if (ks && ks->dataManager) {
        const std::string sample = ks->dataManager->GetPlayerSample();
        if (!sample.empty()) line += " (" + sample + ")";
    }
    return line;
}

void SettingManager::Start() {
    // Comes before the group test below, which counts the language button: run later, a panel with
    // only that button would have its group hidden.
    UpdateLanguage();
    if (eng::Object* group = panelBts.get())
        group->SetActive(Shown(bSoundEffect) || Shown(bSoundMusic) || Shown(bVibration) ||
                         Shown(bLang));
    auto on = [this](eng::Ref<eng::Button>& b, auto f) {
        // `this` is the listener's owner key; OnDestroy removes the listeners by it, so no press
        // can reach a destroyed manager through these lambdas.
        if (eng::Button* button = b.get()) button->onClick.AddListener(f, this);
    };
    on(bClose, [this] { Close(); });
    on(bCloseBlackBG, [this] { Close(); });
    on(bDataPrivacy, [this] {
        KSManager* ks = KSMANAGER().get();
        if (ks && ks->adsManager) ks->adsManager->DisplayGDPR();
    });
    on(bSoundEffect, [this] {
        KSManager* ks = KSMANAGER().get();
        if (ks && ks->dataManager) ks->dataManager->ToggleSoundEffect();
        UpdateIHM();
    });
    on(bSoundMusic, [this] {
        KSManager* ks = KSMANAGER().get();
        if (ks && ks->dataManager) ks->dataManager->ToggleSoundMusic();
        // Follows the toggle so that the sound manager sees the new setting.
        if (ks && ks->soundManager) ks->soundManager->CheckStartStopMusic();
        UpdateIHM();
    });
    on(bVibration, [this] {
        KSManager* ks = KSMANAGER().get();
        if (ks && ks->dataManager) ks->dataManager->ToggleVibration();
        // Felt only when vibration is now on: the pulse goes through the setting.
        if (ks && ks->vibrationManager) ks->vibrationManager->LightImpact();
        UpdateIHM();
    });
    on(bLang, [this] {
        KSManager* ks = KSMANAGER().get();
        if (ks && ks->i18nManager) ks->i18nManager->NextLanguage();
        UpdateLanguage();
    });
    on(bVersion, [this] { OnVersionTap(); });
    _wired = true;
    UpdateIHM();
}

void SettingManager::OnDestroy() {
    // Gives back the time scale when the panel is destroyed while open; otherwise the world would
    // stay at scale 0.
    Pause(false);
    if (_wired)
        for (auto* b : {&bClose, &bCloseBlackBG, &bDataPrivacy, &bSoundEffect, &bSoundMusic,
                        &bVibration, &bLang, &bVersion})
            if (eng::Button* button = b->get()) button->onClick.RemoveListener(this);
    BaseManager::OnDestroy();
}

void SettingManager::UpdateLanguage() {
    KSManager* ks = KSMANAGER().get();
    I18nManager* i18n = ks ? ks->i18nManager.get() : nullptr;
    const bool several = i18n && i18n->languages.size() > 1;
    SetShown(bLang, several);
    if (!several || !bLang) return;
    // The flag: the language's code on the button.
    for (const auto& child : bLang->gameObject().children())
        if (auto* t = child->GetComponent<eng::Text>()) t->text = i18n->CurrentLanguage();
}

void SettingManager::OnVersionTap() {
    const float now = world().time().unscaledTime;
    // Taps at 10.0 and 10.2 are 0.2 apart, below 0.3, and count as a double tap. The time of the
    // last tap is kept even then, so a third at 10.4 counts again.
    const bool doubleTap = _versionLastClick >= 0 && now - _versionLastClick < kDoubleTapSeconds;
    _versionLastClick = now;
    if (!doubleTap) return;
    if (eng::AdsProvider* p = world().Get<eng::AdsProvider>()) {
        p->ShowDebugger();
        DebugLog("[SettingManager] ads debugging screen opened");
    }
}

void SettingManager::Tint(eng::Ref<eng::Button>& button, const char* name, bool on) {
    eng::Button* b = button.get();
    if (!b) return;
    if (eng::Graphic* g = b->graphic()) g->color = on ? COLOR_ON : COLOR_OFF;
    // The label is looked for among direct children only; a text nested deeper keeps its wording.
    for (const auto& child : b->gameObject().children())
        if (auto* t = child->GetComponent<eng::Text>())
            t->text = std::string(name) + (on ? ": ON" : ": OFF");
}

void SettingManager::UpdateIHM() {
    KSManager* ks = KSMANAGER().get();
    const KSDataManager* data = ks ? ks->dataManager.get() : nullptr;
    const KSConfig* c = ks ? ks->ksConfig.get() : nullptr;
    if (!data) return;
    if (!c || c->SoundEffect) Tint(bSoundEffect, "SOUND", data->GetSoundEffect());
    if (!c || c->SoundMusic) Tint(bSoundMusic, "MUSIC", data->GetSoundMusic());
    if (!c || c->Vibration) Tint(bVibration, "HAPTICS", data->GetVibration());
}

void SettingManager::UpdateCanvasScaler() {
    eng::Object* root = content.get();
    eng::Canvas* canvas = root ? eng::RootCanvasOf(*root) : nullptr;
    if (!canvas) return;
    const glm::vec2 screen = canvas->screenSize();
    // Only a screen wider than tall gets 0.69: 1920 by 1080 does, while 1080 by 1920 and a square
    // one get 0.
    canvas->matchWidthOrHeight = screen.x > screen.y ? 0.69f : 0.f;
}

bool SettingManager::IsShown() const {
    eng::Object* o = content.get();
    return o && o->activeSelf();
}

void SettingManager::Show() {
    // Worked out again at each opening, since the screen's shape may have changed since Awake.
    UpdateCanvasScaler();
    if (eng::Object* o = content.get()) o->SetActive(true);
    Pause(true);
    UpdateIHM();
}

void SettingManager::Close() {
    if (eng::Object* o = content.get()) o->SetActive(false);
    Pause(false);
}

void SettingManager::Pause(bool pause) {
    // Keeps the saved scale intact on a repeated call. From scale 1, the first Show saves 1 and
    // sets 0; a second would save that 0, and Close would then leave the game frozen. It also
    // makes Close harmless to the time scale when nothing is paused.
    if (pause == _paused) return;
    _paused = pause;
    if (pause) {
        _resumeScale = world().time().timeScale;
        world().time().timeScale = 0;
    } else {
        world().time().timeScale = _resumeScale;
    }
}
