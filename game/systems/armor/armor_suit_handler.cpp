/*
 * Keeps the worn flag, the selected armor and the thruster flag in step with the setter and the
 * particle systems. Putting on runs through EquipArmor, which passes the selection to the setter
 * and then raises the event. SwitchArmor takes off first, because EquipArmor(true) returns early
 * while the worn flag is set. Awake leaves the thrusters stopped, which matches the initial false
 * of _areBoostersActives.
 */
#include "armor/armor_suit_handler.h"

#include <string>

void ArmorSuitHandler::Awake() {
    KSBehaviour::Awake();
    // Mounting comes before the loop so that the new clones are also activated and stopped.
    MountBoosters();
    // Ready but quiet until a flight or a hover starts.
    for (auto& ref : _listParticleBooster)
        if (eng::ParticleSystem* p = ref.get()) {
            p->gameObject().SetActive(true);
            p->Stop();
        }
}

void ArmorSuitHandler::MountBoosters() {
    if (_boosterTemplates.empty()) return;
    ArmorSuitTransformReference* bones = _armorSuitTransformReference.get();
    if (!bones) {
        world().log().Warning("[ArmorSuitHandler] No bone map to mount the thrusters on");
        return;
    }
    for (auto& [place, effect] : _boosterTemplates) {
        eng::Transform* bone = bones->GetTransformFromBone(place);
        if (!bone || !effect) {
            world().log().Warning("[ArmorSuitHandler] No thruster mount at " +
                                  std::string(EnumName(place)));
            // A bad entry costs only its own thruster; the remaining places are still mounted.
            continue;
        }
        eng::Object* o = world().Instantiate(*effect, &bone->object());
        if (auto* p = o->GetComponent<eng::ParticleSystem>())
            _listParticleBooster.push_back(eng::RefOf(p));
    }
}

void ArmorSuitHandler::EquipArmor(bool enable) {
    if (!enable) {
        if (ArmorSetter* s = _armorSetter.get()) s->UnEquipArmor();
        _isWearingArmor = false;
        return;
    }
    if (_isWearingArmor) return;
    ArmorSetter* setter = _armorSetter.get();
    if (setter && _selectedArmor)
        setter->SetPartArmorToBones(*_selectedArmor);
    else
        world().log().Warning(std::string("[ArmorSuitHandler] Nothing to put on: ") +
                              (setter ? "no armor selected" : "no armor setter"));
    // Set before the event, so a listener sees the armor as worn and its own EquipArmor(true)
    // returns at once instead of recursing.
    _isWearingArmor = true;
    OnEquip_Armor.Invoke();
}

void ArmorSuitHandler::SwitchArmor(std::shared_ptr<ArmorSuitData> armorData) {
    if (ArmorSetter* s = _armorSetter.get()) s->UnEquipArmor();
    _isWearingArmor = false;
    _selectedArmor = std::move(armorData);
    EquipArmor(true);
}

// Armor already worn stays on: EquipArmor(true) then returns early, so the new selection shows
// only after a take-off.
void ArmorSuitHandler::SetArmorData(std::shared_ptr<ArmorSuitData> armorData) {
    _selectedArmor = std::move(armorData);
}

void ArmorSuitHandler::ActivateBoosters(bool enable) {
    if (enable == _areBoostersActives) return;
    for (auto& ref : _listParticleBooster)
        if (eng::ParticleSystem* p = ref.get()) {
            if (enable)
                p->Play();
            else
                p->Stop();
        }
    _areBoostersActives = enable;
}

bool ArmorSuitHandler::IsArmorAssembled() const {
    ArmorSetter* s = _armorSetter.get();
    return _isWearingArmor && s && s->IsAssembled();
}
