// What the autoplay bot buys between levels: once per stay on the
// map-completed screen or the lost screen, the first suit module it does not
// own that the balance covers (the shop's own item, which equips it), else
// the cheapest upgrade of a module it owns.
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
