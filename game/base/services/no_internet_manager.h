// NoInternetManager: the offline overlay of the home screen. The home menu
// asks for the check once a frame while it is shown; the overlay goes away as
// soon as a frame passes without a check, so it never covers play (the game
// runs offline anyway) and never catches a press.
#pragma once

#include <cstdint>

#include "core/execution_order.h"
#include "scene/ref_fields.h"
#include "services/base_manager.h"

class NoInternetManager : public BaseManager {
    ENG_TYPE(NoInternetManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    eng::Ref<eng::Object> canvas;

    void Awake() override;
    void LateUpdate() override;
    void CheckInternet();
    bool IsOverlayShown() const;

    static void Reflect(eng::Fields<NoInternetManager>& f) {
        f("canvas", &NoInternetManager::canvas);
    }

  private:
    std::int64_t _lastCheckFrame = -2;
};
