// Helpers over scene objects and transforms, on a real World: child lookups,
// transform resets, components under an object, destroying children.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/utils/extension_methods_objects.h"
#include "core/utils/ks_array_extensions.h"
#include "core/utils/ks_scene_object_extensions.h"
#include "core/utils/ks_transform_extensions.h"
#include "scene/world.h"

namespace {

// Builds one small object tree in a fresh world for every test and runs the helpers on it. Because
// the fixture rebuilds the tree each time, tests may move, disable or destroy objects without
// affecting one another. Helper messages end up in the world's captured log, which the lookup
// tests clear before each check so that a message belongs to one call. Marker holds no data; it
// only gives the component search something to find.
struct Marker : eng::Component {
    ENG_TYPE(Marker, eng::Component)
};

class SceneHelpers : public ::testing::Test {
  protected:
    SceneHelpers() {
        world.log().setEcho(false);
        world.log().setCapture(true);
        // root
        //   a
        //     target   (grandchild under the first child)
        //   target     (direct child, further along)
        //   targetLong
        root = world.CreateObject("root");
        // Creation order is sibling order. With a ahead of the direct target, the depth-first
        // search reaches the grandchild first, and with targetLong last, the prefix "targ" stops
        // at target.
        a = world.CreateObject("a", root);
        deep = world.CreateObject("target", a);
        direct = world.CreateObject("target", root);
        longer = world.CreateObject("targetLong", root);
    }
    eng::World world{eng::WorldOptions{}};
    // Pointers borrowed from the world, which the fixture never deletes. Once a test has destroyed
    // the children and run a frame, only root may still be used.
    eng::Object* root;
    eng::Object* a;
    eng::Object* deep;
    eng::Object* direct;
    eng::Object* longer;
};

TEST_F(SceneHelpers, ChildLookups) {
    using namespace KsSceneObjectExtensions;
    struct Case {
        // The lookups share this signature, which lets one table drive them all; the last argument
        // asks for an error when nothing is found.
        eng::Object* (*lookup)(const eng::Object&, std::string_view, bool);
        const char* name;
        eng::Object* expected;
    };
    const Case cases[] = {
        {GetChildObjectByName, "target", direct},  // grandchildren not looked at
        {GetChildObjectByName, "a", a},
        {GetChildObjectByNameRec, "target", deep},  // depth first: a's subtree before the sibling
        {GetChildObjectByNameRec, "a", a},
        {GetChildObjectByNameStart, "targ", direct},  // first child whose name starts so
        {GetChildObjectByNameStart, "targetL", longer},
    };
    for (const auto& c : cases) {
        world.log().clearCaptured();
        EXPECT_EQ(c.lookup(*root, c.name, true), c.expected) << c.name;
        // Reporting is switched on in the call above, so this proves that a successful lookup
        // stays silent even then.
        EXPECT_TRUE(world.log().captured().empty()) << c.name;
    }
}

TEST_F(SceneHelpers, MissingChildIsReportedOnlyWhenAsked) {
    using namespace KsSceneObjectExtensions;
    // The braced list deduces a single element type, so the three lookups must keep identical
    // signatures for this loop to compile.
    for (auto lookup : {GetChildObjectByName, GetChildObjectByNameRec, GetChildObjectByNameStart}) {
        world.log().clearCaptured();
        EXPECT_EQ(lookup(*root, "ghost", false), nullptr);
        EXPECT_TRUE(world.log().captured().empty());
        EXPECT_EQ(lookup(*root, "ghost", true), nullptr);
        // Exactly one message, even for the recursive lookup: it must report once for the whole
        // search, not once per visited level.
        ASSERT_EQ(world.log().captured().size(), 1u);
        EXPECT_EQ(world.log().captured()[0].level, eng::LogLevel::Error);
        EXPECT_EQ(world.log().captured()[0].text, "root do not have object ghost");
    }
    // A grandchild is a miss for the direct lookup.
    EXPECT_EQ(GetChildObjectByName(*root, "nothing-here", false), nullptr);
    EXPECT_EQ(GetChildObjectByName(*a, "target", true), deep);
}

TEST_F(SceneHelpers, TransformResets) {
    eng::Transform& parent = root->transform();
    // The parent is moved, turned and scaled so that a local reset and a world reset give
    // different results.
    parent.setPosition({5, 0, 0});
    parent.setRotation(eng::EulerToQuat({0, 90, 0}));
    parent.setLocalScale({2, 2, 2});
    eng::Transform& t = a->transform();
    t.setLocalPosition({1, 2, 3});
    t.setLocalEulerAngles({10, 20, 30});
    t.setLocalScale({3, 3, 3});

    EXPECT_EQ(&KSTransformExtensions::ResetLocalTransform(t), &t);
    EXPECT_EQ(t.localPosition(), glm::vec3(0));
    EXPECT_EQ(t.localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    EXPECT_NEAR(glm::distance(t.position(), glm::vec3(5, 0, 0)), 0, 1e-5);  // sits on its parent

    // The rotation is not set again: the parent's 90 degree turn already gives the child a world
    // rotation to undo.
    t.setLocalPosition({1, 2, 3});
    t.setLocalScale({3, 3, 3});
    KSTransformExtensions::ResetWorldTransform(t);
    EXPECT_NEAR(glm::length(t.position()), 0, 1e-5);
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), glm::quat(1, 0, 0, 0))), 1, 1e-5);
    // Only the local scale becomes one; the parent's factor of 2 still applies in the world.
    EXPECT_EQ(t.localScale(), glm::vec3(1));

    KSTransformExtensions::SetLocalY(t, 7);
    EXPECT_FLOAT_EQ(t.localPosition().y, 7);
}

TEST_F(SceneHelpers, ComponentsInChildrenOnlyLeavesOutTheObjectItself) {
    // The root carries a Marker too, so a search that included the object itself would return four
    // entries instead of three.
    root->AddComponent<Marker>();
    Marker* onA = a->AddComponent<Marker>();
    Marker* onDeep = deep->AddComponent<Marker>();
    Marker* onDirect = direct->AddComponent<Marker>();
    EXPECT_EQ(ExtensionMethods::GetComponentsInChildrenOnly<Marker>(*root),
              (std::vector<Marker*>{onA, onDeep, onDirect}));

    onDeep->setEnabled(false);
    EXPECT_EQ(
        KsArrayExtensions::RemoveDisable(std::vector<Marker*>{onA, nullptr, onDeep, onDirect}),
        (std::vector<Marker*>{onA, onDirect}));

    // Switching a off also hides deep below it, so only the marker on the direct child remains.
    a->SetActive(false);
    EXPECT_EQ(ExtensionMethods::GetComponentsInChildrenOnly<Marker>(*root),
              (std::vector<Marker*>{onDirect}));
    // Passing true brings back inactive objects. It also returns onDeep, whose component was
    // disabled above, so this search does not filter on the enabled flag.
    EXPECT_EQ(ExtensionMethods::GetComponentsInChildrenOnly<Marker>(*root, true),
              (std::vector<Marker*>{onA, onDeep, onDirect}));
}

TEST_F(SceneHelpers, DestroyChildrenAtTheEndOfTheFrame) {
    ExtensionMethods::DestroyChildren(root->transform());
    EXPECT_EQ(root->childCount(), 3u);  // deferred like any destroy
    world.Frame(1.f / 60);
    EXPECT_EQ(root->childCount(), 0u);
    // Only root is left at the top level: it survives itself, and its children were not turned
    // into roots.
    EXPECT_EQ(world.roots().size(), 1u);
}

}  // namespace
