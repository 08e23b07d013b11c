// The in-game screens that cover the game (the shop, the map-completed
// screen ...) show one at a time, whoever opens them. A screen asked to open
// while another shows waits in line; closing the shown one opens the first
// in line. ModalScreen is the base of such a screen: its Show goes through
// the line, and it says how it opens and closes.
#pragma once

#include <vector>

#include "core/ks_behaviour.h"

class ModalScreen;

class ModalScreens {
  public:
    // The world's line, made on first use.
    static ModalScreens& Of(eng::World& world);

    // Opens `screen` now when no other shows, else puts it in line (once).
    void Open(ModalScreen& screen);
    // Closes `screen`, or takes it out of line; then the next in line opens.
    void Close(ModalScreen& screen);
    // Takes `screen` out of the line and its place, opening nothing.
    void Forget(const ModalScreen& screen);
    // The first in line opens, when none shows.
    void OpenNext();

    ModalScreen* shown() const;
    bool IsWaiting(const ModalScreen& screen) const;

  private:
    eng::Ref<ModalScreen> _shown;
    std::vector<eng::Ref<ModalScreen>> _waiting;
};

class ModalScreen : public KSBehaviour {
    ENG_TYPE(ModalScreen, KSBehaviour)
  public:
    // Through the line: true opens now or after the screens before it.
    void Show(bool value);
    // A screen shrinking away after its close no longer counts as shown.
    bool IsShown() const { return gameObject().activeSelf() && !_leaving; }

    void OnDestroy() override;

  protected:
    // The screen's own opening and closing (`wasShown`: it was on screen).
    virtual void OnOpen() { Display(); }
    virtual void OnClose(bool wasShown);
    // Set before OnOpen and OnClose: a screen woken by its first opening
    // must not hide itself.
    bool _showing = false;
    // Set while a closed screen is still on screen for its closing animation.
    bool _leaving = false;

  private:
    friend class ModalScreens;
    void DoOpen();
    void DoClose();
};
