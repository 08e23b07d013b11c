#include "scenario_kill.h"

#include <csignal>
#include <cstdlib>

bool ParseKillLine(std::istringstream&, ScriptCommand& c, std::string*) {
    c.kind = ScriptCommand::Kind::Kill;
    return true;
}

void KillProcessNow() {
    std::raise(SIGKILL);
    std::_Exit(128 + SIGKILL);  // where a signal cannot be raised, the same end
}
