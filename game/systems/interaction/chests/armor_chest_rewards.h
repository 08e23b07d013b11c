// ArmorChestRewards: a chest holding one armor kind, opened by rewarded
// videos watched while the player stands next to it. Each video lights one
// lamp; the last one wins the armor for good (stored at once), swings the
// lid open and dresses the player in it. Progress lives on the chest only,
// so a rebuilt map starts it again; a chest whose armor is won is gone.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "armor/armor_suit_data.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "render/mesh_renderer.h"
#include "scene/ref_fields.h"

class ArmorChestRewards : public KSBehaviour {
    ENG_TYPE(ArmorChestRewards, KSBehaviour)
  public:
    static constexpr float kOpenDelay = 0.5f;
    static constexpr float kOpenDuration = 1.f;

    // The player came near a chest that is not complete, or left its range.
    static eng::Event<ArmorChestRewards&>& OnNearChest();
    static eng::Event<ArmorChestRewards&>& OnFarFromChest();

    // Raised for this chest each time a video was watched to the end.
    eng::Event<> onRewardedWatched;
    std::shared_ptr<ArmorSuitData> armorInChest;
    int numberOfRewardedToGain = 3;
    eng::Ref<eng::Object> _chestTop;
    std::vector<eng::Ref<eng::MeshRenderer>> _lightSpotRenderers;
    glm::vec4 _lightOnColor{1, 0.85f, 0.2f, 1};
    int currentWatchedRewardedCount = 0;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void OnRewardedWatched();
    void LightOnSpot();
    bool CanOpen() const { return currentWatchedRewardedCount >= numberOfRewardedToGain; }
    void OpenChest();
    void GainArmor();

    // The player stands in its range.
    bool playerNear() const { return _playerNear; }
    // The lid has finished opening and the armor was put on.
    bool won() const { return _won; }

    static void Reflect(eng::Fields<ArmorChestRewards>& f) {
        f("armorInChest", &ArmorChestRewards::armorInChest);
        f("numberOfRewardedToGain", &ArmorChestRewards::numberOfRewardedToGain);
        f("_chestTop", &ArmorChestRewards::_chestTop);
        f("_lightSpotRenderers", &ArmorChestRewards::_lightSpotRenderers);
        f("_lightOnColor", &ArmorChestRewards::_lightOnColor);
    }

  private:
    bool _playerNear = false;
    bool _won = false;
};
