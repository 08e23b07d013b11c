// Must not compile: combat stands below the game flow and does not see its
// headers (docs/ARCHITECTURE.md). Built only by the layers test.
#include "flow/game.h"
