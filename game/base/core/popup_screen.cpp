/*
 * Animates a modal screen by scaling its object up on opening and down to nothing on closing. Both
 * directions share one tween, killed before the next starts so that they never pull against each
 * other. The object stays active until the shrinking ends, but stops counting as shown at once, so
 * the next screen need not wait.
 */
#include "core/popup_screen.h"

#include <glm/vec3.hpp>

#include "scene/object.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

void PopupScreen::Awake() {
    ModalScreen::Awake();
    // Hidden until opened (the first Show wakes it).
    if (!_showing) KSBehaviour::Hide();
}

void PopupScreen::OnDestroy() {
    // The closing tween's callback holds this component, so it must not outlive it.
    _scale.Kill();
    ModalScreen::OnDestroy();
}

void PopupScreen::PlayEffect(const char* name) {
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect(name, 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
}

void PopupScreen::OnOpen() {
    eng::TweenSystem::Install(world());
    _scale.Kill();
    _leaving = false;
    // Set before the object is activated, so it does not appear at its old scale first.
    transform().setLocalScale(glm::vec3(_popFrom));
    KSBehaviour::Display();
    if (_soundOnOpen) PlayEffect("Close");
    _scale = eng::DOScale(gameObject(), 1.f, _popDuration).SetEase(eng::Ease::OutBack);
}

void PopupScreen::OnClose(bool wasShown) {
    // Without this, closing a hidden screen would play the sound and start a tween.
    if (!wasShown) return;
    PlayEffect("Close");
    _leaving = true;
    eng::TweenSystem::Install(world());
    _scale.Kill();
    _scale =
        eng::DOScale(gameObject(), 0.f, _popDuration).SetEase(eng::Ease::InBack).OnComplete([this] {
            // A screen asked to open again in the meantime stays visible.
            if (!_showing) KSBehaviour::Hide();
        });
}
