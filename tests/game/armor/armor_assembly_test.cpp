// Putting the armor on: the suit cloned behind and above, the fifteen flights
// with their trails, their landing exactly on the bones (of a moving body
// too), the timing of one flight, the sound and the suit root's end.
#include <glm/gtx/norm.hpp>

#include "armor_world.h"
#include "render/trail_renderer.h"

namespace armor_test {
namespace {

using Assembly = ArmorWorld;

bool SeatedExactly(eng::Object& piece, eng::Object& bone) {
    const eng::Transform& t = piece.transform();
    return piece.parent() == &bone && t.localPosition() == glm::vec3(0) &&
           t.localRotation() == glm::quat(1, 0, 0, 0) && t.localScale() == glm::vec3(1) &&
           glm::distance(t.position(), bone.transform().position()) < 1e-5f;
}

TEST_F(Assembly, PiecesFlyFromBehindAndAboveAndTheSuitIsCompleteOnlyWhenAllFifteenLanded) {
    Rig rig = BuildRig({3, 0, 2}, Armor("Basic"));
    rig.root->transform().setRotation(eng::EulerToQuat({0, 90, 0}));  // facing +X
    int equips = 0;
    rig.handler->OnEquip_Armor.AddListener([&] { ++equips; });

    rig.handler->EquipArmor(true);
    // Worn from the call on, while the pieces are still in the air.
    EXPECT_TRUE(rig.handler->IsWearingArmor());
    EXPECT_FALSE(rig.handler->IsArmorAssembled());
    EXPECT_EQ(equips, 1);
    ASSERT_EQ(Named("ArmorBasic(Clone)"), 1u);
    eng::Object* root = world().Find("ArmorBasic(Clone)");
    // 4 behind (-X here) and 5 above the setter, unrotated.
    EXPECT_LT(glm::distance(root->transform().position(), glm::vec3(-1, 5, 2)), 1e-5f);
    EXPECT_EQ(root->transform().rotation(), glm::quat(1, 0, 0, 0));
    // Every piece has left the suit for the game object, with a fire trail.
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(rig.setter->flyingCount(), 15u);
    auto pieces = Tagged(ArmorSuit::ARMOR_PART_TAG);
    ASSERT_EQ(pieces.size(), 15u);
    for (eng::Object* p : pieces) {
        EXPECT_EQ(p->parent(), &game->gameObject()) << p->name();
        EXPECT_TRUE(p->GetComponentInChildren<eng::TrailRenderer>()) << p->name();
    }

    std::vector<ArmorSuitName> order;
    int frames = 0;
    while (!rig.handler->IsArmorAssembled() && frames < 200) {
        Frame();
        ++frames;
        for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
            eng::Object* bone = rig.Bone(n);
            bool seated = false;
            for (auto& c : bone->children()) seated |= c->CompareTag(ArmorSuit::ARMOR_PART_TAG);
            if (seated && std::find(order.begin(), order.end(), n) == order.end())
                order.push_back(n);
        }
        // Complete exactly when the last one is down.
        EXPECT_EQ(rig.handler->IsArmorAssembled(), order.size() == 15u) << frames;
        EXPECT_EQ(rig.setter->flyingCount(), 15u - order.size()) << frames;
    }
    // Flights of 0.8 to 1.8 s, plus the first frame.
    EXPECT_GE(frames, int(0.8f / kDt));
    EXPECT_LE(frames, int(1.8f / kDt) + 2);
    ASSERT_EQ(order.size(), 15u);
    for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Object* bone = rig.Bone(n);
        ASSERT_EQ(bone->childCount(), 1u) << EnumName(n);
        EXPECT_TRUE(SeatedExactly(*bone->child(0), *bone)) << EnumName(n);
        EXPECT_TRUE(bone->child(0)->name().starts_with(EnumName(n)));
    }
    EXPECT_EQ(equips, 1);
    EXPECT_FALSE(haptics().played().empty());

    // Trails go out a second after their landing; the emptied suit root at 2 s.
    Seconds(1.3f);
    EXPECT_EQ(Named("FireTrailArmorPart"), 0u);
    EXPECT_EQ(Named("ArmorBasic(Clone)"), 0u);
    EXPECT_TRUE(rig.handler->IsArmorAssembled());
}

TEST_F(Assembly, CallingTheArmorTwiceAssemblesOnce) {
    Rig rig = BuildRig({0, 0, 0}, Armor("Basic"));
    int equips = 0;
    rig.handler->OnEquip_Armor.AddListener([&] { ++equips; });
    rig.handler->EquipArmor(true);
    Frames(5);
    rig.handler->EquipArmor(true);
    EXPECT_EQ(equips, 1);
    EXPECT_EQ(Named("ArmorBasic(Clone)"), 1u);
    EXPECT_EQ(Tagged(ArmorSuit::ARMOR_PART_TAG).size(), 15u);
}

