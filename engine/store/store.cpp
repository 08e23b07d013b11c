// KeyValueStore on SQLite: a memory mirror of the kv table plus the set of keys
// that differ from the file, written out in one transaction per flush.
#include "store/store.h"
#include "store/persist_hook.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <limits>
#include <system_error>

#include "store/data_folder.h"
#include "store/quoted_path.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// A stored value as one short piece of a log line.
template <class Value>
std::string Describe(const Value& v) {
    std::string text;
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        text = std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&v)) {
        text = std::to_string(*d);
    } else if (const auto* t = std::get_if<std::string>(&v)) {
        text.reserve(t->size() + 2);
        text.push_back('"');
        text.append(*t);
        text.push_back('"');
    }
    if (text.size() > 80) {
        text.resize(77);
        text.append("...");
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

Stmt Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* s = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// quick_check reports span several lines; the log gets one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Moves the database and its WAL/shm companions to <file>.corrupt-<unix seconds>.
bool MoveAside(const fs::path& file, fs::path* aside, std::string* why) {
    const auto now = std::chrono::system_clock::now();
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    *aside = file;
    *aside += ".corrupt-" + std::to_string(seconds);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = file;
        from += suffix;
        fs::path to = *aside;
        to += suffix;
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, to, ec);
        if (ec) {
            *why = "cannot move " + QuotedPath(from) + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

void KeyValueStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

KeyValueStore::KeyValueStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) {}

KeyValueStore::~KeyValueStore() {
    if (!closed_) Close();
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& dataFolder, Log& log,
                                                   std::string* error) {
    if (!EnsureWritable(dataFolder, error)) return nullptr;
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(dataFolder / "store.db", log));
    std::string why;
    ConnectResult result = store->Connect(&why);
    if (result == ConnectResult::Corrupt) {
        fs::path aside;
        if (MoveAside(store->file_, &aside, &why)) {
            log.Error("store", "Store file " + QuotedPath(store->file_) + " is corrupt (" + why +
                                   "); moved it to " + QuotedPath(aside) +
                                   " and started with defaults.");
            result = store->Connect(&why);
        } else {
            result = ConnectResult::Failed;
        }
    }
    if (result != ConnectResult::Ok) {
        if (error)
            *error =
                "The store file " + QuotedPath(store->file_) + " cannot be opened: " + why + ".";
        store->closed_ = true;
        return nullptr;
    }
    // From here on the game loop never waits for another process: a busy
    // file is retried later (Tick) and only closing waits a little.
    sqlite3_busy_timeout(store->db_.get(), 0);
    return store;
}

KeyValueStore::ConnectResult KeyValueStore::Connect(std::string* why) {
    values_.clear();
    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_URI: the path is only ever a file name.
    int rc =
        sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        *why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        db_.reset();
        return ConnectResult::Failed;
    }
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    // A second copy of the game may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 1000);

    auto corrupt = [&](std::string reason) {
        *why = std::move(reason);
        // Closing normally would checkpoint the WAL into the damaged file;
        // keep both exactly as found so they can be examined.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db_.reset();
        return ConnectResult::Corrupt;
    };
    auto failed = [&](int code) {
        const int primary = code & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
            return corrupt(sqlite3_errmsg(db));
        *why = sqlite3_errmsg(db);
        db_.reset();
        return ConnectResult::Failed;
    };

    {
        Stmt check = Prepare(db, "PRAGMA quick_check", &rc);
        if (rc != SQLITE_OK) return failed(rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failed(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!text || std::string_view(text) != "ok")
            return corrupt(text ? OneLine(text) : "quick_check gave no answer");
    }

    // WAL with synchronous=NORMAL: COMMIT returns only once the transaction is
    // in the WAL file, so a killed process keeps every completed flush and a
    // half-written one is ignored on the next open. Only a power cut can lose
    // the last flush, never consistency, and flushes avoid an fsync each on
    // the game thread.
    if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL") ||
        !Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)"))
        return failed(sqlite3_errcode(db));

    Stmt select = Prepare(db, "SELECT key, value FROM kv", &rc);
    // A kv table of some other shape: not a store file we can use.
    if (rc == SQLITE_ERROR) return corrupt(sqlite3_errmsg(db));
    if (rc != SQLITE_OK) return failed(rc);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        Value value;
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER:
                value = sqlite3_column_int64(s, 1);
                break;
            case SQLITE_FLOAT:
                value = sqlite3_column_double(s, 1);
                break;
            case SQLITE_TEXT: {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                value = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
                break;
            }
            default:
                break;  // NULL or BLOB: reads as every default
        }
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        values_.clear();
        return failed(rc);
    }
    return ConnectResult::Ok;
}

const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void KeyValueStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Settings are often written every frame with the same value.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirtyKeys_.emplace(key);
}

