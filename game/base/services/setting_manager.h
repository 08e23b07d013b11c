// SettingManager: the kit's settings panel. Toggles for sound effects, music
// and haptics (each hidden when the configuration turns it off, tinted on or
// off), the language button, the privacy button, and the version line, whose
// double tap opens the ads provider's debugging screen. The game stands
// still while the panel is open.
#pragma once

#include <glm/vec4.hpp>

#include "core/execution_order.h"
#include "scene/ref_fields.h"
#include "services/base_manager.h"
#include "ui/button.h"
#include "ui/text.h"

class SettingManager : public BaseManager {
    ENG_TYPE(SettingManager, BaseManager)
  public:
    static constexpr glm::vec4 COLOR_ON{1, 1, 1, 1};
    static constexpr glm::vec4 COLOR_OFF{0.7f, 0.7f, 0.7f, 1};
    // Two taps on the version line closer than this open the debugging screen.
    static constexpr float kDoubleTapSeconds = 0.3f;

    int executionOrder() const override { return ExecutionOrder::kKitLateManager; }

    eng::Ref<eng::Object> content;
    eng::Ref<eng::Button> bClose;
    eng::Ref<eng::Button> bCloseBlackBG;
    eng::Ref<eng::Button> bDataPrivacy;
    eng::Ref<eng::Button> bSoundEffect;
    eng::Ref<eng::Button> bSoundMusic;
    eng::Ref<eng::Button> bVibration;
    eng::Ref<eng::Object> panelBts;
    eng::Ref<eng::Button> bLang;
    eng::Ref<eng::Text> tVersion;
    eng::Ref<eng::Button> bVersion;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Close();
    bool IsShown() const;
    void UpdateIHM();
    void UpdateCanvasScaler();
    // The version line as shown.
    std::string VersionLine() const;

    static void Reflect(eng::Fields<SettingManager>& f) {
        f("content", &SettingManager::content)("bClose", &SettingManager::bClose);
        f("bCloseBlackBG", &SettingManager::bCloseBlackBG);
        f("bDataPrivacy", &SettingManager::bDataPrivacy);
        f("bSoundEffect", &SettingManager::bSoundEffect);
        f("bSoundMusic", &SettingManager::bSoundMusic)("bVibration", &SettingManager::bVibration);
        f("panelBts", &SettingManager::panelBts)("bLang", &SettingManager::bLang);
        f("tVersion", &SettingManager::tVersion)("bVersion", &SettingManager::bVersion);
    }

  private:
    void OnVersionTap();
    void Pause(bool pause);
    void Tint(eng::Ref<eng::Button>& button, const char* name, bool on);
    void UpdateLanguage();

    // Unscaled clock of the last tap on the version line (below 0: none yet),
    // so the double tap works whether or not the game is paused.
    float _versionLastClick = -1;
    bool _paused = false;
    float _resumeScale = 1;
    bool _wired = false;
};
