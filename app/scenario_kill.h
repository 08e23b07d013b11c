// The scenario line "at FRAME kill": once that frame has run, the process
// dies as a SIGKILL would kill it: no save, no quit, nothing flushed. Runs of
// it show what a crash or a killed game leaves in the data folder.
#pragma once

#include <sstream>
#include <string>

#include "scenario.h"

bool ParseKillLine(std::istringstream& in, ScriptCommand& c, std::string* why);
[[noreturn]] void KillProcessNow();