bool KeyValueStore::IsSaved(std::string_view key) const {
    return !closed_ && db_ && !clearAll_ && dirtyKeys_.find(key) == dirtyKeys_.end();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirtyKeys_.emplace(key);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    dirtyKeys_.clear();
    clearAll_ = true;
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
    const Value* v = Find(key);
    const std::int64_t* i = v ? std::get_if<std::int64_t>(v) : nullptr;
    if (!i) return def;
    return static_cast<int>(std::clamp<std::int64_t>(*i, INT_MIN, INT_MAX));
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    const Value* v = Find(key);
    if (!v) return def;
    if (const auto* i = std::get_if<std::int64_t>(v)) return static_cast<float>(*i);
    const double* d = std::get_if<double>(v);
    if (!d) return def;
    // Doubles beyond float range (written by something else) become infinities.
    if (*d > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (*d < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(*d);
}

std::string KeyValueStore::GetString(std::string_view key, std::string def) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Put(key, static_cast<std::int64_t>(value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Put(key, static_cast<double>(value));
}

void KeyValueStore::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

bool KeyValueStore::Flush() {
    if (!Dirty()) return true;
    sqlite3* db = db_.get();
    if (!db) return false;

    // Everything inside one transaction; statements are finalized before the
    // rollback below.
    auto write = [&] {
        if (!Exec(db, "BEGIN IMMEDIATE")) return false;
        if (clearAll_ && !Exec(db, "DELETE FROM kv")) return false;
        int rc = SQLITE_OK;
        Stmt upsert = Prepare(db,
                              "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              &rc);
        if (rc != SQLITE_OK) return false;
        Stmt erase = Prepare(db, "DELETE FROM kv WHERE key = ?1", &rc);
        if (rc != SQLITE_OK) return false;
        for (const std::string& key : dirtyKeys_) {
            auto it = values_.find(key);
            sqlite3_stmt* s = it == values_.end() ? erase.get() : upsert.get();
            sqlite3_reset(s);
            sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (it != values_.end()) {
                const Value& v = it->second;
                if (const auto* i = std::get_if<std::int64_t>(&v)) {
                    sqlite3_bind_int64(s, 2, *i);
                } else if (const auto* d = std::get_if<double>(&v)) {
                    sqlite3_bind_double(s, 2, *d);
                } else if (const auto* t = std::get_if<std::string>(&v)) {
                    sqlite3_bind_text64(s, 2, t->data(), t->size(), SQLITE_STATIC, SQLITE_UTF8);
                } else {
                    sqlite3_bind_null(s, 2);
                }
            }
            if (sqlite3_step(s) != SQLITE_DONE) return false;
        }
        return Exec(db, "COMMIT");
    };

    if (!write()) {
        const std::string why = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
        // One line per run of refusals, not one per retry.
        if (refusedSaves_++ == 0)
            log_.Error("store", "Could not save to " + QuotedPath(file_) + ": " + why +
                                    "; keeping " + std::to_string(unsavedCount()) +
                                    " unsaved changes and retrying in the background.");
        return false;
    }
    dirtyKeys_.clear();
    clearAll_ = false;
    dirtySince_.reset();
    retryAt_.reset();
    retryDelay_ = kRetryFirstSeconds;
    if (refusedSaves_ > 0)
        log_.Info("store", "Saved to " + QuotedPath(file_) + " again after " +
                               std::to_string(refusedSaves_) + " refused saves.");
    refusedSaves_ = 0;
    NotifyPersisted();
    return true;
}

bool KeyValueStore::Close(double waitSeconds) {
    if (closed_) return true;
    closed_ = true;
    bool saved = true;
    if (db_ && Dirty()) {
        sqlite3_busy_timeout(db_.get(), static_cast<int>(waitSeconds * 1000));
        saved = Flush();
        sqlite3_busy_timeout(db_.get(), 0);
    }
    if (!saved || (!db_ && Dirty())) {
        saved = false;
        // Not silently dropped: the player (or a support request) can see
        // exactly what the file lacks.
        std::string line = "Quitting without saving ";
        line.append(std::to_string(unsavedCount())).append(" changes to ");
        line.append(QuotedPath(file_)).append(":");
        if (clearAll_) line.append(" (erase every key)");
        for (const std::string& key : dirtyKeys_) {
            line.append(" ").append(key).append("=");
            auto it = values_.find(key);
            line.append(it == values_.end() ? std::string("(deleted)") : Describe(it->second));
        }
        log_.Error("store", line);
    }
    db_.reset();
    return saved;
}

void KeyValueStore::Abandon() {
    dirtyKeys_.clear();
    clearAll_ = false;
    dirtySince_.reset();
    closed_ = true;
    db_.reset();
}

void KeyValueStore::Tick(double nowSeconds) {
    if (!Dirty()) return;
    if (!dirtySince_) {
        dirtySince_ = nowSeconds;
        return;
    }
    if (nowSeconds - *dirtySince_ < kFlushDelaySeconds) return;
    if (retryAt_ && nowSeconds < *retryAt_) return;
    if (Flush()) return;
    retryAt_ = nowSeconds + retryDelay_;
    retryDelay_ = std::min(retryDelay_ * 2, kRetryMaxSeconds);
}

}  // namespace eng
