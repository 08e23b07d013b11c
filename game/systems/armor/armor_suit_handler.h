// ArmorSuitHandler: the player's armor switch that the rest of the game
// calls: worn or not, which armor the next call puts on, and the thruster
// effects of flight and hover.
#pragma once

#include <memory>
#include <vector>

#include "armor/armor_setter.h"
#include "armor/armor_suit_data.h"
#include "armor/armor_suit_transform_reference.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "render/particle_system.h"

class ArmorSuitHandler : public KSBehaviour {
    ENG_TYPE(ArmorSuitHandler, KSBehaviour)
  public:
    // Raised each time the armor is put on (its pieces are then still flying).
    eng::Event<> OnEquip_Armor;

    // The armor the next equip puts on.
    std::shared_ptr<ArmorSuitData> _selectedArmor;
    eng::Ref<ArmorSuitTransformReference> _armorSuitTransformReference;
    eng::Ref<ArmorSetter> _armorSetter;
    // The thruster effects, switched on with flight and hover.
    std::vector<eng::Ref<eng::ParticleSystem>> _listParticleBooster;
    // Thruster effect templates mounted on the body when the handler wakes,
    // under the bone of their place (through the bone map), and added to the
    // effect list.
    EngineSerializedDictionary<ArmorSuitName, std::shared_ptr<eng::Object>> _boosterTemplates;

    void Awake() override;

    // True: put `_selectedArmor` on unless it is already worn; it counts as
    // worn from this call on, while its pieces fly. False: take it off.
    void EquipArmor(bool enable);
    // Takes off whatever is on, selects `armorData` and puts it on.
    void SwitchArmor(std::shared_ptr<ArmorSuitData> armorData);
    // Selects without putting on.
    void SetArmorData(std::shared_ptr<ArmorSuitData> armorData);
    // Plays or stops every thruster effect; nothing when already so.
    void ActivateBoosters(bool enable);

    bool IsWearingArmor() const { return _isWearingArmor; }
    bool AreBoostersActive() const { return _areBoostersActives; }
    const std::shared_ptr<ArmorSuitData>& selectedArmor() const { return _selectedArmor; }
    // Worn, every piece landed on its bone.
    bool IsArmorAssembled() const;

    static void Reflect(eng::Fields<ArmorSuitHandler>& f) {
        f("_selectedArmor", &ArmorSuitHandler::_selectedArmor);
        f("_armorSuitTransformReference", &ArmorSuitHandler::_armorSuitTransformReference);
        f("_armorSetter", &ArmorSuitHandler::_armorSetter);
        f("_listParticleBooster", &ArmorSuitHandler::_listParticleBooster);
        f("_boosterTemplates", &ArmorSuitHandler::_boosterTemplates);
    }

  private:
    void MountBoosters();

    bool _isWearingArmor = false;
    bool _areBoostersActives = false;
};
