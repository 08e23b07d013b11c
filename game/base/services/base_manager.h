// BaseManager: base of every services-kit manager. Holds the live facade slot
// that sub-managers register into and the kit's test-build logging; the
// quit/destroy handlers come from KSBehaviour.
#pragma once

#include <string_view>

#include "core/ks_behaviour.h"

class KSManager;

class BaseManager : public KSBehaviour {
    ENG_TYPE(BaseManager, KSBehaviour)
  public:
    // The live facade of this world (a weak handle: nothing once it is gone).
    eng::Ref<KSManager> KSMANAGER() const;

  protected:
    // The managers print through their own world whenever it is a developer
    // build, even before the facade wakes (KSBehaviour's logs wait for it).
    void DebugLog(std::string_view message) const { Log(eng::LogLevel::Info, message); }
    void DebugLogWarning(std::string_view message) const { Log(eng::LogLevel::Warning, message); }
    void DebugLogError(std::string_view message) const { Log(eng::LogLevel::Error, message); }

  private:
    void Log(eng::LogLevel level, std::string_view message) const;
};
