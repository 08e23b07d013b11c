// Chest: a plain chest, used once. Interacting plays an interstitial (when
// the pacing allows); then the chest opens, is stored as open at once
// ("Chest" + chestID), shows its reward model for a moment and stays open on
// later visits.
#pragma once

#include <memory>
#include <string>

#include "anim/animator.h"
#include "interaction/interractable.h"
#include "scene/ref_fields.h"

class Chest : public Interractable {
    ENG_TYPE(Chest, Interractable)
  public:
    static constexpr const char* CHEST_KEY = "Chest";
    static constexpr float kRewardDelay = 1.5f;
    static constexpr float kRewardModelSeconds = 2.5f;
    static constexpr float kRewardModelScale = 0.15f;

    // The reward model shown when it opens (a template), or none.
    std::shared_ptr<eng::Object> itemData;
    int chestID = 0;
    eng::Ref<eng::Object> rewardPos;
    // Without an animator, the child named "Lid" swings open instead.
    eng::Ref<eng::Animator> _animator;

    void Start() override;
    void Interract() override;
    void Reward();
    bool CheckChestUnlock(int id) const;
    void UnlockChest(int id);
    static std::string Key(int id) { return CHEST_KEY + std::to_string(id); }

    bool isOpen() const { return _open; }

    static void Reflect(eng::Fields<Chest>& f) {
        f("itemData", &Chest::itemData)("chestID", &Chest::chestID);
        f("rewardPos", &Chest::rewardPos);
    }

  private:
    void OnOpened();
    void PlayOpen(bool instantly);
    bool _open = false;
    bool _opening = false;
};
