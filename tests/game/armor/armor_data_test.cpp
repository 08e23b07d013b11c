// Suit data: the stored unlock flags by kind, the authoring step that fills a
// suit's piece map, the bone map, and the content's four suits.
#include <set>

#include "armor/suit_behavior.h"
#include "armor_world.h"

namespace armor_test {
namespace {

using Data = ArmorWorld;

// Each call makes a new object with nothing but its kind set, so two results of the same kind can
// agree on a flag only through the save data.
std::shared_ptr<ArmorSuitData> Kind(ArmorSuitType type) {
    auto a = std::make_shared<ArmorSuitData>();
    a->armorType = type;
    return a;
}

// The loop includes None, so even the basic armor reads locked until something has been stored for
// it.
TEST_F(Data, AFreshInstallReadsEveryKindLocked) {
    for (ArmorSuitType t : KSEnumExtensions::GetAllItems<ArmorSuitType>())
        EXPECT_FALSE(Kind(t)->GetArmorUnlocked(world())) << EnumName(t);
}

TEST_F(Data, TheFlagIsStoredPerKindAndTheBasicArmorAlwaysStoresTrue) {
    struct Case {
        ArmorSuitType type;
        bool written;
        bool stored;
        const char* key;
    };
    // The rows run in order against one store. The second Attack row therefore also shows that a
    // stored true can go back to false, while None ends as true whichever value is written.
    const Case cases[] = {
        {ArmorSuitType::Attack, true, true, "ARMORAttack"},
        {ArmorSuitType::Attack, false, false, "ARMORAttack"},
        {ArmorSuitType::Fly, true, true, "ARMORFly"},
        {ArmorSuitType::Vitality, true, true, "ARMORVitality"},
        {ArmorSuitType::None, false, true, "ARMORNone"},
        {ArmorSuitType::None, true, true, "ARMORNone"},
    };
    for (const Case& c : cases) {
        auto armor = Kind(c.type);
        // The opposite value goes in first, through the other setter, so a match below can't be
        // left over from an earlier row. For Attack with written false, true is stored and then
        // replaced by false.
        armor->SetArmorUnlocked(world(), !c.written);
        armor->setIsUnlocked(world(), c.written);
        EXPECT_EQ(armor->UnlockKey(), c.key);
        EXPECT_EQ(armor->isUnlocked(world()), c.stored) << c.key << " written " << c.written;
        // Reading the store by its literal key checks where the flag is kept, apart from the
        // armor's own getter.
        EXPECT_EQ(data->GetBool(c.key), c.stored) << c.key;
        // Another armor of the same kind shares the flag.
        EXPECT_EQ(Kind(c.type)->GetArmorUnlocked(world()), c.stored) << c.key;
    }
}

TEST_F(Data, WithoutSaveDataNothingIsStoredOrUnlocked) {
    world().Destroy(&data->gameObject());
    // The frame lets the destruction finish before the armor looks for its save data. The
    // fixture's data pointer must not be used from here on.
    Frame();
    auto armor = Kind(ArmorSuitType::Attack);
    armor->SetArmorUnlocked(world(), true);
    EXPECT_FALSE(armor->GetArmorUnlocked(world()));
}

// A suit root with one child per place, named after the place, plus strays.
std::shared_ptr<eng::Object> SuitRoot(eng::World& w) {
    auto root = w.CreateTemplate("Suit");
    root->AddComponent<ArmorSuit>();
    // Children are added in enum order and the stray comes last, so the places take indexes 0 to
    // 14 and Decoration 15. Tests below pick children by these indexes.
    for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        auto child = w.CreateTemplate(std::string(EnumName(n)) + "_Piece");
        child->SetParent(root.get());
    }
    w.CreateTemplate("Decoration")->SetParent(root.get());
    return root;
}

TEST_F(Data, SetDictionaryFillsEveryPlaceOnceAndLogsEach) {
    auto root = SuitRoot(world());
    auto* suit = root->GetComponent<ArmorSuit>();
    // Building the suit may log too; clearing here makes the total below count only what
    // SetDictionary writes.
    world().log().clearCaptured();
    suit->SetDictionary();

    ASSERT_EQ(suit->armorParts.size(), 15u);
    for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Object* piece = suit->GetPart(n);
        ASSERT_TRUE(piece) << EnumName(n);
        EXPECT_EQ(piece->name(), std::string(EnumName(n)) + "_Piece");
        EXPECT_EQ(world().log().count(std::string(EnumName(n)) + " Bones | " + piece->name()), 1u);
    }
    // With one matching line found for each of the fifteen places, a total of 15 leaves no room
    // for a line about Decoration.
    EXPECT_EQ(world().log().captured().size(), 15u);

