// What the autoplay bot buys between levels: once per cleared map, while the
// map-completed screen shows, the first suit module it does not own that the
// balance covers (the shop's own item, which equips it), else the cheapest
// upgrade of a module it owns.
#pragma once

namespace eng {
class World;
}

namespace autoplay {

class Spender {
  public:
    // One purchase for the map of `level`, at most; true when it bought.
    bool SpendBetweenLevels(eng::World& world, int level);

  private:
    int lastLevel_ = -1;
};

}  // namespace autoplay
