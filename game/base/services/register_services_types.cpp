/*
 * Makes the kit's classes known to a type registry, so that objects described in content files can
 * be built from them. The audio and interface types they refer to are registered by the same call,
 * so a caller needs no separate step for those.
 */
#include "services/register_services_types.h"

#include "audio/audio_system.h"
#include "services/house_ads_panel.h"
#include "services/ks_manager.h"
#include "services/sound_element.h"
#include "ui/ui_system.h"

void RegisterServicesTypes(eng::TypeRegistry& types) {
    // The kit's templates and catalogue hold audio sources and clips.
    eng::RegisterAudioTypes(types);
    // Its panels (settings, offline overlay, ads) are interface objects.
    eng::RegisterUiTypes(types);
    types.Register<KSConfig>();
    types.Register<KSManager>();
    types.Register<ABTestingManager>();
    types.Register<AdsManager>();
    // Like SoundElement and SoundResourcesManager below, this type has no reference on the facade;
    // it is listed for content files to name.
    types.Register<HouseAdsPanel>();
    types.Register<AnalyticsManager>();
    types.Register<FbManager>();
    types.Register<GdprManager>();
    types.Register<I18nManager>();
    types.Register<MmpManager>();
    types.Register<NoInternetManager>();
    types.Register<PushNotificationManager>();
    types.Register<RateManager>();
    types.Register<RequestManager>();
    types.Register<SettingManager>();
    types.Register<SoundManager>();
    types.Register<SoundElement>();
    types.Register<SoundResourcesManager>();
    types.Register<VibrationManager>();
    types.Register<KSDataManager>();
}
