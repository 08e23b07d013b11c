// Content loading: object trees, nested templates, references, assets, and
// the errors that name file, object path and field.
#include <gtest/gtest.h>

#include "resources/resources.h"
#include "scene/ref_fields.h"
#include "scene/world.h"

using namespace eng;

namespace {
enum class Finish { Matte, Gloss };
// Gives the loader the names it accepts. The same names appear in the error for a bad value,
// "expected one of: Matte, Gloss".
ENG_ENUM_NAMES(Finish, {Finish::Matte, "Matte"}, {Finish::Gloss, "Gloss"})

struct Material : Asset {
    ENG_TYPE(Material, Asset)
  public:
    int hardness = 0;
    static void Reflect(Fields<Material>& f) { f("hardness", &Material::hardness); }
};
// Carries one field of each kind that content can fill: a number, an object reference, a shared
// asset, an enum and a list of enums.
struct Box : Component {
    ENG_TYPE(Box, Component)
  public:
    int size = 0;
    Ref<Object> other;
    std::shared_ptr<Material> asset;
    Finish finish = Finish::Matte;
    std::vector<Finish> finishes;
    static void Reflect(Fields<Box>& f) {
        f("size", &Box::size)("other", &Box::other)("asset", &Box::asset)("finish", &Box::finish)(
            "finishes", &Box::finishes);
    }
};

// Registers both types before anything is loaded, because content names its types as text and an
// unregistered name is an error, as with 'Nope' below. Every call returns a new world, so no test
// sees another's cached resources.
std::unique_ptr<World> MakeWorld() {
    auto w = std::make_unique<World>(WorldOptions{STORMSUIT_TEST_DATA_DIR "/content", 1, false});
    w->types().Register<Box>();
    w->types().Register<Material>();
    return w;
}
}  // namespace

TEST(Resources, LoadsTreeWithNestedTemplateOverridesAndReferences) {
    auto w = MakeWorld();
    auto yard = w->resources().LoadTemplate("Things/Yard");
    ASSERT_TRUE(yard);
    EXPECT_FALSE(yard->inScene());
    // The path is a chain of child names below the object it is called on, not counting that
    // object's own name.
    Object* top = yard->Find("Stack/Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponent<Box>()->size, 3);     // override applied
    EXPECT_NE(top->Find("Lid"), nullptr);             // template's own child
    EXPECT_EQ(top->GetComponents<Box>().size(), 1u);  // matched, not added
    // A reference from the outer template can point at an object that came from the nested one.
    EXPECT_EQ(yard->GetComponent<Box>()->other.get(), top);
    EXPECT_EQ(yard->GetComponent<Box>()->asset->hardness, 4);
    EXPECT_FALSE(yard->Find("Off")->activeSelf());

    Object* inst = w->Instantiate(*yard);
    // Object references move to the copy's own tree, while the asset pointer on the next line
    // stays the same one, so a change to that asset shows in every holder.
    EXPECT_EQ(inst->GetComponent<Box>()->other.get(), inst->Find("Stack/Top"));
    EXPECT_EQ(inst->GetComponent<Box>()->asset, yard->GetComponent<Box>()->asset);  // shared
}

// Each case names a file and the object path, field and message text its error must carry. An
// empty object means that the path isn't checked, while an empty field means that the error must
// name no field. The Loop case makes sure that a template including itself ends in an error and
// not in endless recursion.
TEST(Resources, MalformedContentNamesFileObjectAndField) {
    struct Case {
        const char* path;
        const char* object;
        const char* field;
        const char* what;
    } cases[] = {
        {"Bad/UnknownField", "X", "sise", "unknown field"},
        {"Bad/UnknownType", "X/Y", "", "unknown component type 'Nope'"},
        {"Bad/BadRef", "X", "other", "no object at path 'Missing/Path'"},
        {"Bad/BadValue", "X", "size", "type must be number"},
        {"Bad/BadEnumName", "X", "finish", "expected one of: Matte, Gloss"},
        {"Bad/BadEnumValue", "X", "finish", "expected one of: Matte, Gloss"},
        {"Bad/BadLayer", "X", "layer", "unknown layer 'Lava'"},
        {"Bad/NotJson", "(root)", "", "invalid JSON"},
        {"Bad/Loop", "", "", "includes itself"},
    };
    for (auto& c : cases) {
        auto w = MakeWorld();
        try {
            w->resources().LoadResource(c.path);
            // Reached only if nothing was thrown. The failure is recorded and the loop goes on, so
            // one run reports every bad case.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            std::string msg = e.what();
            // Matches just the end part of the file name, since what comes before it depends on
            // where the test data lies.
            EXPECT_NE(e.file.find(std::string(c.path) + ".json"), std::string::npos) << msg;
            if (*c.object) {
                EXPECT_EQ(e.objectPath, c.object) << msg;
            }
            EXPECT_EQ(e.field, c.field) << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
}

// Enums and layers load by name; a number still loads (older content), and dumps keep
// printing the number for an enum whose JSON form is its number.
TEST(Resources, EnumFieldsLoadByNameOrNumber) {
    auto w = MakeWorld();
    auto t = w->resources().LoadTemplate("Enums/Finishes");
    ASSERT_TRUE(t);
    const Box* box = t->GetComponent<Box>();
    EXPECT_EQ(box->finish, Finish::Gloss);
    EXPECT_EQ(box->finishes, (std::vector<Finish>{Finish::Gloss, Finish::Matte}));
    // The "Old" child covers the numeric form and must give the same value as the name does.
    EXPECT_EQ(t->Find("Old")->GetComponent<Box>()->finish, Finish::Gloss);
    EXPECT_EQ(t->layer(), 4);  // "Water"
    EXPECT_EQ(t->Find("Old")->layer(), 4);
    // Gloss is the second enumerator, so its number is 1.
    EXPECT_EQ(DumpFields(*box).at("finish"), json(1));
    EXPECT_EQ(EnumToName(Finish::Gloss), "Gloss");
}

// Unlike malformed content, which throws, a path that can't be used gives null: a missing file,
// one that climbs out with "..", an absolute one, or a resource of another type than the one asked
// for.
TEST(Resources, MissingAndUnsafePathsReadAsNothing) {
    auto w = MakeWorld();
    EXPECT_EQ(w->resources().LoadResource("Things/Nothing"), nullptr);
    EXPECT_EQ(w->resources().LoadResource("../scene/content/Things/Crate"), nullptr);
    EXPECT_EQ(w->resources().LoadResource("/etc/passwd"), nullptr);
    EXPECT_EQ(w->resources().Load<Material>("Things/Crate"), nullptr);  // wrong type
}

TEST(Resources, ListsFoldersAndUnloadsWhatNothingHolds) {
    auto w = MakeWorld();
    EXPECT_EQ(w->resources().List("Things"),
              (std::vector<std::string>{"Things/Crate", "Things/Steel", "Things/Yard"}));
    auto steel = w->resources().Load<Material>("Things/Steel");
    // The result is dropped, so only the cache still holds the crate. That makes it the one to go
    // when unused assets are unloaded, taking the count from 2 to 1.
    w->resources().LoadTemplate("Things/Crate");
    EXPECT_EQ(w->resources().cachedCount(), 2u);
    w->resources().UnloadUnusedAssets();
    EXPECT_EQ(w->resources().cachedCount(), 1u);  // steel is still held
    // Getting the same pointer back shows that steel was kept and not loaded a second time.
    EXPECT_EQ(w->resources().Load<Material>("Things/Steel"), steel);
}
