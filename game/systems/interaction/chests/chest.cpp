/*
 * Takes a chest from its stored state to its opened one. At start the saved flag decides whether
 * it begins open and unusable. Otherwise a press goes through the interstitial to OnOpened, which
 * ends the listening, plays the opening, saves the flag and shows the reward model. Two flags keep
 * it to one use: _opening covers the wait for the ad, _open the time after it.
 */
#include "interaction/chests/chest.h"

#include "core/data_manager.h"
#include "scene/object.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"

namespace {
constexpr float kLidOpenAngle = -110;
}

void Chest::Start() {
    if (!_animator)
        if (auto* a = gameObject().GetComponentInChildren<eng::Animator>(true))
            _animator = eng::RefOf(a);
    if (CheckChestUnlock(chestID)) {
        _open = true;
        PlayOpen(true);
        interractable = false;
    }
}

bool Chest::CheckChestUnlock(int id) const {
    DataManager* data = dataManager();
    return data && data->GetBool(Key(id), false);
}

void Chest::UnlockChest(int id) {
    if (DataManager* data = dataManager()) data->SetBool(Key(id), true);
}

// An animator takes precedence, and then instantly has no effect. Only the lid fallback tells a
// snap from a 0.6 second swing.
void Chest::PlayOpen(bool instantly) {
    if (eng::Animator* a = _animator.get()) {
        a->SetTrigger("Open");
        return;
    }
    eng::Object* lid = gameObject().Find("Lid");
    if (!lid) return;
    if (instantly)
        lid->transform().setLocalEulerAngles(glm::vec3(kLidOpenAngle, 0, 0));
    else
        eng::DOLocalRotate(*lid, glm::vec3(kLidOpenAngle, 0, 0), 0.6f).SetEase(eng::Ease::OutBack);
}

void Chest::Interract() {
    if (!interractable || _opening || _open) return;
    // Set before the ad is requested, so a second press during the wait stops at the guard above.
    _opening = true;
    KSManager* ks = ksManager();
    eng::Ref<Chest> self = eng::RefOf(this);
    auto opened = [self] {
        // The map may have been rebuilt while the ad was on screen.
        if (Chest* c = self.get()) c->OnOpened();
    };
    if (ks && ks->adsManager)
        ks->adsManager->ShowInterstitial(opened, -1, false);
    else
        opened();
}

void Chest::OnOpened() {
    interractable = false;
    StopListening();
    PlayOpen(false);
    KSManager* ks = ksManager();
    if (ks && ks->soundManager) ks->soundManager->PlayEffect("ChestOpen", 1, "", 0.03f);
    // Stored as open now: leaving before the reward plays cannot reopen it.
    _open = true;
    UnlockChest(chestID);
    InvokeCallback(kRewardDelay, [this] { Reward(); });
    if (!itemData) {
        DebugLog("This chest contains nothing");
        world().log().Info("[Chest] This chest contains nothing");
        return;
    }
    // Without a rewardPos the model hangs from the chest itself. It goes after 2.5 seconds, one
    // second after Reward plays its sound at 1.5.
    eng::Object* parent = rewardPos ? rewardPos.get() : &gameObject();
    eng::Object* model = world().Instantiate(*itemData, parent);
    model->transform().setLocalScale(glm::vec3(kRewardModelScale));
    world().Destroy(model, kRewardModelSeconds);
}

void Chest::Reward() {
    KSManager* ks = ksManager();
    if (ks && ks->soundManager) ks->soundManager->PlayEffect("LootBox", 1, "", 0.03f);
    UnlockChest(chestID);
}
