// Compact JSON records: how a record declares its fields, what the text looks
// like, and that bad text fails without throwing.
#include "json/records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using ::testing::HasSubstr;

// Saved as integers by position, Gold being 2, so reordering or inserting values changes what
// existing text means.
enum class Rank { Bronze, Silver, Gold };

struct QuestRecord {
    std::string id;
    int stage = 0;
    Rank rank = Rank::Bronze;
    std::vector<int> done;
    bool operator==(const QuestRecord&) const = default;
};
// Must sit in the record's namespace for the JSON library to find the functions it generates. A
// field left out of this list is neither saved nor loaded.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(QuestRecord, id, stage, rank, done)

TEST(RecordsTest, CompactTextWithEnumsAsIntegersRoundTrips) {
    const QuestRecord quest{"storm-1", 3, Rank::Gold, {1, 2}};
    const std::string text = eng::ToCompactJson(quest);
    // Keys come out alphabetically because the library's default object is a sorted map, not in
    // declaration order.
    EXPECT_EQ(text, R"({"done":[1,2],"id":"storm-1","rank":2,"stage":3})");
    QuestRecord back;
    std::string error;
    ASSERT_TRUE(eng::FromJson(text, back, &error)) << error;
    EXPECT_EQ(back, quest);
}

TEST(RecordsTest, MissingFieldsKeepDefaults) {
    QuestRecord back;
    std::string error;
    ASSERT_TRUE(eng::FromJson(R"({"id":"old-save"})", back, &error)) << error;
    EXPECT_EQ(back, (QuestRecord{"old-save", 0, Rank::Bronze, {}}));
}

TEST(RecordsTest, InvalidUtf8IsReplacedNotThrown) {
    // The byte 0xFF cannot occur in UTF-8; it becomes U+FFFD, the bytes EF BF BD.
    const QuestRecord quest{"bad\xff", 0, Rank::Bronze, {}};
    EXPECT_EQ(eng::ToCompactJson(quest),
              "{\"done\":[],\"id\":\"bad\xEF\xBF\xBD\",\"rank\":0,\"stage\":0}");
}

TEST(RecordsTest, BadTextFailsWithReasonAndLeavesRecordAlone) {
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "parse error"},
        {"syntax", R"({"id": )", "parse error"},
        {"trailing text", R"({"id":"a"} x)", "parse error"},
        {"wrong field type", R"({"stage":"three"})", "type_error"},
        {"not an object", "[1, 2]", "type_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field differs from its default so that a partial load shows. In the "wrong field
        // type" case id is absent and would be reset before stage fails, so decoding straight into
        // the record would lose "kept".
        QuestRecord out{"kept", 5, Rank::Silver, {9}};
        std::string error;
        EXPECT_FALSE(eng::FromJson(c.text, out, &error));
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_EQ(out, (QuestRecord{"kept", 5, Rank::Silver, {9}}));
    }
}

}  // namespace
