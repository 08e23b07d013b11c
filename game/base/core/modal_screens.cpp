/*
 * Keeps one covering screen open at a time in each world, with a place for the shown screen and a
 * first-come line for the others. ModalScreen::Show leads to Open or Close, which call back into
 * the screen through DoOpen and DoClose. Closing or destroying the shown screen moves the line on.
 */
#include "core/modal_screens.h"

#include <algorithm>
#include <memory>

#include "scene/world.h"

ModalScreens& ModalScreens::Of(eng::World& world) {
    if (ModalScreens* s = world.Get<ModalScreens>()) return *s;
    return world.Add(std::make_shared<ModalScreens>());
}

ModalScreen* ModalScreens::shown() const {
    ModalScreen* s = _shown.get();
    // Switched off some other way: it no longer holds the place.
    return s && s->IsShown() ? s : nullptr;
}

bool ModalScreens::IsWaiting(const ModalScreen& screen) const {
    return std::any_of(_waiting.begin(), _waiting.end(),
                       [&](const eng::Ref<ModalScreen>& r) { return r.get() == &screen; });
}

void ModalScreens::Open(ModalScreen& screen) {
    ModalScreen* now = shown();
    if (now == &screen) return;
    if (now) {
        // A repeated request keeps the screen's first position in line.
        if (!IsWaiting(screen)) _waiting.push_back(eng::RefOf(&screen));
        return;
    }
    // The place may still refer to a screen hidden some other way; the new one simply replaces it.
    _shown = eng::RefOf(&screen);
    screen.DoOpen();
}

void ModalScreens::Close(ModalScreen& screen) {
    // A waiting screen is not on display for this request, so it leaves the line without running
    // its closing code.
    if (IsWaiting(screen)) {
        Forget(screen);
        return;
    }
    // Compares the raw reference, not shown(), so closing a screen that was already hidden some
    // other way still moves the line on.
    const bool wasShown = _shown.get() == &screen;
    // The place is freed before DoClose, so a screen opened from within OnClose does not wait
    // behind the one closing.
    if (wasShown) _shown.reset();
    screen.DoClose();
    if (wasShown) OpenNext();
}

void ModalScreens::Forget(const ModalScreen& screen) {
    // References to destroyed screens are swept out on the same pass.
    std::erase_if(_waiting,
                  [&](const eng::Ref<ModalScreen>& r) { return !r.get() || r.get() == &screen; });
    if (_shown.get() == &screen) _shown.reset();
}

void ModalScreens::OpenNext() {
    // Destroyed screens are skipped until one really shows. With A shown and B, C waiting, closing
    // A opens B and leaves C in line.
    while (!_waiting.empty() && !shown()) {
        ModalScreen* next = _waiting.front().get();
        _waiting.erase(_waiting.begin());
        if (next) Open(*next);
    }
}

void ModalScreen::Show(bool value) {
    ModalScreens& line = ModalScreens::Of(world());
    if (value)
        line.Open(*this);
    else
        line.Close(*this);
}

void ModalScreen::OnDestroy() {
    KSBehaviour::OnDestroy();
    ModalScreens* line = world().Get<ModalScreens>();
    if (!line) return;
    // Must be read before Forget, which empties the place.
    const bool wasShown = line->shown() == this;
    line->Forget(*this);
    // The screen in line takes the place, unless the whole scene is going.
    if (wasShown && !world().quitting()) line->OpenNext();
}

void ModalScreen::OnClose(bool) {
    Hide();
}

void ModalScreen::DoOpen() {
    _showing = true;
    OnOpen();
}

void ModalScreen::DoClose() {
    // Read before OnClose changes the object; a pop-up already shrinking away gives false here.
    const bool wasShown = IsShown();
    _showing = false;
    OnClose(wasShown);
}
