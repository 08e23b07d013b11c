// What the autoplay bot buys between levels: once per stay on the
// map-completed screen or the lost screen, the first thing of its list that
// it lacks (a splashing skill for a free skill slot, put there at once, or a
// suit module, the shop's own item, which equips it), saving up for it when
// the balance falls short; with the whole list owned, the cheapest upgrade
// of a module.
#pragma once

namespace eng {
class World;
}

namespace autoplay {

class Spender {
  public:
    // On such a screen: one purchase per stay, at most; true when it bought.
    bool Visit(eng::World& world);
    // Back in play: the next screen is a new stay.
    void Leave() { visiting_ = false; }

  private:
    bool visiting_ = false;
};

}  // namespace autoplay
