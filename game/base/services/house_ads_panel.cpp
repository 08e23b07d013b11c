/*
 * Polls the house provider every LateUpdate and copies what it finds into the widgets, keeping no
 * ad state of its own. The close button only tells the provider to close; the panel goes away at
 * the next Refresh that finds no current ad. Every widget reference is tested first, so an
 * unassigned one is skipped.
 */
#include "services/house_ads_panel.h"

#include <cmath>

#include "scene/object.h"

void HouseAdsPanel::Awake() {
    if (eng::Object* o = panel.get()) o->SetActive(false);
    if (eng::Object* o = banner.get()) o->SetActive(false);
}

void HouseAdsPanel::Start() {
    if (eng::Button* b = bClose.get()) {
        b->onClick.AddListener(
            [this] {
                if (eng::HouseAdsProvider* h = house()) h->Close();
            },
            this);
        _wired = true;
    }
    Refresh();
}

void HouseAdsPanel::OnDestroy() {
    // The listener captures this, so it must not outlive the component; _wired is set only if
    // Start really added it.
    if (_wired)
        if (eng::Button* b = bClose.get()) b->onClick.RemoveListener(this);
    BaseManager::OnDestroy();
}

eng::HouseAdsProvider* HouseAdsPanel::house() const {
    return dynamic_cast<eng::HouseAdsProvider*>(world().Get<eng::AdsProvider>());
}

const HouseCreative* HouseAdsPanel::CreativeFor(int creative) const {
    if (creatives.empty()) return nullptr;
    // Wraps around the list: with 3 creatives, number 4 picks index 1. The empty list is ruled out
    // above, as the remainder would divide by zero.
    return &creatives[size_t(creative) % creatives.size()];
}

std::string HouseAdsPanel::CountdownLine(const eng::HouseAdsProvider::Showing& s) {
    // Rounding up keeps the line at 1 through the last fraction: 0.2 s left shows 1, and 0 appears
    // only when the time is up.
    const int left = int(std::ceil(s.secondsLeft()));
    if (s.format == eng::AdFormat::Rewarded)
        return left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!";
    return left > 0 ? std::to_string(left) + " s" : "";
}

void HouseAdsPanel::LateUpdate() {
    Refresh();
}

void HouseAdsPanel::Refresh() {
    eng::HouseAdsProvider* h = house();
    const auto* showing = h && h->current() ? &*h->current() : nullptr;
    if (eng::Object* o = panel.get(); o && o->activeSelf() != bool(showing))
        o->SetActive(bool(showing));
    if (showing) {
        const HouseCreative* c = CreativeFor(showing->creative);
        if (eng::Text* t = tKind.get())
            t->text = showing->format == eng::AdFormat::Rewarded ? "REWARDED VIDEO" : "AD";
        if (eng::Text* t = tTitle.get()) t->text = c ? c->title : "STORMSUIT";
        if (eng::Text* t = tText.get()) t->text = c ? c->text : "";
        if (eng::Image* i = iIcon.get(); i && c) i->sprite = c->icon;
        if (eng::Text* t = tCountdown.get()) t->text = CountdownLine(*showing);
        // 3 s of 10 fills 0.3; a duration of 0 counts as full instead of being divided by.
        if (eng::Image* i = iProgress.get())
            i->fillAmount =
                showing->duration > 0 ? std::min(1.f, showing->elapsed / showing->duration) : 1.f;
    }
    const bool bannerOn = h && h->bannerVisible();
    if (eng::Object* o = banner.get(); o && o->activeSelf() != bannerOn) o->SetActive(bannerOn);
    if (bannerOn)
        if (eng::Text* t = tBanner.get()) {
            // A new promotion every ten seconds of real time.
            const int index = int(world().time().unscaledTime / 10);
            // At 25 s the index is 2; CreativeFor wraps it as the clock runs on.
            const HouseCreative* c = CreativeFor(index);
            t->text = c ? c->title + "  " + c->text : "STORMSUIT";
        }
}
