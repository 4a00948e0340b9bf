#pragma once
// Persistent key-value settings: 32-bit ints, 32-bit floats and strings under string keys, in one
// SQLite file. Every write is committed on its own, so a value survives a crash of the game the
// moment its setter returns.
//
// Opening never fails: a damaged file is moved aside (never deleted) and a fresh store is used; a
// file that cannot be opened at all leaves an in-memory store, so the game still runs without
// keeping progress. Both cases are logged; IsPersistent() and MovedAside() tell the caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bx {

class SettingsStore {
public:
    static constexpr const char* kMemoryPath = ":memory:";

    // Reads one environment variable; an unset variable reads as empty.
    using EnvLookup = std::function<std::string(const char* name)>;

    // Opens or creates the store at `path` (kMemoryPath or empty: a store that lives in memory).
    explicit SettingsStore(const std::string& path = kMemoryPath);
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $BRONDIX_STORE if set, else $XDG_DATA_HOME/brondix/settings.db, else
    // ~/.local/share/brondix/settings.db; kMemoryPath when none of these can be formed.
    static std::string DefaultPath();
    static std::string DefaultPath(const EnvLookup& env);

    bool IsOpen() const;
    // False for a memory store, asked for or fallen back to.
    bool IsPersistent() const;
    // The file in use, or kMemoryPath.
    const std::string& Path() const;
    // Where a damaged file was moved when this store was opened; empty when nothing was moved.
    const std::string& MovedAside() const;

    // A getter returns `def` when the key is absent or holds a value of another kind.
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    // A setter replaces any value under the key, whatever its kind. False (and a log line) when
    // the write failed.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bx
