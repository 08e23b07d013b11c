// Finding components by type: a type with its own reflected type is found
// through the type chain, anything else through the language's cast; both
// must give what a cast gives, in scene order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/world.h"

using namespace eng;

namespace lookup_test {

// Not reflected: only a cast can find it.
struct Hearing {
    virtual ~Hearing() = default;
};

struct Base : Component {
    ENG_TYPE(Base, Component)
};
struct Middle : Base {
    ENG_TYPE(Middle, Base)
};
// Declares no type of its own: its chain is Middle's.
struct Unnamed : Middle {};
struct Leaf : Unnamed, Hearing {
    ENG_TYPE(Leaf, Middle)
};
struct Other : Component, Hearing {
    ENG_TYPE(Other, Component)
};

template <class T>
std::string NameOf(T* t) {
    return dynamic_cast<const Component*>(t)->gameObject().name();
}

// One object per kind, in this order, under one root.
struct Scene {
    World world;
    Object* root = world.CreateObject("root");
    std::vector<Component*> made;
    Scene() {
        Add<Base>("base");
        Add<Middle>("middle");
        Add<Unnamed>("unnamed");
        Add<Leaf>("leaf");
        Add<Other>("other");
    }
    template <class T>
    void Add(const char* name) {
        made.push_back(world.CreateObject(name, root)->AddComponent<T>());
    }
    // Names of the objects whose components a cast to T finds.
    template <class T>
    std::vector<std::string> CastNames() const {
        std::vector<std::string> out;
        for (Component* c : made)
            if (dynamic_cast<T*>(c)) out.push_back(c->gameObject().name());
        return out;
    }
    template <class T>
    std::vector<std::string> FoundNames() const {
        std::vector<std::string> out;
        for (T* t : world.FindObjectsOfType<T>()) out.push_back(NameOf(t));
        return out;
    }
};

template <class T>
void ExpectLikeCast(const Scene& s, const char* what) {
    SCOPED_TRACE(what);
    const auto cast = s.CastNames<T>();
    EXPECT_EQ(s.FoundNames<T>(), cast);
    T* first = s.world.FindObjectOfType<T>();
    EXPECT_EQ(first ? NameOf(first) : "", cast.empty() ? "" : cast.front());
    for (Component* c : s.made)
        EXPECT_EQ(c->gameObject().GetComponent<T>(), dynamic_cast<T*>(c)) << c->gameObject().name();
}

}  // namespace lookup_test

TEST(ComponentLookup, FindsWhatACastFinds) {
    lookup_test::Scene s;
    lookup_test::ExpectLikeCast<Component>(s, "Component");
    lookup_test::ExpectLikeCast<lookup_test::Base>(s, "Base");
    lookup_test::ExpectLikeCast<lookup_test::Middle>(s, "Middle");
    lookup_test::ExpectLikeCast<lookup_test::Unnamed>(s, "Unnamed (no type of its own)");
    lookup_test::ExpectLikeCast<lookup_test::Leaf>(s, "Leaf");
    lookup_test::ExpectLikeCast<const lookup_test::Leaf>(s, "const Leaf");
    lookup_test::ExpectLikeCast<lookup_test::Other>(s, "Other");
    lookup_test::ExpectLikeCast<lookup_test::Hearing>(s, "Hearing (not reflected)");
}

TEST(ComponentLookup, UnnamedSubtypeIsFoundAsItsNamedBase) {
    lookup_test::Scene s;
    EXPECT_EQ(s.FoundNames<lookup_test::Middle>(),
              (std::vector<std::string>{"middle", "unnamed", "leaf"}));
    EXPECT_EQ(s.FoundNames<lookup_test::Unnamed>(), (std::vector<std::string>{"unnamed", "leaf"}));
}