    // Twice: an entry already there stays, even one set by hand.
    auto* chestOther = root->child(1);  // Head_Piece
    suit->armorParts[ArmorSuitName::Chest] = eng::RefOf(chestOther);
    using Map = std::map<ArmorSuitName, eng::Ref<eng::Object>>;
    // The snapshot is taken after the hand edit, so it holds Head_Piece under both Chest and Head,
    // and a second run that refilled Chest would differ from it.
    const Map before = suit->armorParts;
    suit->SetDictionary();
    EXPECT_TRUE(static_cast<const Map&>(suit->armorParts) == before);
    EXPECT_EQ(suit->GetPart(ArmorSuitName::Chest), chestOther);
}

TEST_F(Data, SetDictionaryReportsAMissingPlace) {
    auto root = SuitRoot(world());
    // Index 14 is the last place, just before Decoration. The child stays but its name no longer
    // matches, so Hip gets no entry at all and the map ends with 14.
    root->child(14)->setName("Belt");  // was Hip_Piece
    auto* suit = root->GetComponent<ArmorSuit>();
    suit->SetDictionary();
    EXPECT_EQ(suit->armorParts.size(), 14u);
    EXPECT_EQ(suit->GetPart(ArmorSuitName::Hip), nullptr);
    EXPECT_TRUE(world().log().contains("do not have object Hip"));
}

TEST_F(Data, ABoneMapAnswersNothingForAPlaceWithoutABone) {
    Rig rig = BuildRig({0, 0, 0});
    // Only the map entry goes; the bone object stays in the body, so the null answer comes from
    // the map and not from a missing object.
    rig.bones->bonesTransformRef.erase(ArmorSuitName::Head);
    EXPECT_EQ(rig.bones->GetTransformFromBone(ArmorSuitName::Head), nullptr);
    ASSERT_NE(rig.bones->GetTransformFromBone(ArmorSuitName::Chest), nullptr);
    EXPECT_EQ(rig.bones->GetTransformFromBone(ArmorSuitName::Chest)->object().name(), "Chest");
    // A copy of the body points at its own bones, not the original's.
    Rig copy = Rig{world().Instantiate(*rig.root), nullptr, nullptr, nullptr};
    // The map is taken from the copy itself; if its references still led to the first body, the
    // bone would not be a child of the copy's root.
    copy.bones = copy.root->GetComponent<ArmorSuitTransformReference>();
    EXPECT_TRUE(copy.Bone(ArmorSuitName::Chest)->IsChildOf(*copy.root));
}

// The content's suits: kinds, names, and fifteen distinct tagged pieces that
// the clone's map points at.
TEST_F(Data, EveryContentSuitHasFifteenDistinctTaggedPieces) {
    struct Case {
        const char* asset;
        ArmorSuitType type;
    };
    const Case cases[] = {{"Basic", ArmorSuitType::None},
                          {"Attack", ArmorSuitType::Attack},
                          {"Fly", ArmorSuitType::Fly},
                          {"Vitality", ArmorSuitType::Vitality}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        auto armor = Armor(c.asset);
        ASSERT_TRUE(armor);
        EXPECT_EQ(armor->armorType, c.type);
        EXPECT_FALSE(armor->armorTypeName.empty());
        EXPECT_FALSE(armor->armorIcon.empty());
        ASSERT_TRUE(armor->suit());
        // The checks run on a clone because the map's references must follow the copy: a piece
        // still belonging to the source suit would fail the parent check.
        eng::Object* clone = world().Instantiate(armor->suit()->gameObject());
        auto* suit = clone->GetComponent<ArmorSuit>();
        std::set<eng::Object*> distinct;
        for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
            eng::Object* piece = suit->GetPart(n);
            ASSERT_TRUE(piece) << EnumName(n);
            EXPECT_EQ(piece->parent(), clone) << EnumName(n);
            EXPECT_TRUE(piece->CompareTag(ArmorSuit::ARMOR_PART_TAG)) << EnumName(n);
            EXPECT_TRUE(piece->name().starts_with(EnumName(n))) << EnumName(n);
            EXPECT_GT(piece->childCount(), 0u) << EnumName(n);
            // The set drops repeats, so two places sharing one piece would leave 14 here instead
            // of 15.
            distinct.insert(piece);
        }
        EXPECT_EQ(distinct.size(), 15u);
        // Removed at once rather than at a later frame, so no suit is still in the world when the
        // next one is cloned.
        world().DestroyImmediate(clone);
    }
}

}  // namespace
}  // namespace armor_test