TEST_F(Assembly, PiecesLandOnAMovingBody) {
    Rig rig = BuildRig({0, 0, 0}, Armor("Fly"));
    rig.handler->EquipArmor(true);
    // Running at 12 units per second, turning as it goes.
    for (int i = 0; i < 100; ++i) {
        rig.root->transform().Translate({0.24f, 0, 0.1f});
        rig.root->transform().Rotate({0, 2, 0});
        Frame();
    }
    EXPECT_TRUE(rig.handler->IsArmorAssembled());
    for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Object* bone = rig.Bone(n);
        ASSERT_EQ(bone->childCount(), 1u) << EnumName(n);
        EXPECT_TRUE(SeatedExactly(*bone->child(0), *bone)) << EnumName(n);
    }
}

TEST_F(Assembly, OneFlightFollowsItsCurveAndSeatsOnTheFrameItsTimeIsUp) {
    Rig rig = BuildRig({0, 0, 0});
    eng::Object* bone = rig.Bone(ArmorSuitName::Head);
    eng::Object* piece = world().CreateObject("Piece");
    piece->transform().setPosition({0, 10, -5});
    piece->transform().setLocalScale({2, 2, 2});
    int landed = 0;
    // A step of 1/8 s adds up to 1 exactly: the flight is 8 steps long.
    const float dt = 0.125f;
    rig.setter->LerpToBonesRoutine(piece->transform(), bone->transform(), 1.0f, 0.25f,
                                   [&] { ++landed; });
    EXPECT_EQ(piece->parent(), &game->gameObject());
    // The wait, then the curve's first point: still where it stood.
    for (int i = 0; i < 2; ++i) {
        world().Frame(dt);
        EXPECT_EQ(piece->transform().position(), glm::vec3(0, 10, -5)) << i;
    }
    float highest = 0;
    for (int i = 0; i < 7; ++i) {
        world().Frame(dt);
        EXPECT_EQ(landed, 0) << i;
        EXPECT_EQ(piece->parent(), &game->gameObject());
        highest = std::max(highest, piece->transform().position().y);
    }
    // The control point sits 6 (give or take 5) above the start: the piece climbs first.
    EXPECT_GT(highest, 10.f);
    world().Frame(dt);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(SeatedExactly(*piece, *bone));
    world().Frame(dt);
    EXPECT_EQ(landed, 1);
}

TEST_F(Assembly, SuitBuildSoundsHalfASecondIn) {
    Rig rig = BuildRig({0, 0, 0}, Armor("Attack"));
    rig.handler->EquipArmor(true);
    Frames(24);  // 0.48 s
    EXPECT_EQ(Sound("SuitBuild"), nullptr);
    Frames(2);
    ASSERT_NE(Sound("SuitBuild"), nullptr);
    EXPECT_TRUE(Sound("SuitBuild")->isPlaying());
    EXPECT_FLOAT_EQ(Sound("SuitBuild")->volume, 1);
}

TEST_F(Assembly, AFlightWhoseBoneGoesLeavesNoPieceInTheAir) {
    Rig rig = BuildRig({0, 0, 0}, Armor("Basic"));
    rig.handler->EquipArmor(true);
    Frames(5);
    world().Destroy(rig.Bone(ArmorSuitName::LeftHand));
    Seconds(2);
    EXPECT_EQ(rig.setter->flyingCount(), 0u);
    EXPECT_EQ(Tagged(ArmorSuit::ARMOR_PART_TAG).size(), 14u);
}

}  // namespace
}  // namespace armor_test

namespace armor_test {
namespace {

// The player's own body: its bone map, its default armor and its thrusters.
TEST_F(Assembly, ThePlayersBodyWearsItsDefaultArmor) {
    auto tmpl = world().resources().LoadTemplate("Templates/Player");
    ASSERT_TRUE(tmpl);
    eng::Object* player = world().Instantiate(*tmpl, glm::vec3(0, 0.01f, 0), glm::quat(1, 0, 0, 0));
    auto* bones = player->GetComponent<ArmorSuitTransformReference>();
    auto* handler = player->GetComponent<ArmorSuitHandler>();
    ASSERT_TRUE(bones && handler);
    for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Transform* bone = bones->GetTransformFromBone(n);
        ASSERT_TRUE(bone) << EnumName(n);
        EXPECT_EQ(bone->object().name(), EnumName(n));
        EXPECT_TRUE(bone->object().IsChildOf(*player));
    }
    ASSERT_TRUE(handler->selectedArmor());
    EXPECT_EQ(handler->selectedArmor()->armorType, ArmorSuitType::None);
    EXPECT_EQ(handler->_listParticleBooster.size(), 3u);

    handler->EquipArmor(true);
    Seconds(2);
    EXPECT_TRUE(handler->IsArmorAssembled());
    for (ArmorSuitName n : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Object& bone = bones->GetTransformFromBone(n)->object();
        int pieces = 0;
        for (auto& c : bone.children())
            if (c->CompareTag(ArmorSuit::ARMOR_PART_TAG)) {
                ++pieces;
                EXPECT_TRUE(SeatedExactly(*c, bone)) << EnumName(n);
            }
        EXPECT_EQ(pieces, 1) << EnumName(n);
    }

    // Dropped, the pieces start inside the body and fall through it without
    // pushing it aside.
    const glm::vec3 at = player->transform().position();
    handler->EquipArmor(false);
    Seconds(1);
    EXPECT_LT(glm::distance(player->transform().position(), at), 1e-4f);
}

}  // namespace
}  // namespace armor_test
