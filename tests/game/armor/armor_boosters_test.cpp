// The thrusters: mounted on the body's bones from their templates, quiet when
// the handler wakes, switched on and off only when the wish changes.
#include "armor_world.h"
#include "render/particle_system.h"

namespace armor_test {
namespace {

class Boosters : public ArmorWorld {
  protected:
    Rig Thrusters() {
        auto tmpl = world().CreateTemplate("Player");
        // A thruster placed by hand, switched off in the template.
        auto hand = world().CreateTemplate("Hand");
        hand->SetParent(tmpl.get());
        hand->SetActive(false);
        auto* own = hand->AddComponent<eng::ParticleSystem>();
        own->playOnAwake = true;
        auto* handler = tmpl->AddComponent<ArmorSuitHandler>();
        handler->_listParticleBooster.push_back(eng::RefOf(own));
        auto foot = world().resources().LoadTemplate("Templates/Effects/ThrusterFoot");
        auto back = world().resources().LoadTemplate("Templates/Effects/ThrusterBack");
        handler->_boosterTemplates[ArmorSuitName::LeftFoot] = foot;
        handler->_boosterTemplates[ArmorSuitName::RightFoot] = foot;
        handler->_boosterTemplates[ArmorSuitName::Chest] = back;
        return BuildRig({0, 0, 0}, nullptr, tmpl);
    }
};

TEST_F(Boosters, MountedOnTheBonesAndQuietAtFirst) {
    Rig rig = Thrusters();
    auto& list = rig.handler->_listParticleBooster;
    ASSERT_EQ(list.size(), 4u);
    for (auto& ref : list) {
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->gameObject().activeInHierarchy());
        EXPECT_FALSE(ref->isPlaying());
    }
    // The mounted ones sit under their bones.
    int underFeet = 0, underChest = 0;
    for (auto& ref : list) {
        eng::Object* parent = ref->gameObject().parent();
        underFeet += parent == rig.Bone(ArmorSuitName::LeftFoot) ||
                     parent == rig.Bone(ArmorSuitName::RightFoot);
        underChest += parent == rig.Bone(ArmorSuitName::Chest);
    }
    EXPECT_EQ(underFeet, 2);
    EXPECT_EQ(underChest, 1);
    // The foot jets point down, the back one backwards and down.
    for (auto& ref : list) {
        const glm::vec3 jet = ref->transform().forward();
        if (ref->gameObject().name() == "ThrusterFoot") {
            EXPECT_LT(jet.y, -0.99f);
        }
        if (ref->gameObject().name() == "ThrusterBack") {
            EXPECT_LT(jet.z, -0.5f);
            EXPECT_LT(jet.y, -0.2f);
        }
    }
}

TEST_F(Boosters, SwitchOnlyWhenTheWishChanges) {
    Rig rig = Thrusters();
    auto& list = rig.handler->_listParticleBooster;
    rig.handler->ActivateBoosters(true);
    EXPECT_TRUE(rig.handler->AreBoostersActive());
    for (auto& ref : list) EXPECT_TRUE(ref->isPlaying());
    Frames(10);

    // Asked again: nothing is touched (one stopped by hand stays stopped).
    list[0]->Stop();
    rig.handler->ActivateBoosters(true);
    EXPECT_FALSE(list[0]->isPlaying());

    rig.handler->ActivateBoosters(false);
    EXPECT_FALSE(rig.handler->AreBoostersActive());
    for (auto& ref : list) EXPECT_FALSE(ref->isPlaying());
    rig.handler->ActivateBoosters(false);
    rig.handler->ActivateBoosters(true);
    for (auto& ref : list) EXPECT_TRUE(ref->isPlaying());
}

}  // namespace
}  // namespace armor_test
