// Taking the armor off: seated pieces and pieces still in the air drop as
// loose physical objects that shrink away and leave nothing behind; the
// bonus component goes at once; switching suits drops the old pieces and
// flies the new ones.
#include <set>

#include "armor/suit_behavior.h"
#include "armor_world.h"
#include "physics/box_collider.h"
#include "physics/layer_mask.h"
#include "physics/rigidbody.h"

namespace armor_test {
namespace {

// A bonus that records its end.
class Bonus : public SuitBehavior {
    ENG_TYPE(Bonus, SuitBehavior)
  public:
    static inline int destroyed = 0;
    void OnDestroy() override {
        SuitBehavior::OnDestroy();
        ++destroyed;
    }
};

class Removal : public ArmorWorld {
  protected:
    // Names of every live object outside the services kit (whose sound
    // channels stay once made): what is left over is a stray.
    std::multiset<std::string> Census() const {
        const eng::Object* kit = &KSManager::instance(world())->gameObject();
        std::multiset<std::string> out;
        for (eng::Object* o : AllObjects())
            if (o != kit && !o->IsChildOf(*kit)) out.insert(o->name());
        return out;
    }
    bool AnyPieceOnTheBody(const Rig& rig) const {
        for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>())
            for (auto& c : rig.Bone(n)->children())
                if (c->CompareTag(ArmorSuit::ARMOR_PART_TAG) && !c->destroying()) return true;
        return false;
    }
    void ExpectLoosePhysical(const std::vector<eng::Object*>& pieces) {
        const int layer = eng::LayerMask::NameToLayer(ArmorSetter::NO_PLAYER_COLLISION_LAYER);
        ASSERT_GE(layer, 0);
        for (eng::Object* p : pieces) {
            EXPECT_EQ(p->parent(), nullptr) << p->name();
            EXPECT_EQ(p->layer(), layer) << p->name();
            auto* rb = p->GetComponent<eng::Rigidbody>();
            ASSERT_TRUE(rb) << p->name();
            EXPECT_TRUE(rb->useGravity());
            EXPECT_FALSE(rb->isKinematic());
            auto* box = p->GetComponent<eng::BoxCollider>();
            ASSERT_TRUE(box) << p->name();
            // Sized to the piece, not a unit box.
            EXPECT_LT(box->size().x, 0.9f) << p->name();
        }
    }
};

TEST_F(Removal, SeatedPiecesFallShrinkAndAreGoneAfterTwoPointSevenSeconds) {
    Rig rig = BuildRig({0, 3, 0}, Armor("Vitality"));
    // A non-armor child of a bone stays where it is.
    eng::Object* prop = world().CreateObject("Prop", rig.Bone(ArmorSuitName::RightHand));
    Seconds(0.1f);
    const auto before = Census();
    rig.handler->EquipArmor(true);
    Seconds(2.2f);
    ASSERT_TRUE(rig.handler->IsArmorAssembled());

    rig.handler->EquipArmor(false);
    EXPECT_FALSE(rig.handler->IsWearingArmor());
    EXPECT_FALSE(AnyPieceOnTheBody(rig));
    auto dropped = Tagged(ArmorSuit::ARMOR_PART_TAG);
    ASSERT_EQ(dropped.size(), 15u);
    ExpectLoosePhysical(dropped);
    EXPECT_EQ(prop->parent(), rig.Bone(ArmorSuitName::RightHand));
    const float startY = dropped[0]->transform().position().y;

    Seconds(1);
    // Real physics: they fell (towards the floor, from a body 3 up).
    EXPECT_LT(dropped[0]->transform().position().y, startY - 1);
    Seconds(1.45f);  // 2.45 s: still full size
    for (eng::Object* p : Tagged(ArmorSuit::ARMOR_PART_TAG))
        EXPECT_EQ(p->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(Tagged(ArmorSuit::ARMOR_PART_TAG).size(), 15u);
    Seconds(0.15f);  // shrinking
    for (eng::Object* p : Tagged(ArmorSuit::ARMOR_PART_TAG))
        EXPECT_LT(p->transform().localScale().x, 1.f);
    Seconds(0.15f);  // 2.75 s
    EXPECT_TRUE(Tagged(ArmorSuit::ARMOR_PART_TAG).empty());
    Frame();
    EXPECT_EQ(Census(), before);
}

TEST_F(Removal, TakingItOffMidFlightLeavesNothingFlyingAndNoStray) {
    Rig rig = BuildRig({0, 0, 0}, Armor("Attack"));
    Seconds(0.1f);
    const auto before = Census();
    rig.handler->EquipArmor(true);
    Seconds(0.5f);
    ASSERT_EQ(rig.setter->flyingCount(), 15u);

    rig.handler->EquipArmor(false);
    EXPECT_EQ(rig.setter->flyingCount(), 0u);
    auto dropped = Tagged(ArmorSuit::ARMOR_PART_TAG);
    ASSERT_EQ(dropped.size(), 15u);
    ExpectLoosePhysical(dropped);
    // None of them lands later on the body.
    Seconds(2);
    EXPECT_FALSE(AnyPieceOnTheBody(rig));
    Seconds(1);
    EXPECT_TRUE(Tagged(ArmorSuit::ARMOR_PART_TAG).empty());
    EXPECT_EQ(Census(), before);
}

TEST_F(Removal, TheBonusComponentGoesAtOnce) {
    world().types().Register<Bonus>();
    Bonus::destroyed = 0;
    Rig rig = BuildRig({0, 0, 0}, Armor("Basic"));
    rig.handler->EquipArmor(true);
    Seconds(2);
    eng::Object* chest = rig.Bone(ArmorSuitName::Chest)->child(0);
    chest->AddComponent<Bonus>();
    rig.handler->EquipArmor(false);
    Frame();
    EXPECT_EQ(Bonus::destroyed, 1);
    EXPECT_EQ(chest->GetComponent<Bonus>(), nullptr);
    EXPECT_FALSE(chest->destroying());  // the piece itself is still falling
}

TEST_F(Removal, SwitchingSuitsDropsTheOldPiecesAndFliesTheNewOnes) {
    Rig rig = BuildRig({0, 0, 0}, Armor("Basic"));
    int equips = 0;
    rig.handler->OnEquip_Armor.AddListener([&] { ++equips; });
    rig.handler->EquipArmor(true);
    Seconds(2);
    std::vector<eng::Object*> old = Tagged(ArmorSuit::ARMOR_PART_TAG);
    ASSERT_EQ(old.size(), 15u);

    auto attack = Armor("Attack");
    rig.handler->SwitchArmor(attack);
    EXPECT_EQ(rig.handler->selectedArmor(), attack);
    EXPECT_TRUE(rig.handler->IsWearingArmor());
    EXPECT_EQ(equips, 2);
    ExpectLoosePhysical(old);
    EXPECT_EQ(rig.setter->flyingCount(), 15u);
    EXPECT_EQ(Named("ArmorAttack(Clone)"), 1u);

    Seconds(2);
    EXPECT_TRUE(rig.handler->IsArmorAssembled());
    // The body wears the new suit's pieces only.
    for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Object* bone = rig.Bone(n);
        ASSERT_EQ(bone->childCount(), 1u) << EnumName(n);
        EXPECT_TRUE(std::find(old.begin(), old.end(), bone->child(0)) == old.end());
    }
    Seconds(1);
    for (eng::Object* o : AllObjects())
        EXPECT_TRUE(std::find(old.begin(), old.end(), o) == old.end());
}

TEST_F(Removal, SwitchingWithNothingWornPutsTheNewSuitOn) {
    Rig rig = BuildRig({0, 0, 0});
    int equips = 0;
    rig.handler->OnEquip_Armor.AddListener([&] { ++equips; });
    rig.handler->SwitchArmor(Armor("Fly"));
    EXPECT_TRUE(rig.handler->IsWearingArmor());
    EXPECT_EQ(equips, 1);
    Seconds(2);
    EXPECT_TRUE(rig.handler->IsArmorAssembled());
}

TEST_F(Removal, SettingTheArmorDataSelectsWithoutPuttingOn) {
    Rig rig = BuildRig({0, 0, 0});
    auto fly = Armor("Fly");
    rig.handler->SetArmorData(fly);
    EXPECT_EQ(rig.handler->selectedArmor(), fly);
    EXPECT_FALSE(rig.handler->IsWearingArmor());
    Frame();
    EXPECT_TRUE(Tagged(ArmorSuit::ARMOR_PART_TAG).empty());
    rig.handler->EquipArmor(true);
    EXPECT_EQ(Named("ArmorFly(Clone)"), 1u);
}

TEST_F(Removal, SwitchingTheBodyOffMidCallLandsThePiecesAtOnce) {
    Rig rig = BuildRig({0, 0, 0}, Armor("Basic"));
    rig.handler->EquipArmor(true);
    Seconds(0.3f);
    rig.root->SetActive(false);
    EXPECT_EQ(rig.setter->flyingCount(), 0u);
    rig.root->SetActive(true);
    EXPECT_TRUE(rig.handler->IsArmorAssembled());
}

}  // namespace
}  // namespace armor_test
