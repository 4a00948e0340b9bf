#pragma once
// Persistent key-value settings: 32-bit ints, 32-bit floats and strings under string keys, in one
// SQLite file. Every write is committed on its own, so a value survives a crash of the game the
// moment its setter returns.
//
// Opening never fails: a damaged file is moved aside (never deleted) and a fresh store is used; a
// file that cannot be opened at all leaves an in-memory store, so the game still runs without
// keeping progress. Both cases are logged; IsPersistent() and MovedAside() tell the caller. A file
// that opens but cannot be written is said once, at open or at the first failed write, and
// WriteFailed() tells the caller afterwards.
//
// Reading never loses a value either: one of another numeric kind reads as its number, and one
// that cannot be read as the kind asked for is copied under a backup key before the default takes
// its place.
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

    // A getter returns `def` when the key is absent. A value of another kind reads as its number
    // where it has one: an int as the nearest float, a float as an int by truncation toward zero, a
    // text that is wholly a finite decimal number ("7410", "-12.5", "1e3") as either, an int or a
    // finite float as its shortest decimal text. Any other value (other text, a float that is NaN,
    // infinite or beyond the int range, a row of a kind this store does not write) is unreadable:
    // it is kept aside (KeepAside), `def` is stored in its place, and a warning names both keys.
    // When it cannot be kept aside it stays as it is and `def` is returned.
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    // As above, but an unreadable value is replaced by `ifUnreadable` rather than by `def`.
    int32_t GetInt(std::string_view key, int32_t def, int32_t ifUnreadable) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;

    // A setter replaces any value under the key, whatever its kind. False when the write failed;
    // only the store's first failed write is logged as an error.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Copies the value under `key`, kind and all, to the first free backup key of "<key>.corrupt",
    // "<key>.corrupt2", ... "<key>.corrupt99"; an earlier copy is never replaced. Returns the
    // backup key, or empty when the key is absent or nothing could be copied.
    std::string KeepAside(std::string_view key);

    // Runs `body` as one transaction that takes the file's write lock at its start, waiting a while
    // for another process to let it go, so that a read-modify-write inside cannot interleave with
    // another process's. A call inside another joins it. Should the lock not come, the body runs
    // all the same, without the guarantee, and the log says so: a value is never dropped for want
    // of a lock. False when the transaction could not be had or kept.
    bool Atomically(const std::function<void()>& body);

    // True once a write (set, delete, keep aside) has failed: what the caller believes stored may
    // not be.
    bool WriteFailed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bx
