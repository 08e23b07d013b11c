/*
 * Shows one armor chest's progress towards its reward and lets the player add to it by watching
 * videos. A near-chest event fills the texts and dots from that chest and asks for the window to
 * be shown. A watch press locks the button and requests a video; an earned one is announced
 * through the chest's own event, and the window then rereads the count. The chest holds the count,
 * the window only a reference to it, so each refresh starts from _currentChest.
 */
#include "interaction/chests/ui_chest_rewarded.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "scene/object.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"
#include "ui/rect_transform.h"

void UIChestRewarded::Awake() {
    ModalScreen::Awake();
    AnimateArrow();
}

// Slides the arrow 100 units towards lower x and back without end, half a second each way: from x
// 40 it travels to -60 and returns.
void UIChestRewarded::AnimateArrow() {
    eng::Image* arrow = _iArrow.get();
    if (!arrow) return;
    eng::Object& o = arrow->gameObject();
    eng::DOLocalMoveX(o, o.transform().localPosition().x - 100, 0.5f)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

// The listeners are registered under this as their owner, which is the key OnDestroy uses to
// remove them.
void UIChestRewarded::Start() {
    ArmorChestRewards::OnNearChest().AddListener(
        [this](ArmorChestRewards& chest) { SetupUI(chest); }, this);
    ArmorChestRewards::OnFarFromChest().AddListener(
        [this](ArmorChestRewards& chest) { Hide(chest); }, this);
    _subscribed = true;
    if (eng::Button* b = _bClose.get())
        b->onClick.AddListener(
            [this] {
                PlayButtonSound("Close");
                Hide();
            },
            this);
    if (eng::Button* b = _bWatchRewarded.get()) b->onClick.AddListener([this] { OnWatch(); }, this);
    if (!_showing) gameObject().SetActive(false);
}

void UIChestRewarded::OnDestroy() {
    // The listeners are added in Start, so a window destroyed before that has none to remove.
    if (_subscribed) {
        ArmorChestRewards::OnNearChest().RemoveListener(this);
        ArmorChestRewards::OnFarFromChest().RemoveListener(this);
        if (eng::Button* b = _bClose.get()) b->onClick.RemoveListener(this);
        if (eng::Button* b = _bWatchRewarded.get()) b->onClick.RemoveListener(this);
    }
    ModalScreen::OnDestroy();
}

void UIChestRewarded::PlayButtonSound(const char* name) {
    KSManager* ks = ksManager();
    if (ks && ks->soundManager)
        ks->soundManager->PlayEffect(name, 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
}

// _currentChest must be set first, because CreateDots and UpdateRewardedCount read the chest from
// it and not from a parameter.
void UIChestRewarded::SetupUI(ArmorChestRewards& chest) {
    _currentChest = eng::RefOf(&chest);
    std::string name = chest.armorInChest ? chest.armorInChest->armorTypeName : "";
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for bytes outside ASCII.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    if (eng::Text* t = _tSuit.get()) t->text = name + " ARMOR";
    if (eng::Image* i = _iSuit.get(); i && chest.armorInChest)
        i->sprite = chest.armorInChest->armorIcon;
    if (eng::Text* t = _tWatch.get())
        t->text = "Watch " + std::to_string(chest.numberOfRewardedToGain) + " videos to obtain!";
    CreateDots();
    UpdateRewardedCount();
    Display();
}

// Dots already gone resolve to null and are skipped. The list is emptied so that the indexes
// UpdateLight uses match the new row alone.
void UIChestRewarded::DestroyAllDots() {
    for (auto& d : _dots)
        if (DotLight* dot = d.get()) world().DestroyImmediate(&dot->gameObject());
    _dots.clear();
}

void UIChestRewarded::CreateDots() {
    DestroyAllDots();
    ArmorChestRewards* chest = _currentChest.get();
    eng::Object* parent = _dotContainer.get();
    if (!chest || !parent || !_dotTemplate) return;
    const int n = chest->numberOfRewardedToGain;
    // Subtracting half of n - 1 makes the offsets symmetric about zero: four dots at spacing 90
    // stand at -135, -45, 45 and 135, and a single dot stands at 0.
    for (int i = 0; i < n; ++i) {
        eng::Object* o = world().Instantiate(*_dotTemplate, parent);
        // A row, centred in the container.
        if (auto* r = o->GetComponent<eng::RectTransform>())
            r->anchoredPosition.x = (float(i) - float(n - 1) / 2) * kDotSpacing;
        if (DotLight* dot = o->GetComponent<DotLight>()) _dots.push_back(eng::RefOf(dot));
    }
}

// Runs at setup and after each earned video. The video that completes the chest also closes the
// window from here.
void UIChestRewarded::UpdateRewardedCount() {
    ArmorChestRewards* chest = _currentChest.get();
    if (!chest) return;
    if (eng::Text* t = _tRewardedCount.get())
        t->text = std::to_string(chest->currentWatchedRewardedCount) + "/" +
                  std::to_string(chest->numberOfRewardedToGain);
    UpdateLight();
    if (chest->CanOpen()) Hide();
}

void UIChestRewarded::UpdateLight() {
    ArmorChestRewards* chest = _currentChest.get();
    if (!chest || chest->currentWatchedRewardedCount <= 0) return;
    // Stops at the shorter of the dot list and the count: with 2 of 5 videos watched, dots 0 and 1
    // light up. No dot is switched off here; a new setup starts with fresh clones.
    for (size_t i = 0; i < _dots.size() && int(i) < chest->currentWatchedRewardedCount; ++i)
        if (DotLight* dot = _dots[i].get()) dot->LightOn();
}

// The flag is what OnWatch tests and the button state is what the player sees, so both change
// together.
void UIChestRewarded::LockWatch(bool locked) {
    _requestPending = locked;
    if (eng::Button* b = _bWatchRewarded.get()) b->interactable = !locked;
}

void UIChestRewarded::OnWatch() {
    ArmorChestRewards* chest = _currentChest.get();
    // One request at a time, and none for a chest already complete.
    if (_requestPending || !chest || chest->CanOpen()) return;
    PlayButtonSound("Select1");
    KSManager* ks = ksManager();
    AdsManager* ads = ks ? ks->adsManager.get() : nullptr;
    if (!ads) return;
    // Locked before the request: if the answer came during the call itself, locking afterwards
    // would leave the button locked for good.
    LockWatch(true);
    eng::Ref<UIChestRewarded> self = eng::RefOf(this);
    // Remembers the chest the video was requested for, since _currentChest may point to another
    // one when the answer arrives.
    eng::Ref<ArmorChestRewards> asked = _currentChest;
    ads->ShowRewarded([self, asked](bool earned) {
        UIChestRewarded* ui = self.get();
        // Unlocks on every answer, earned or not, so a failed video can be tried again.
        if (ui) ui->LockWatch(false);
        // The chest may be gone (map rebuilt) by the time the video ends.
        ArmorChestRewards* c = asked.get();
        if (!earned || !c) return;
        // Comes before the refresh below, so the window shows whatever the listeners changed on
        // the chest.
        c->onRewardedWatched.Invoke();
        // The chest gets its credit even when the window is gone or shows another chest; only the
        // redraw depends on a match.
        if (ui && ui->_currentChest.get() == c) ui->UpdateRewardedCount();
    });
}

void UIChestRewarded::Display() {
    Show(true);
}

void UIChestRewarded::Hide() {
    Show(false);
}

void UIChestRewarded::OnOpen() {
    eng::Object& o = gameObject();
    // A closing tween may still be running; left alive, it would go on shrinking the window while
    // this one opens it.
    if (auto* tweens = world().Get<eng::TweenSystem>()) tweens->KillTweensOf(&o);
    _leaving = false;
    o.transform().setLocalScale(glm::vec3(0));
    o.SetActive(true);
    eng::DOScale(o, 1.f, kScaleDuration).SetEase(eng::Ease::OutBack);
}

void UIChestRewarded::OnClose(bool wasShown) {
    // A window closed without having been shown has nothing to shrink.
    if (!wasShown) return;
    eng::Object& o = gameObject();
    if (auto* tweens = world().Get<eng::TweenSystem>()) tweens->KillTweensOf(&o);
    _leaving = true;
    // Starts the shrink from full size even when the opening tween was cut short.
    o.transform().setLocalScale(glm::vec3(1));
    eng::Ref<UIChestRewarded> self = eng::RefOf(this);
    eng::DOScale(o, 0.f, kScaleDuration).SetEase(eng::Ease::InBack).OnComplete([self] {
        // Deactivates only if the window is still leaving, as OnOpen clears the flag when it
        // reopens.
        if (UIChestRewarded* ui = self.get(); ui && ui->_leaving) {
            ui->_leaving = false;
            ui->gameObject().SetActive(false);
        }
    });
}

void UIChestRewarded::Hide(ArmorChestRewards& /*ignore*/) {
    Hide();
}
