// The game's persistent key/value store (settings, progress): one SQLite file,
// store.db, in the data folder. Writes land in memory at once and reach the
// disk together in one transaction per flush, so a crash never leaves half a
// save behind. Not thread-safe: used from the game loop only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "log/log.h"

struct sqlite3;

namespace eng {

class KeyValueStore {
  public:
    // Unsaved changes older than this are written by Tick.
    static constexpr double kFlushDelaySeconds = 1.0;
    // After a refused save Tick waits this long before the next try, doubling
    // up to kRetryMaxSeconds while the refusals last.
    static constexpr double kRetryFirstSeconds = 1.0;
    static constexpr double kRetryMaxSeconds = 16.0;
    // How long closing waits for another process to let go of the file.
    static constexpr double kCloseWaitSeconds = 2.0;

    // Opens (or creates) dataFolder/store.db. A corrupt file is moved aside and
    // the store starts empty. Returns null, with *error set to one sentence,
    // when the folder cannot be created or written or the file cannot be opened.
    // `log` must outlive the store (the final flush may report through it).
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dataFolder, Log& log,
                                               std::string* error);
    ~KeyValueStore();  // closes (below) unless already closed

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // A value stored with another type reads as `def`, except that an integer
    // reads as a float. Stored integers beyond 32 bits clamp to the int range.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.f) const;
    std::string GetString(std::string_view key, std::string def = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    // Writes every unsaved change now in one transaction. Never waits for a
    // lock another process holds: False (and one log line per run of
    // refusals) when the database is busy or refused; the changes stay queued.
    bool Flush();
    // Called every frame with a monotonic clock: flushes once unsaved changes
    // are at least kFlushDelaySeconds old; after a refusal, retries with a
    // growing delay instead of every frame.
    void Tick(double nowSeconds);
    // The last save: waits up to `waitSeconds` for a lock held elsewhere,
    // then reports every change it could not write, by key and value, in one
    // log line. Later writes stay in memory. True when nothing was lost.
    bool Close(double waitSeconds = kCloseWaitSeconds);

    // Changes not in the file yet, and the refused saves since the last one
    // that went through (for the state dump).
    size_t unsavedCount() const { return dirtyKeys_.size() + (clearAll_ ? 1 : 0); }
    // Whether the file holds what memory holds for `key` (its value, or its
    // absence). False once the store is closed: nothing later reaches the file.
    bool IsSaved(std::string_view key) const;
    int refusedSaves() const { return refusedSaves_; }

    // Drops the unsaved changes and closes the file: later writes stay in
    // memory. For a run that must end without saving (content it cannot load).
    void Abandon();

    const std::filesystem::path& file() const { return file_; }

  private:
    // SQLite's own storage classes; monostate stands for NULL or BLOB values
    // that some other writer left, which read as every default.
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;
    enum class ConnectResult { Ok, Corrupt, Failed };
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };

    KeyValueStore(std::filesystem::path file, Log& log);
    ConnectResult Connect(std::string* why);
    bool LoadAll(std::string* why);
    void Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    bool Dirty() const { return clearAll_ || !dirtyKeys_.empty(); }

    std::filesystem::path file_;
    Log& log_;
    std::unique_ptr<sqlite3, DbCloser> db_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys whose memory value differs from the file: written if present in
    // values_, deleted otherwise. clearAll_ empties the table first.
    std::set<std::string, std::less<>> dirtyKeys_;
    bool clearAll_ = false;
    // When Tick first saw the current unsaved changes.
    std::optional<double> dirtySince_;
    // While saves are refused: when Tick tries next and the delay after that.
    std::optional<double> retryAt_;
    double retryDelay_ = kRetryFirstSeconds;
    int refusedSaves_ = 0;
    bool closed_ = false;
};

}  // namespace eng
