// KSBootstrapper: before the first scene loads, creates the services kit's
// manager from the resource "KSManager" and keeps it for the whole run.
#pragma once

namespace eng {
class World;
}

struct KSBootstrapper {
    static void ExecuteKSManager(eng::World& world);
};
