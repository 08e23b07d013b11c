// KeyValueStore: typed values through the real file, when writes reach it,
// deletes, and what happens with corrupt files and unusable folders.
#include "store/store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <limits>
#include <variant>

#include "store/data_folder.h"
#include "test_support.h"

namespace {

using eng::KeyValueStore;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempFolder;
using store_test::WriteFile;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Gives each test its own temp folder and a captured log. Tests open stores as locals, which close
// before the folder and the log they use are destroyed. Opening a second store on the same folder
// is how a test reads back what really reached the file.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.setEcho(false);
        log.setCapture(true);
        // An ASSERT returns from its function, which a constructor does not allow, so this check
        // lives in SetUp.
        ASSERT_FALSE(folder.path().empty());
    }

    std::unique_ptr<KeyValueStore> OpenStore() {
        std::string error;
        auto store = KeyValueStore::Open(folder.path(), log, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    fs::path file() const { return folder.path() / "store.db"; }

    // Counts error lines alone, so tests can demand an exact number without minding messages of
    // other levels.
    size_t ErrorLines() const {
        size_t n = 0;
        for (const auto& line : log.captured()) n += line.level == eng::LogLevel::Error;
        return n;
    }

    TempFolder folder;
    eng::Log log;
};

// The alternative held by the variant picks the setter and getter; sqliteType is the storage type
// the row must have in the file.
struct RoundTripCase {
    std::string key;
    std::variant<int, float, std::string> value;
    std::string sqliteType;
};

TEST_F(StoreTest, TypedValuesSurviveReopenWithSqliteTypes) {
    // The string with a NUL needs its explicit length of 3, or it would end at "a". Floats widen
    // to SQLite's double and narrow back without loss, so even the tiny and huge ones are compared
    // exactly.
    const std::vector<RoundTripCase> cases = {
        {"int", 42, "integer"},
        {"int min", INT_MIN, "integer"},
        {"int max", INT_MAX, "integer"},
        {"float", 3.25f, "real"},
        {"float tiny", 1e-30f, "real"},
        {"float huge", std::numeric_limits<float>::max(), "real"},
        {"string", std::string("hello"), "text"},
        {"string empty", std::string(), "text"},
        {"string utf8", std::string("h\xC3\xA9llo \xE2\x9C\x93"), "text"},
        {"string nul", std::string("a\0b", 3), "text"},
        // Keys and values are bound, never pasted into SQL.
        {"'); DROP TABLE kv; --", std::string("' OR 1=1 --"), "text"},
    };
    {
        // The inner scope closes this store, so the reads below come from the file and not from
        // its memory.
        auto store = OpenStore();
        for (const auto& c : cases) {
            if (auto* i = std::get_if<int>(&c.value)) store->SetInt(c.key, *i);
            if (auto* f = std::get_if<float>(&c.value)) store->SetFloat(c.key, *f);
            if (auto* s = std::get_if<std::string>(&c.value)) store->SetString(c.key, *s);
        }
        ASSERT_TRUE(store->Flush());
    }
    RawDb raw(file());
    auto store = OpenStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(store->HasKey(c.key));
        if (auto* i = std::get_if<int>(&c.value)) {
            // The fallback -1 differs from each stored number, so a missing key or a wrong type
            // can't pass as success.
            EXPECT_EQ(store->GetInt(c.key, -1), *i);
        } else if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(store->GetFloat(c.key, -1.f), *f);
        } else {
            EXPECT_EQ(store->GetString(c.key, "?"), std::get<std::string>(c.value));
        }
        auto row = raw.Row(c.key);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->type, c.sqliteType);
    }
    // Exactly one row per case: no key was split, merged or run as SQL.
    EXPECT_EQ(raw.Count(), static_cast<int>(cases.size()));
}

