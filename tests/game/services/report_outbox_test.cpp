// Reports wait in the store until the counters they go with are on disk: a
// locked store holds them back, and what a killed run left pending is written
// at the next launch once, whatever the stored value holds.
#include <sqlite3.h>
#include <sys/stat.h>

#include "services/report_outbox.h"
#include "services_world.h"

namespace {

class ReportOutboxTest : public ServicesTest {
  protected:
    std::filesystem::path Folder() { return store().file().parent_path(); }
    void WriteReport(const std::vector<nlohmann::json>& lines) {
        std::ofstream out(Folder() / kAnalyticsFileName, std::ios::trunc);
        for (const auto& l : lines) out << l.dump() << "\n";
    }
};

const nlohmann::json kRecord = {
    {"level", 2}, {"score", 0.0}, {"status", "WIN"}, {"playTimeMs", 900}, {"played", 4}};

}  // namespace

TEST_F(ReportOutboxTest, AReportWaitsForTheStoreToSaveItsCounters) {
    Launch();
    RemoveReport();
    // Another process holds the write lock: the frame's save is refused.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store().file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ks().OnGameStarted(2);
    ks().OnGameFinished(true, 0);
    Frame(3);
    EXPECT_TRUE(ReportLines().empty());
    EXPECT_FALSE(store().IsSaved("LEVEL_PLAYED1"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(store().Flush());  // the store's own retry
    Frame(3);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 2u);  // the record and the first-level milestone
    EXPECT_EQ(lines[0].value("played", 0), 1);
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "1_level_played"}}));
}

TEST_F(ReportOutboxTest, WhatAKilledRunLeftPendingIsWrittenOnceAtLaunch) {
    struct Case {
        const char* what;
        std::string pending;                 // the stored value the kill left
        std::vector<nlohmann::json> before;  // the report file then
        std::vector<nlohmann::json> after;   // and after the next launch
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::vector<Case> cases = {
        {"saved, not yet written", "[" + kRecord.dump() + "]", {}, {kRecord}},
        {"written before the kill", "[" + kRecord.dump() + "]", {kRecord}, {kRecord}},
        {"an event and a record, the event written",
         "[" + kRecord.dump() + ",{\"event\":\"5_level_played\"}]",
         {{{"event", "5_level_played"}}},
         {{{"event", "5_level_played"}}, kRecord}},
        {"not JSON", "{\"level\":", {}, {}},
        {"not a list", "{\"event\":\"x\"}", {}, {}},
        {"nested values", "[{\"event\":{\"a\":[1]}}, 3, [], {}]", {}, {}},
        {"nested very deep", "[" + deep + "]", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        WriteReport(c.before);
        store().SetString(ReportOutbox::kStoredKey, c.pending);
        ASSERT_TRUE(store().Flush());
        Launch();
        EXPECT_EQ(ReportLines(), c.after);
        EXPECT_FALSE(store().HasKey(ReportOutbox::kStoredKey));
    }
}

// Something else under the report file's name: a pipe would block the frame
// for good. The report stays pending, for a later launch to write.
TEST_F(ReportOutboxTest, AReportFileThatIsNoRegularFileHoldsNothingUp) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        const std::filesystem::path report = Folder() / kAnalyticsFileName;
        std::filesystem::remove_all(report);
        c.make(report);
        ks().OnGameStarted(1);
        ks().OnGameFinished(true, 0);
        Frame(2);
        EXPECT_TRUE(store().HasKey(ReportOutbox::kStoredKey));
        EXPECT_TRUE(log().contains("report not written"));
        std::filesystem::remove_all(report);
    }
}
