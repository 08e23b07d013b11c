/*
 * Routes a button's pointer events to the virtual click and release methods, so overrides in
 * derived buttons receive them.
 */
#include "skills/ui/ui_btn_handler.h"

#include "scene/object.h"

void UIBtnHandler::Awake() {
    KSBehaviour::Awake();
    _buttonEventHandler = eng::RefOf(gameObject().GetComponent<::ButtonEventHandler>());
    if (::ButtonEventHandler* h = _buttonEventHandler.get()) {
        // The listeners are keyed by this, the same key OnDestroy passes to remove them.
        h->onPointerDown.AddListener([this] { OnBtnClick(); }, this);
        h->onPointerUp.AddListener([this] { OnBtnRelease(); }, this);
    }
}

void UIBtnHandler::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (::ButtonEventHandler* h = _buttonEventHandler.get()) {
        h->onPointerDown.RemoveListener(this);
        h->onPointerUp.RemoveListener(this);
    }
}