TEST_F(StoreTest, OtherTypeReadsDefaultButIntReadsAsFloat) {
    {
        // There is no Flush here: leaving the scope closes the store, and closing saves.
        auto store = OpenStore();
        store->SetInt("i", 7);
        store->SetFloat("f", 2.5f);
        store->SetString("s", "12");
    }
    auto store = OpenStore();
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // An int widens to float, 7 to 7.0, but a float is not cut down to an int: 2.5 gives the
    // fallback, not 2. The text "12" is not parsed as a number.
    const Case cases[] = {
        {"i", 7, 7.f, "def"},
        {"f", -1, 2.5f, "def"},
        {"s", -1, -1.f, "12"},
        {"missing", -1, -1.f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "def"), c.asString);
    }
}

TEST_F(StoreTest, ValuesWrittenByOthersNarrowSensibly) {
    OpenStore().reset();  // creates the table
    {
        RawDb raw(file());
        raw.Exec(
            "INSERT INTO kv VALUES ('big', 1099511627776), ('small', -1099511627776),"
            " ('huge real', 1e300), ('null', NULL), ('blob', x'0102')");
    }
    auto store = OpenStore();
    // 1099511627776 is 2^40, too wide for an int. It clamps to the nearest limit; keeping the low
    // 32 bits would give 0. As a power of two it is exact as a float.
    EXPECT_EQ(store->GetInt("big"), INT_MAX);
    EXPECT_EQ(store->GetInt("small"), INT_MIN);
    EXPECT_FLOAT_EQ(store->GetFloat("big"), 1099511627776.f);
    // 1e300 is beyond the float range and becomes infinity.
    EXPECT_EQ(store->GetFloat("huge real"), std::numeric_limits<float>::infinity());
    // HasKey asks whether the row exists, not whether its value is readable: null and blob rows
    // are present, yet each typed read gives its fallback.
    for (const char* key : {"null", "blob"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->GetInt(key, 5), 5);
        EXPECT_EQ(store->GetFloat(key, 5.f), 5.f);
        EXPECT_EQ(store->GetString(key, "d"), "d");
    }
}

TEST_F(StoreTest, WritesAreReadableAtOnceButReachTheFileOnlyAtFlush) {
    auto store = OpenStore();
    // A second connection sees just what has been committed, so it tells the file's contents from
    // the store's memory.
    RawDb raw(file());
    store->SetInt("coins", 10);
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_FALSE(raw.Row("coins"));
    ASSERT_TRUE(store->Flush());
    auto row = raw.Row("coins");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text, "10");
}

TEST_F(StoreTest, TickFlushesOnceChangesAreOneSecondOld) {
    auto store = OpenStore();
    RawDb raw(file());
    // An idle tick must not start the delay. Counted from here, the change would already be saved
    // at 101.0.
    store->Tick(100.0);  // nothing to save
    store->SetInt("a", 1);
    // Setters take no time, so a change's age counts from the first tick that sees it: 0.75 s at
    // 101.0, and a full second at 101.25. Quarter seconds are exact in binary, so the boundary is
    // hit without rounding.
    store->Tick(100.25);  // first frame that sees the change
    store->Tick(101.0);
    EXPECT_FALSE(raw.Row("a"));
    store->Tick(101.25);
    EXPECT_TRUE(raw.Row("a"));

    // The delay starts again for the next change.
    store->SetInt("b", 2);
    store->Tick(101.5);
    store->Tick(102.25);
    EXPECT_FALSE(raw.Row("b"));
    store->Tick(102.5);
    EXPECT_TRUE(raw.Row("b"));
}

