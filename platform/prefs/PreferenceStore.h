// The app's key/value preference store: one SQLite file of named 32-bit integers, floats and
// strings that outlives the process. Every write and delete is its own committed transaction,
// so a value written survives the process being killed right after the call returns.
// Any thread may call it (calls are serialised). `Instance()` owns the process-wide store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

class PreferenceStore {
public:
    // Opens (or creates) the store file; its folder must exist. A file that is not a store
    // (corrupt, foreign) is moved aside as <file>.corrupt with a log line and a new one is
    // started. Throws engine::Error when the file cannot be opened at all.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The process-wide store, "prefs.sqlite" in DataFolder::Path(), opened on first use.
    static PreferenceStore& Instance();
    // Points the process-wide store at another file (tests, or a start-up that chooses the
    // folder itself). References taken from Instance() before the call become invalid.
    static void UseFile(const std::filesystem::path& file);

    // Reads return the fallback when the key is missing or holds another kind of value (the
    // latter with a warning in the log).
    [[nodiscard]] int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // Writes replace whatever the key held, of any kind. They return false, with an error in
    // the log, only when the file cannot be written (disk full, read-only).
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes are already durable when they return; this folds the write-ahead log back into
    // the main file and empties it, so no replaced value stays on disk.
    void Save();

    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

private:
    enum class Kind : int { Int = 0, Float = 1, String = 2 };
    struct Statement;

    void Open();
    void Close();
    bool Write(std::string_view key, Kind kind, const std::function<void(Statement&)>& bind);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    mutable std::mutex _mutex;
};

}  // namespace platform
