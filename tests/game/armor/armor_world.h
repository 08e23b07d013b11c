// A world for the armor: the services kit (sounds, haptics) over a store in a
// temporary folder, save data, the resources manager with the content's fire
// trail, a Game (with an empty map), real physics and tweens, and a floor.
// A rig built in code stands in for the player's body: fifteen bones named
// after the body places, with the bone map, the setter and the handler on
// its root. One frame is one physics step of 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "armor/armor_setter.h"
#include "armor/armor_suit.h"
#include "armor/armor_suit_data.h"
#include "armor/armor_suit_handler.h"
#include "armor/armor_suit_transform_reference.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "core/data_manager.h"
#include "core/ks_bootstrapper.h"
#include "core/resources_manager.h"
#include "flow/game.h"
#include "flow/map.h"
#include "physics/box_collider.h"
#include "physics/physics_world.h"
#include "platform/haptics.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "services/ks_manager.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"
#include "tween/tween_system.h"

namespace armor_test {

// Where the rig's bones sit, from its root: the player's standing body
// (flat here; the real body nests them).
inline const std::map<ArmorSuitName, glm::vec3>& BonePositions() {
    static const std::map<ArmorSuitName, glm::vec3> bones = {
        {ArmorSuitName::Chest, {0, 1.1f, 0}},
        {ArmorSuitName::Head, {0, 1.72f, 0}},
        {ArmorSuitName::TopLeftArm, {-0.25f, 1.6f, 0}},
        {ArmorSuitName::BottomLeftArm, {-0.25f, 1.3f, 0}},
        {ArmorSuitName::LeftHand, {-0.25f, 1.03f, 0}},
        {ArmorSuitName::TopRightArm, {0.25f, 1.6f, 0}},
        {ArmorSuitName::BottomRightArm, {0.25f, 1.3f, 0}},
        {ArmorSuitName::RightHand, {0.25f, 1.03f, 0}},
        {ArmorSuitName::TopLeftLeg, {-0.1f, 0.94f, 0}},
        {ArmorSuitName::BottomLeftLeg, {-0.1f, 0.52f, 0}},
        {ArmorSuitName::LeftFoot, {-0.1f, 0.12f, 0}},
        {ArmorSuitName::TopRightLeg, {0.1f, 0.94f, 0}},
        {ArmorSuitName::BottomRightLeg, {0.1f, 0.52f, 0}},
        {ArmorSuitName::RightFoot, {0.1f, 0.12f, 0}},
        {ArmorSuitName::Hip, {0, 1.0f, 0}},
    };
    return bones;
}

class ArmorWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    ArmorWorld() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        o.seed = 11;
        world_ = std::make_unique<eng::World>(o);
        world().log().setEcho(false);
        world().log().setCapture(true);
        test_support::AddStore(world(), folder_.path());
        haptics_ = test_support::AddSilentOutputs(world());
        physics_ = &eng::PhysicsWorld::Install(world());
        eng::TweenSystem::Install(world());
        RegisterGameTypes(world().types());
        KSBootstrapper::ExecuteKSManager(world());

        data = world().CreateObject("DataManager")->AddComponent<DataManager>();
        resources = world().CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
        resources->fireTrailArmorPart =
            world().resources().LoadTemplate("Templates/Effects/FireTrailArmorPart");
        EXPECT_TRUE(resources->fireTrailArmorPart);
        // The game builds its map on its first frame: an empty one.
        auto map = world().CreateTemplate("EmptyMap");
        map->AddComponent<Map>();
        resources->mapLast = map;
        game = world().CreateObject("Game")->AddComponent<Game>();

        eng::Object* floor = world().CreateObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->transform().setLocalScale({80, 1, 80});
        floor->AddComponent<eng::BoxCollider>();
        Frame();
    }
    ~ArmorWorld() override { world_.reset(); }

    struct Rig {
        eng::Object* root = nullptr;
        ArmorSetter* setter = nullptr;
        ArmorSuitHandler* handler = nullptr;
        ArmorSuitTransformReference* bones = nullptr;
        eng::Object* Bone(ArmorSuitName n) const {
            return &bones->GetTransformFromBone(n)->object();
        }
    };

    // The stand-in body at `position`, woken with its references set as a
    // template gives them. `selected` is the handler's armor; a template
    // given to fill may carry its own handler.
    Rig BuildRig(const glm::vec3& position, std::shared_ptr<ArmorSuitData> selected = nullptr,
                 std::shared_ptr<eng::Object> templateToFill = nullptr) {
        auto tmpl = templateToFill ? templateToFill : world().CreateTemplate("Player");
        auto* ref = tmpl->AddComponent<ArmorSuitTransformReference>();
        auto* setter = tmpl->AddComponent<ArmorSetter>();
        auto* handler = tmpl->GetComponent<ArmorSuitHandler>();
        if (!handler) handler = tmpl->AddComponent<ArmorSuitHandler>();
        for (auto& [place, at] : BonePositions()) {
            auto bone = world().CreateTemplate(std::string(EnumName(place)));
            bone->SetParent(tmpl.get());
            bone->transform().setLocalPosition(at);
            ref->bonesTransformRef[place] = eng::RefOf(bone.get());
        }
        handler->_armorSetter = eng::RefOf(setter);
        handler->_armorSuitTransformReference = eng::RefOf(ref);
        handler->_selectedArmor = std::move(selected);
        Rig r;
        r.root = world().Instantiate(*tmpl, position, glm::quat(1, 0, 0, 0));
        r.setter = r.root->GetComponent<ArmorSetter>();
        r.handler = r.root->GetComponent<ArmorSuitHandler>();
        r.bones = r.root->GetComponent<ArmorSuitTransformReference>();
        return r;
    }

    std::shared_ptr<ArmorSuitData> Armor(const std::string& name) {
        auto a = world().resources().Load<ArmorSuitData>("Armors/" + name);
        EXPECT_TRUE(a) << name;
        return a;
    }

    void Frame() { world().Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

    // Every live object of the scene, depth first.
    std::vector<eng::Object*> AllObjects() const {
        std::vector<eng::Object*> out;
        std::vector<eng::Object*> stack;
        for (auto& r : world_->roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            eng::Object* o = stack.back();
            stack.pop_back();
            if (o->destroying()) continue;
            out.push_back(o);
            for (auto& c : o->children()) stack.push_back(c.get());
        }
        return out;
    }
    std::vector<eng::Object*> Tagged(const std::string& tag) const {
        std::vector<eng::Object*> out;
        for (eng::Object* o : AllObjects())
            if (o->CompareTag(tag)) out.push_back(o);
        return out;
    }
    size_t Named(const std::string& name) const {
        size_t n = 0;
        for (eng::Object* o : AllObjects()) n += o->name() == name;
        return n;
    }

    eng::World& world() { return *world_; }
    const eng::World& world() const { return *world_; }
    const eng::NullHaptics& haptics() const { return *haptics_; }
    eng::AudioSource* Sound(const std::string& name) {
        return KSManager::instance(world())->soundManager->GetEffectAudioSource(name);
    }

    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
    Game* game = nullptr;
    eng::PhysicsWorld* physics_ = nullptr;

  private:
    test_support::TempFolder folder_{"armor"};
    std::unique_ptr<eng::World> world_;
    eng::NullHaptics* haptics_ = nullptr;
};

}  // namespace armor_test