// Another process (a second copy of the game, a sqlite3 shell) holds the write
// lock: the game loop must never wait for it, and nothing may be lost.
TEST_F(StoreTest, ALockHeldElsewhereIsRetriedWithABackOffAndNeverWaitedFor) {
    auto store = OpenStore();
    RawDb holder(file());
    RawDb reader(file());
    // Takes the write lock at once, without writing anything. In WAL mode the other connection can
    // still read meanwhile.
    holder.Exec("BEGIN IMMEDIATE");
    store->SetInt("a", 1);
    store->SetString("b", "two");

    // Tries at 101 (then waits 1 s), 102 (2 s), 104 (4 s), 108 ...
    const auto started = std::chrono::steady_clock::now();
    store->Tick(100.0);
    // Sixteen ticks, of which three try to save, at 101, 102 and 104. The others fall inside a
    // waiting period and leave the file alone.
    for (double t = 101.0; t < 105.0; t += 0.25) store->Tick(t);
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A store that waited for the lock would spend a second on each of the tries.
    EXPECT_LT(waited, 0.9);
    EXPECT_EQ(store->refusedSaves(), 3);
    EXPECT_EQ(store->unsavedCount(), 2u);
    EXPECT_FALSE(reader.Row("a"));
    EXPECT_EQ(store->GetInt("a"), 1);  // the game still reads its own values
    ASSERT_EQ(ErrorLines(), 1u);       // one line for the whole run of refusals
    EXPECT_THAT(log.captured()[0].text, HasSubstr("keeping 2 unsaved changes"));

    holder.Exec("COMMIT");
    store->SetInt("c", 3);  // a change made while waiting goes with the rest
    // The lock is free by now, but the wait of 4 s that began at 104 still runs. The new change
    // does not bring the next try forward.
    store->Tick(107.75);
    EXPECT_FALSE(reader.Row("a"));
    store->Tick(108.0);
    EXPECT_TRUE(reader.Row("a"));
    EXPECT_TRUE(reader.Row("b"));
    EXPECT_TRUE(reader.Row("c"));
    EXPECT_EQ(store->refusedSaves(), 0);
    EXPECT_THAT(log.captured().back().text, HasSubstr("again after 3 refused saves"));

    // The back-off starts over for the next run of refusals.
    holder.Exec("BEGIN IMMEDIATE");
    store->SetInt("a", 2);
    // The change is first seen at 110, tried and refused at 111, and tried again at 112. That is a
    // wait of 1 s again, not the 8 s that the earlier run would have reached.
    store->Tick(110.0);
    store->Tick(111.0);
    EXPECT_EQ(store->refusedSaves(), 1);
    holder.Exec("COMMIT");
    store->Tick(111.75);
    // The lock is already free, so the old value here shows that the wait is kept to.
    EXPECT_EQ(reader.Row("a")->text, "1");
    store->Tick(112.0);
    EXPECT_EQ(reader.Row("a")->text, "2");
}

TEST_F(StoreTest, ClosingWithTheLockStillHeldReportsWhatItCouldNotWrite) {
    {
        auto store = OpenStore();
        store->SetInt("kept", 1);
        // Saved before the lock is taken, so the later delete has a real row to lose.
        ASSERT_TRUE(store->Flush());
        RawDb holder(file());
        holder.Exec("BEGIN IMMEDIATE");
        store->SetInt("LEVEL1", 5);
        store->SetString("PSEUDO1", "Ada");
        store->DeleteKey("kept");
        // Three changes are pending: two sets and one delete. Close returns false when it has to
        // give up on them.
        EXPECT_FALSE(store->Close(0.05));
        // The lock is free before the store is destroyed. The rows checked below show that a
        // closed store does not try again from its destructor.
        holder.Exec("COMMIT");
        store->SetInt("after", 1);  // closed: stays in memory
    }
    ASSERT_EQ(ErrorLines(), 2u);  // the refused save, then what was lost
    const std::string& line = log.captured().back().text;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Each lost change is written as key=value, with strings in quotes and deletes marked, so the
    // values can be recovered from the log by hand.
    for (const char* part : {"3 changes", "LEVEL1=5", "PSEUDO1=\"Ada\"", "kept=(deleted)"})
        EXPECT_THAT(line, HasSubstr(part));
    RawDb raw(file());
    EXPECT_TRUE(raw.Row("kept"));
    EXPECT_FALSE(raw.Row("LEVEL1"));
    EXPECT_FALSE(raw.Row("after"));
}

