/*
 * Counts finished videos on one chest and, at the required number, unlocks its armor and plays the
 * opening. Trigger entries and exits only raise the near and far events; the count is driven by
 * the chest's own onRewardedWatched. The unlock is stored before the lid moves, while sound,
 * dressing and analytics wait for the lid in GainArmor. CanOpen is the shared test that ends both
 * new offers and further counting.
 */
#include "interaction/chests/armor_chest_rewards.h"

#include "armor/armor_suit_handler.h"
#include "physics/collider.h"
#include "player/player_tps.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"

// One event for all chests, created on first use; the chest passed along tells listeners which one
// is meant.
eng::Event<ArmorChestRewards&>& ArmorChestRewards::OnNearChest() {
    static eng::Event<ArmorChestRewards&> e;
    return e;
}

eng::Event<ArmorChestRewards&>& ArmorChestRewards::OnFarFromChest() {
    static eng::Event<ArmorChestRewards&> e;
    return e;
}

namespace {
bool IsPlayer(const eng::Collider& other) {
    return !other.isTrigger() && other.gameObject().CompareTag("Player");
}
}  // namespace

void ArmorChestRewards::Awake() {
    KSBehaviour::Awake();
    // Each armor kind is won once.
    if (armorInChest && armorInChest->GetArmorUnlocked(world())) {
        world().Destroy(&gameObject());
        // Leaves before the listener is added, so a chest already won does not count videos while
        // it is being removed.
        return;
    }
    onRewardedWatched.AddListener([this] { OnRewardedWatched(); }, this);
}

void ArmorChestRewards::OnDestroy() {
    // The window must not keep offering a chest that is gone.
    if (_playerNear) OnFarFromChest().Invoke(*this);
    _playerNear = false;
    onRewardedWatched.RemoveListener(this);
    KSBehaviour::OnDestroy();
}

void ArmorChestRewards::OnTriggerEnter(eng::Collider& other) {
    // The flag lets one near event out per visit, even if several player colliders enter.
    if (!IsPlayer(other) || _playerNear) return;
    if (CanOpen()) return;
    _playerNear = true;
    OnNearChest().Invoke(*this);
}

void ArmorChestRewards::OnTriggerExit(eng::Collider& other) {
    // Completion is not checked here: a chest finished while the player stood by it still raises
    // the far event that pairs with the near one.
    if (!IsPlayer(other) || !_playerNear) return;
    _playerNear = false;
    OnFarFromChest().Invoke(*this);
}

void ArmorChestRewards::OnRewardedWatched() {
    // A result arriving once the chest is complete counts nothing.
    if (CanOpen()) return;
    // Must come before the increment, because the old count is the lamp's index. With three
    // videos, the counts 0, 1 and 2 light lamps 0, 1 and 2.
    LightOnSpot();
    ++currentWatchedRewardedCount;
    if (!CanOpen()) return;
    // Won the moment the last video counts: a map rebuilt during the lid's
    // animation cannot lose it.
    if (armorInChest) armorInChest->SetArmorUnlocked(world(), true);
    OpenChest();
}

void ArmorChestRewards::LightOnSpot() {
    const int i = currentWatchedRewardedCount;
    // There may be fewer lamps than videos; the extra videos count without a light.
    if (i < 0 || i >= int(_lightSpotRenderers.size())) return;
    if (eng::MeshRenderer* r = _lightSpotRenderers[size_t(i)].get()) {
        r->material.color = _lightOnColor;
        // The glow is the lamp colour at 0.8 strength without its alpha: the default 1, 0.85, 0.2
        // gives 0.8, 0.68, 0.16.
        r->material.emission = glm::vec3(_lightOnColor) * 0.8f;
    }
}

void ArmorChestRewards::OpenChest() {
    // With a lid, the armor is put on 0.5 + 1 = 1.5 s after the last video; without one, after 0.5
    // s.
    InvokeCallback(kOpenDelay, [this] {
        eng::Object* top = _chestTop.get();
        if (!top) {
            GainArmor();
            return;
        }
        // Zero local rotation is the lid's open pose, so a closed lid has to be placed turned away
        // from it.
        eng::DOLocalRotate(*top, glm::vec3(0), kOpenDuration)
            .SetEase(eng::Ease::OutBack)
            .OnComplete([this] { GainArmor(); });
    });
}

void ArmorChestRewards::GainArmor() {
    // Sound, dressing and analytics happen once per chest, however often this is called.
    if (_won) return;
    _won = true;
    KSManager* ks = ksManager();
    if (ks && ks->soundManager)
        ks->soundManager->PlayEffect("Complete2", 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
    if (armorInChest) armorInChest->SetArmorUnlocked(world(), true);
    PlayerTPS* p = player();
    // Without a player or a suit handler nobody is dressed, but the unlock above stands.
    if (ArmorSuitHandler* h = p ? p->armorSuitHandler() : nullptr; h && armorInChest)
        h->SwitchArmor(armorInChest);
    if (ks && ks->analyticsManager) ks->analyticsManager->AddCustomEvent(0, 1);
}
