/*
 * Maps ad formats and event kinds to short strings, and carries provider events from the posting
 * thread to listeners on the main thread. Post fills a queue under a mutex; Run moves the
 * provider's clock and then has Deliver empty that queue into onEvent.
 */
#include "ads/ads_provider.h"

namespace eng {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    return "?";
}

std::string_view AdEventKindName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Initialized:
            return "initialized";
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::LoadFailed:
            return "loadFailed";
        case AdEventKind::Displayed:
            return "displayed";
        case AdEventKind::DisplayFailed:
            return "displayFailed";
        case AdEventKind::Hidden:
            return "hidden";
        case AdEventKind::Clicked:
            return "clicked";
        case AdEventKind::RevenuePaid:
            return "revenuePaid";
        case AdEventKind::RewardReceived:
            return "rewardReceived";
    }
    return "?";
}

AdsProvider& AdsProvider::Install(World& world, std::shared_ptr<AdsProvider> provider) {
    // The previous provider is unregistered before the new one is added, so a replaced provider
    // does not keep its place among the world's systems.
    if (AdsProvider* old = world.Get<AdsProvider>()) world.RemoveSystem(old);
    AdsProvider& p = world.Add<AdsProvider>(std::move(provider));
    world.AddSystem(SystemKind::Ads, &p);
    return p;
}

void AdsProvider::Post(AdEvent event) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
}

void AdsProvider::Deliver() {
    std::vector<AdEvent> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping under the lock and invoking outside it lets a listener call Post without
        // deadlocking on the non-recursive mutex.
        batch.swap(queue_);
    }
    for (const AdEvent& e : batch) onEvent.Invoke(e);
}

void AdsProvider::Run(Stage /*stage*/, World& world) {
    // Advance comes first so that the events it posts go out in the same frame.
    Advance(world.time().unscaledDeltaTime);
    Deliver();
}

}  // namespace eng