TEST_F(StoreTest, UnsavedChangesAreSavedOnClose) {
    // The temporary store is destroyed at the end of this statement, which saves the value before
    // the next line opens the file again.
    OpenStore()->SetString("name", "Ada");
    EXPECT_EQ(OpenStore()->GetString("name"), "Ada");
}

// Counts complete transactions in the live WAL: a frame header's second word is
// non-zero only on the last frame of a commit; frames from before a WAL reset
// carry old salts.
int WalCommits(const fs::path& wal) {
    const std::string bytes = ReadFile(wal);
    auto be32 = [&](size_t at) {
        // Each byte goes through uint8_t first. Where char is signed, a byte of 0x80 or more would
        // otherwise widen to a negative number and spoil the higher bits.
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    // Shorter than the 32-byte WAL header, such as an absent or empty file: no commits.
    if (bytes.size() < 32) return 0;
    // A frame is a 24-byte header plus one page, whose size the WAL header holds at offset 8. With
    // 4096-byte pages a frame takes 4120 bytes, so frames start at 32, 4152 and so on.
    const size_t frame = 24 + be32(8);
    int commits = 0;
    for (size_t at = 32; at + frame <= bytes.size(); at += frame) {
        // The two salts in the frame must match those in the WAL header. The first mismatch ends
        // the live part, so what follows is not counted.
        if (be32(at + 8) != be32(16) || be32(at + 12) != be32(20)) break;
        if (be32(at + 4) != 0) ++commits;
    }
    return commits;
}

TEST_F(StoreTest, EachFlushIsOneTransaction) {
    auto store = OpenStore();
    const fs::path wal = folder.path() / "store.db-wal";
    // Opening the store may commit by itself, for instance to create the table, so the test counts
    // from here.
    const int before = WalCommits(wal);
    for (int i = 0; i < 300; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, 'x'));
    store->DeleteKey("key7");
    ASSERT_TRUE(store->Flush());
    // The 300 values fill many pages and so many frames, but a single transaction marks just its
    // last frame as a commit.
    EXPECT_EQ(WalCommits(wal), before + 1);

    ASSERT_TRUE(store->Flush());  // nothing new: no transaction
    // A real change, since key7 was deleted above. With the two empty flushes around it, the count
    // rises by one, to before + 2.
    store->SetInt("key7", 7);
    ASSERT_TRUE(store->Flush());
    store->SetInt("key7", 7);  // same value as saved: nothing to write
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(WalCommits(wal), before + 2);
}

TEST_F(StoreTest, DeletesReachTheFile) {
    {
        auto store = OpenStore();
        for (const char* k : {"a", "b", "c", "d"}) store->SetInt(k, 1);
        ASSERT_TRUE(store->Flush());
        store->DeleteKey("a");
        // Deleting a key that doesn't exist is harmless.
        store->DeleteKey("never-there");
        store->DeleteKey("b");
        // The last operation on a key wins; a delete queued for b must not run after this set.
        store->SetInt("b", 2);  // deleted then set again before the flush
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        EXPECT_TRUE(store->HasKey("c"));

        // c came from the file and not from this store's own writes, so clearing memory alone
        // would not be enough.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("c"));
        store->SetInt("after", 3);  // survives: set after the DeleteAll
        ASSERT_TRUE(store->Flush());
    }
    RawDb raw(file());
    EXPECT_EQ(raw.Count(), 1);
    EXPECT_TRUE(raw.Row("after"));
}

