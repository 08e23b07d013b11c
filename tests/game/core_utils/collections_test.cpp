// Collection helpers: JSON arrays, shuffles, enum listings, bounded reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/utils/extension_methods.h"
#include "core/utils/json_utility_array.h"
#include "core/utils/ks_array_extensions.h"
#include "core/utils/ks_enum_extensions.h"
#include "core/utils/ks_vector_extensions.h"
#include "core/utils/list_extensions.h"

namespace {

// AB is A and B together (1 + 2 = 3), so the listings below meet a value of two bits as well as
// the empty None.
enum class Flags { None = 0, A = 1, B = 2, C = 4, AB = 3 };

struct Item {
    std::string name;
    int count = 0;
    bool operator==(const Item&) const = default;
};
// This has to stand in the same namespace as Item, because the JSON library finds the conversions
// through the type's own namespace.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, name, count)

}  // namespace

// C++ cannot list an enum's values itself, so they are given by hand, and a value left out here
// would be missing from the listings and the random draws. The unnamed namespace is closed around
// this because a specialization must belong to the namespace of its template.
template <>
struct EnumValues<Flags> {
    static constexpr std::array values{Flags::None, Flags::A, Flags::B, Flags::C, Flags::AB};
};

namespace {

TEST(JsonUtilityArray, BareArrayRoundTrip) {
    std::vector<Item> items{{"bolt", 3}, {"nut", 12}};
    std::string text = JsonUtilityArray::ToJson(items);
    // The library's objects keep their keys sorted, so count comes before name although the struct
    // declares them the other way round.
    EXPECT_EQ(text, R"([{"count":3,"name":"bolt"},{"count":12,"name":"nut"}])");
    EXPECT_EQ(JsonUtilityArray::FromJson<Item>(text), items);

    EXPECT_EQ(JsonUtilityArray::ToJson(std::vector<int>{}), "[]");
    EXPECT_EQ(JsonUtilityArray::FromJson<int>("[4, 5, 6]"), (std::vector<int>{4, 5, 6}));
}

TEST(JsonUtilityArray, BadTextGivesAnEmptyListAndAReason) {
    // In turn: no text, an array cut short, an object instead of an array, an element of the wrong
    // type, and a number followed by leftover text. The error string is new for each one, so an
    // earlier reason cannot satisfy the check.
    for (const char* bad : {"", "[1,", "{\"a\":1}", "[\"x\"]", "1}, \"y\": [2"}) {
        std::string error;
        EXPECT_TRUE(JsonUtilityArray::FromJson<int>(bad, &error).empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Shuffle, IsAPermutationAndReproducibleFromTheSeed) {
    std::vector<int> original(50);
    // The values 0 to 49 are all different, so a lost or doubled element would fail the
    // permutation check.
    std::iota(original.begin(), original.end(), 0);
    // Two generators with the same seed must give the same order, which holds only if the shuffle
    // draws from nothing but the generator passed in.
    std::mt19937 rng(7), again(7);
    std::vector<int> a = original, b = original;
    ExtensionMethods::Shuffle(a, rng);
    ExtensionMethods::Shuffle(b, again);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));

    std::vector<int> copy = KsArrayExtensions::Random(original, rng);
    EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), original.begin()));

    // The smallest sizes have nothing to swap, and an empty list must not lead to an index of size
    // minus one.
    std::vector<int> empty, one{9};
    ExtensionMethods::Shuffle(empty, rng);
    ExtensionMethods::Shuffle(one, rng);
    EXPECT_EQ(one, std::vector<int>{9});
}

