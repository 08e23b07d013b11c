/*
 * Builds one line of text from two version constants.
 */
#include "options.h"
#include "services/ks_config.h"
#include "services/ks_manager.h"

std::string VersionLine() {
    return std::string("v") + KSManager::VERSION + "  sdk" + KSConfig::VERSION;
}