// Writes a real store file with enough rows for several pages, then overwrites
// one b-tree page with junk.
std::string DamagedDatabase(const fs::path& file) {
    {
        RawDb raw(file);
        // The page size is fixed so that the offsets used below fall on page boundaries.
        raw.Exec("PRAGMA page_size=4096; CREATE TABLE kv(key TEXT PRIMARY KEY, value)");
        raw.Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO kv SELECT 'key' || i, printf('%0100d', i) FROM n");
    }
    // Read after the connection above has closed, so the rows are in the main file.
    std::string bytes = ReadFile(file);
    EXPECT_GT(bytes.size(), 4096u * 8);
    // Overwrites bytes 12288 to 16383, the fourth page. The first page, with the file header and
    // the schema, stays intact, so the file still looks like a database and the damage shows when
    // its pages are checked.
    std::fill(bytes.begin() + 4096 * 3, bytes.begin() + 4096 * 4, '\x5a');
    return bytes;
}

TEST_F(StoreTest, CorruptFileIsKeptAsideAndStoreStartsOnDefaults) {
    struct Case {
        const char* name;
        bool damagedPage;  // else plain junk, with a stale WAL beside it
    };
    for (const Case& c : {Case{"not a database", false}, Case{"fails quick_check", true}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the search for the file set aside can't find the one from the
        // case before.
        TempFolder caseFolder;
        const fs::path db = caseFolder.path() / "store.db";
        const std::string original =
            c.damagedPage ? DamagedDatabase(db) : std::string(5000, '\x7f') + "junk";
        WriteFile(db, original);
        // A WAL belongs to the database it was written for. Left behind, it would sit beside the
        // fresh store.db that takes the old name.
        if (!c.damagedPage) WriteFile(caseFolder.path() / "store.db-wal", "stale wal");
        log.clearCaptured();

        std::string error;
        auto store = KeyValueStore::Open(caseFolder.path(), log, &error);
        ASSERT_TRUE(store) << error;
        // The damaged database did hold key1, so this shows that the store starts empty and does
        // not salvage rows.
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_EQ(store->GetInt("key1", 9), 9);

        // store.db.corrupt-<unix seconds>, with the stale WAL moved along.
        fs::path aside;
        for (const auto& f : eng::ListFiles(caseFolder.path())) {
            const std::string name = f.filename().string();
            const std::string prefix = "store.db.corrupt-";
            // Wants at least one character after the prefix and nothing but digits to the end.
            // That passes over the "-wal" companion, whose name starts the same way.
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
                aside = f;
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(ReadFile(aside) == original);  // not EXPECT_EQ: binary noise
        if (!c.damagedPage) {
            fs::path asideWal = aside;
            // += appends to the file name itself, where / would add a path component.
            asideWal += "-wal";
            EXPECT_TRUE(fs::exists(asideWal));
        }

        ASSERT_EQ(ErrorLines(), 1u);
        EXPECT_THAT(log.captured()[0].text, HasSubstr(db.string()));
        EXPECT_THAT(log.captured()[0].text, HasSubstr(aside.string()));
        EXPECT_EQ(log.captured()[0].text.find('\n'), std::string::npos);

        // The fresh store is a working one.
        store->SetInt("fresh", 1);
        // Closed first so that "fresh" is saved. The assignment below opens the new store before
        // it drops the old one, which would leave both open at once.
        store.reset();
        store = KeyValueStore::Open(caseFolder.path(), log, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("fresh"), 1);
        // Still the one line from before: the replacement file opens without being taken for
        // corrupt.
        EXPECT_EQ(ErrorLines(), 1u);
    }
}

TEST_F(StoreTest, UnusableFolderGivesNullAndOneSentence) {
    WriteFile(folder.path() / "plain-file", "x");
    // The parent is a regular file, so the folder cannot be created whatever the user's rights.
    const fs::path bad = folder.path() / "plain-file" / "data";
    std::string error;
    EXPECT_FALSE(KeyValueStore::Open(bad, log, &error));
    EXPECT_THAT(error, HasSubstr(bad.string()));
    // The message names the path, fits on one line and ends with a full stop, so it can be shown
    // to a player as it is.
    EXPECT_EQ(error.back(), '.');
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
