// Instantiate: deep copy through the reflection table, references remapped.
#include <gtest/gtest.h>

#include "scene/ref_fields.h"
#include "scene/world.h"

using namespace eng;

namespace {
// Has one field for each way a copy can treat data: a plain value, a reference to an object, one
// to a component, a list of references, and a member the table leaves out.
struct Holder : Component {
    ENG_TYPE(Holder, Component)
  public:
    int value = 0;
    Ref<Object> target;  // inside or outside the copied tree
    Ref<Holder> peer;
    std::vector<Ref<Object>> many;
    std::string notReflected;  // not in the table: starts fresh in a copy
    // Each call adds a name and member pair and returns something callable, hence the chain.
    // Instantiate copies what is listed here, so a new field stays at its default in copies until
    // it is added.
    static void Reflect(Fields<Holder>& f) {
        f("value", &Holder::value)("target", &Holder::target)("peer", &Holder::peer)("many",
                                                                                     &Holder::many);
    }
};
}  // namespace

TEST(Instantiate, CopiesFieldsAndRemapsReferencesInsideTheTree) {
    World w;
    Object* outside = w.CreateObject("outside");
    auto root = w.CreateTemplate("root");
    auto child = w.CreateTemplate("child");
    child->SetParent(root.get(), false);
    auto* hr = root->AddComponent<Holder>();
    auto* hc = child->AddComponent<Holder>();
    hr->value = 7;
    hr->target = RefOf(child.get());
    hr->peer = RefOf(hc);
    // Mixes a reference inside the tree with one outside it, so the list has to be remapped
    // element by element: the first must become the copy's child, the second must stay as it is.
    hr->many = {RefOf(child.get()), RefOf(outside)};
    hr->notReflected = "x";
    hc->target = RefOf(outside);

    Object* copy = w.Instantiate(*root);
    auto* cr = copy->GetComponent<Holder>();
    // Only the root's name gains "(Clone)"; the child is still found under its plain name.
    Object* cchild = copy->Find("child");
    ASSERT_NE(cchild, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    EXPECT_EQ(cr->value, 7);
    EXPECT_EQ(cr->target.get(), cchild);
    EXPECT_EQ(cr->peer.get(), cchild->GetComponent<Holder>());
    EXPECT_EQ(cr->many[0].get(), cchild);
    EXPECT_EQ(cr->many[1].get(), outside);
    EXPECT_TRUE(cr->notReflected.empty());
    EXPECT_EQ(cchild->GetComponent<Holder>()->target.get(), outside);
    // The template is untouched.
    EXPECT_EQ(hr->target.get(), child.get());
}

TEST(Instantiate, KeepsInactiveChildrenInactiveAndPlacesAtPose) {
    World w;
    auto root = w.CreateTemplate("root");
    auto child = w.CreateTemplate("hidden");
    child->SetParent(root.get(), false);
    child->SetActive(false);
    child->transform().setLocalPosition({0, 1, 0});
    Object* parent = w.CreateObject("parent");
    parent->transform().setPosition({10, 0, 0});
    // The pose is in world space: with the parent at x = 10, a copy placed at x = 10 has local x =
    // 0. The hidden child's local y of 1 then puts it at world y = 5 + 1 = 6. The quaternion takes
    // w first, so this one is the identity.
    Object* copy = w.Instantiate(*root, glm::vec3(10, 5, 0), glm::quat(1, 0, 0, 0), parent);
    EXPECT_NEAR(copy->transform().position().y, 5, 1e-5);
    EXPECT_NEAR(copy->transform().localPosition().x, 0, 1e-5);
    Object* h = copy->Find("hidden");
    EXPECT_FALSE(h->activeSelf());
    EXPECT_NEAR(h->transform().position().y, 6, 1e-5);
}

TEST(Instantiate, TypedFormReturnsTheCopiedComponent) {
    World w;
    auto root = w.CreateTemplate("root");
    root->AddComponent<Holder>();
    // Copies the second of two Holders, so returning the first one by mistake would show the
    // default value 0 instead of 3.
    auto* second = root->AddComponent<Holder>();
    second->value = 3;
    Holder* copy = w.Instantiate(*second);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 3);
    EXPECT_EQ(copy->gameObject().GetComponents<Holder>()[1], copy);
}

TEST(Instantiate, DestroyedReferenceReadsGone) {
    World w;
    Object* a = w.CreateObject("a");
    Holder* h = w.CreateObject("b")->AddComponent<Holder>();
    h->target = RefOf(a);
    w.Destroy(a);
    // Destruction waits for the end of a frame, so the reference is checked only after one has
    // run.
    w.Frame(0.016f);
    EXPECT_FALSE(h->target);
    EXPECT_EQ(h->target.get(), nullptr);
}
