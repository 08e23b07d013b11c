// Number and text helpers: score texts, remapping, rounding, timer texts and
// fuzzy word matching.
#include <gtest/gtest.h>

#include <string>

#include "core/utils/extension_methods_numbers.h"
#include "core/utils/ks_float_extensions.h"
#include "core/utils/text_similarity.h"

namespace {

struct ConvertCase {
    double score;
    const char* text;
};

TEST(ConvertFloat, ShortTextWithSuffix) {
    // clang-format off
    const ConvertCase cases[] = {
        {0, "0"},
        {0.05, "0.1"},       // one decimal goes to the nearest tenth
        {12.5, "12.5"},
        {899, "899"},
        {900, "0.9k"},
        {1000, "1k"},
        {1234, "1.2k"},      // cut off, not rounded
        {1299, "1.2k"},
        {899999, "899.9k"},
        {999999, "0.9M"},    // 999.9 is still >= 900: one more step
        {2.5e6, "2.5M"},
        {1e9, "1B"},
        {1e12, "1T"},
        {1e15, "1aa"},
        {1e18, "1ab"},
        {1e93, "1ba"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ExtensionMethods::ConvertFloat(c.score), c.text) << c.score;
}

TEST(ConvertFloat, FloatInputKeepsItsText) {
    EXPECT_EQ(ExtensionMethods::ConvertFloat(0.05f), "0.1");
    EXPECT_EQ(ExtensionMethods::ConvertFloat(2500000.f), "2.5M");
}

struct RemapCase {
    float value, from1, to1, from2, to2, expected;
};

TEST(Remap, ClampsThenMapsLinearly) {
    // clang-format off
    const RemapCase cases[] = {
        {5, 0, 10, 0, 100, 50},
        {-3, 0, 10, 0, 100, 0},        // below the range: from2
        {42, 0, 10, 0, 100, 100},      // above the range: to2
        {0.25f, 0, 1, 10, 20, 12.5f},
        {0.25f, 0, 1, 20, 10, 17.5f},  // reversed target
        {7, 5, 5, 1, 2, 1},            // empty source range
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ExtensionMethods::Remap(c.value, c.from1, c.to1, c.from2, c.to2),
                        c.expected)
            << c.value << " in [" << c.from1 << ", " << c.to1 << "]";
}

TEST(Round, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(ExtensionMethods::Round({0.5f, 1.5f, 2.5f}, 0), glm::vec3(0, 2, 2));
    EXPECT_EQ(ExtensionMethods::Round({-0.5f, -1.5f, 3.5f}, 0), glm::vec3(-0.f, -2, 4));
    // 0.125 and 0.375 are exact in binary, so they are true halves at 2 decimals.
    glm::vec3 r = ExtensionMethods::Round({0.125f, 0.375f, 1.23456f}, 2);
    EXPECT_FLOAT_EQ(r.x, 0.12f);
    EXPECT_FLOAT_EQ(r.y, 0.38f);
    EXPECT_FLOAT_EQ(r.z, 1.23f);
}

TEST(ToStringTime, MinutesAndSecondsOfWholeSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00"}, {59.99f, "00:59"}, {60, "01:00"}, {75.9f, "01:15"}, {6000, "100:00"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(KsFloatExtensions::ToStringTime(seconds), text) << seconds;
}

TEST(SetWordNormal, DropsCaseArticlesPunctuationAndBlanks) {
    // clang-format off
    const std::pair<const char*, const char*> cases[] = {
        {"The Cat", "cat"},
        {"Rock & Roll", "rockroll"},
        {"x-ray", "xray"},
        {"say \"hi\"", "sayhi"},
        {"Theatre", "atre"},  // "the" goes inside words too
        {"t he", "the"},      // blanks are removed after the articles
    };
    // clang-format on
    for (auto [in, out] : cases) EXPECT_EQ(JsonUtilityArray::SetWordNormal(in), out) << in;
}

class WordMatch : public ::testing::Test {
  protected:
    void SetUp() override {
        log.setEcho(false);
        log.setCapture(true);
    }
    eng::Log log;
};

TEST_F(WordMatch, PercentOfEditDistance) {
    struct Case {
        const char* a;
        const char* b;
        int percent;
    };
    // clang-format off
    const Case cases[] = {
        {"The Cat", "cat", 100},
        {"cat", "cot", 67},     // 100 - 100 / 3
        {"cats", "cat", 67},    // divided by the second text's length
        {"cat", "cats", 75},
        {"", "cat", 0},
        {"cat", "The", 0},      // normalises to nothing
        {"abcdef", "x", -500},  // far apart: below zero
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(JsonUtilityArray::PourcentageWordSame(c.a, c.b, log), c.percent)
            << c.a << " / " << c.b;
}

TEST_F(WordMatch, LogsTheNormalisedTexts) {
    JsonUtilityArray::PourcentageWordSame("The Cat", "Dog", log);
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.captured()[0].text, "text 1 : cat // text 2 : dog");
}

TEST_F(WordMatch, CheckWordPerWordsTriesEachPiece) {
    // The whole phrase matches well enough.
    EXPECT_EQ(JsonUtilityArray::CheckWordPerWords("cat", "the cat", 80, log), 100);
    EXPECT_TRUE(log.contains("Same : 100"));
    // Only one piece of the phrase matches: its score is the answer.
    EXPECT_EQ(JsonUtilityArray::CheckWordPerWords("dog", "cat,dog bird", 80, log), 100);
    // Nothing matches: the last piece's score.
    EXPECT_EQ(JsonUtilityArray::CheckWordPerWords("dog", "cat dot", 90, log), 67);
}

}  // namespace
