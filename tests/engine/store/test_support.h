// Shared helpers for the store tests: a temporary folder per test and a second,
// independent SQLite connection to look at what really is in the file.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace store_test {

namespace fs = std::filesystem;

// Each store test gets a folder of its own.
class TempFolder : public test_support::TempFolder {
  public:
    TempFolder() : test_support::TempFolder("store") {}
};

// Reads the file byte for byte; binary mode keeps line endings as stored. A file that cannot be
// opened gives an empty string, the same result as an empty file.
inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns and a following read sees the data.
inline void WriteFile(const fs::path& p, const std::string& data) {
    std::ofstream(p, std::ios::binary) << data;
}

// What a row holds on disk: SQLite's typeof() and the value as text.
struct RawValue {
    std::string type;
    std::string text;
};

// Owns one SQLite connection. Copying is deleted because two owners would close the same handle.
// Errors become test failures, not exceptions, so the calling test runs on after one.
class RawDb {
  public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file;
        // If another connection holds a lock, SQLite keeps retrying for up to two seconds before
        // it reports busy.
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (msg ? msg : "?");
        sqlite3_free(msg);
    }

    // Gives nullopt when no row has the key. A row holding SQL NULL still comes back, with type
    // "null" and empty text.
    std::optional<RawValue> Row(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        std::optional<RawValue> out;
        if (sqlite3_prepare_v2(db_, "SELECT typeof(value), value FROM kv WHERE key = ?1", -1, &s,
                               nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_);
            return out;
        }
        // SQLITE_STATIC makes SQLite use the key's bytes in place, so `key` must outlive the
        // statement; it is finalized before returning.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) {
            // The text is fetched before the byte count because this call may convert the value:
            // an integer 42 becomes "42", and sqlite3_column_bytes then reports 2.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            out = RawValue{
                reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)))};
        }
        sqlite3_finalize(s);
        return out;
    }

    // Returns -1 when the query cannot run, for example without a kv table, which keeps that apart
    // from 0 for an empty one.
    int Count() {
        sqlite3_stmt* s = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM kv", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    }

    // Returns the first row of the check only: "ok" when SQLite finds no problem, otherwise its
    // first message. "(failed)" means that the check gave no row.
    std::string QuickCheck() {
        sqlite3_stmt* s = nullptr;
        std::string result = "(failed)";
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return result;
    }

    sqlite3* get() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace store_test