// Three elements have 3 x 2 x 1 = 6 orders, and seen keeps each one once, so a size of 6 means
// that all came out. This catches a shuffle that cannot reach some order, not one that merely
// favours a few.
TEST(Shuffle, EveryOrderOfThreeCanComeOut) {
    std::mt19937 rng(3);
    std::vector<std::array<int, 3>> seen;
    for (int i = 0; i < 300; ++i) {
        std::array<int, 3> v{0, 1, 2};
        ExtensionMethods::Shuffle(v, rng);
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(RandomVector, ScaledDrawsInsideTheRange) {
    std::mt19937 rng(11);
    for (int i = 0; i < 200; ++i) {
        // Each axis is drawn from -1 to 1 and multiplied by its own scale of 2, 0 or 10. The zero
        // scale must give exactly 0 for y.
        glm::vec3 v = ExtensionMethods::Random({}, -1.f, 1.f, 2.f, 0.f, 10.f, rng);
        EXPECT_LE(std::abs(v.x), 2.f);
        EXPECT_EQ(v.y, 0.f);
        EXPECT_LE(std::abs(v.z), 10.f);
    }
}

TEST(EnumExtensions, ListsAndFlagSelections) {
    EXPECT_EQ(KSEnumExtensions::GetAllItems<Flags>(),
              (std::vector<Flags>{Flags::None, Flags::A, Flags::B, Flags::C, Flags::AB}));
    // A value is selected when all its bits are set in the argument. For AB (3), A, B and AB
    // itself qualify, and C (4) shares no bit. None has no bit that could be missing, so it is in
    // every selection.
    EXPECT_EQ(KSEnumExtensions::GetAllSelectedItems(Flags::AB),
              (std::vector<Flags>{Flags::None, Flags::A, Flags::B, Flags::AB}));
    EXPECT_EQ(KSEnumExtensions::GetAllSelectedItems(Flags::None),
              (std::vector<Flags>{Flags::None}));

    std::mt19937 rng(5);
    std::vector<Flags> drawn;
    // With five values and 200 draws, an even choice practically never misses one, and the fixed
    // seed keeps the outcome the same on each run.
    for (int i = 0; i < 200; ++i) drawn.push_back(ExtensionMethods::RandomEnumValue<Flags>(rng));
    for (Flags f : EnumValues<Flags>::values)
        EXPECT_NE(std::count(drawn.begin(), drawn.end(), f), 0);
}

// A failed TryGet returns false and sets the output to 0, so the -99 put there beforehand must not
// survive. RemoveAt works on a constant list and returns the result, which for an index outside
// the list is the full contents.
TEST(ArrayAndListReads, OutOfRangeIndicesAreHarmless) {
    const std::vector<int> list{10, 20, 30};
    struct Case {
        int index;
        bool found;
        int value;
        std::vector<int> removed;
    };
    const Case cases[] = {
        {0, true, 10, {20, 30}},
        {2, true, 30, {10, 20}},
        {3, false, 0, {10, 20, 30}},
        {-1, false, 0, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        int value = -99;
        EXPECT_EQ(ListExtensions::TryGet(list, c.index, value), c.found) << c.index;
        EXPECT_EQ(value, c.value) << c.index;
        EXPECT_EQ(KsArrayExtensions::RemoveAt(list, c.index), c.removed) << c.index;
    }
}

TEST(ForEach, VisitsEveryElementAndReturnsTheSource) {
    std::vector<int> v{1, 2, 3};
    // The callback takes its element by reference, so the doubling changes v itself. The address
    // check shows that the call returns that same vector and not a copy.
    auto& same = ExtensionMethods::ForEach(v, [](int& x) { x *= 2; });
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(v, (std::vector<int>{2, 4, 6}));
}

// The flat plane is x and z: a two-part (1, 2) becomes (1, 0, 2), and going back from (1, 2, 3)
// drops the height and gives (1, 3).
TEST(VectorExtensions, FlatForms) {
    EXPECT_EQ(KsVectorExtensions::ToFlattened({1, 2, 3}), glm::vec3(1, 0, 3));
    EXPECT_EQ(KsVectorExtensions::ToFlatVector3XZ({1, 2}), glm::vec3(1, 0, 2));
    EXPECT_EQ(KsVectorExtensions::ToFlatVector2({1, 2, 3}), glm::vec2(1, 3));
    EXPECT_EQ(KsVectorExtensions::SetY(glm::vec3(1, 2, 3), 9), glm::vec3(1, 9, 3));
}

}  // namespace
