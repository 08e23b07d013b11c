// BaseManager: base of every services-kit manager. Holds the live facade slot
// that sub-managers register into, the quit/destroy handlers, and the kit's
// test-build logging (prints only when the World is a developer build).
#pragma once

#include <string_view>

#include "scene/ref_fields.h"
#include "scene/world.h"

class KSManager;

class BaseManager : public eng::Component {
    ENG_TYPE(BaseManager, eng::Component)
  public:
    // The live facade of this world (a weak handle: nothing once it is gone).
    eng::Ref<KSManager> KSMANAGER() const;

    bool isQuitting = false;

    void OnApplicationQuit() override;
    void OnDestroy() override;
    // Destruction while the application keeps running (the consent manager uses it).
    virtual void OnDestroyNotQuitting() {}

  protected:
    void DebugLog(std::string_view message) const { Log(eng::LogLevel::Info, message); }
    void DebugLogWarning(std::string_view message) const { Log(eng::LogLevel::Warning, message); }
    void DebugLogError(std::string_view message) const { Log(eng::LogLevel::Error, message); }

  private:
    void Log(eng::LogLevel level, std::string_view message) const;
};
