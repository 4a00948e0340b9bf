#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/store/store_files.h"

namespace bx {

namespace {

// Stored in the kind column; the numbers are part of the file format.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

const char* KindName(int kind) {
    switch (kind) {
        case static_cast<int>(Kind::Int): return "int";
        case static_cast<int>(Kind::Float): return "float";
        case static_cast<int>(Kind::String): return "string";
        default: return "unknown kind";
    }
}

bool IsMemoryPath(const std::string& path) { return path.empty() || path == SettingsStore::kMemoryPath; }

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Leaves a shared statement ready for its next use, whichever way the current use ends.
struct StmtUse {
    explicit StmtUse(sqlite3_stmt* s) : stmt(s) {}
    ~StmtUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* stmt;
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // The bound text outlives the step: every use resets the statement before returning.
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
    Outcome outcome;
    std::string reason;
};

std::string Summary(const std::string& report) {
    std::string out;
    for (char c : report) out += c == '\n' ? ' ' : c;
    constexpr size_t kLimit = 160;
    if (out.size() > kLimit) out = out.substr(0, kLimit) + "...";
    return out;
}

Outcome Classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Failed;
}

}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    std::string path;
    std::string movedAside;
    Stmt get, has, upsert, erase, eraseAll;
    std::unordered_set<std::string> mismatchLogged;

    ~Impl() { Close(); }

    void Close() {
        get.reset();
        has.reset();
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    void Open(const std::string& requested) {
        if (IsMemoryPath(requested)) {
            OpenMemory();
            return;
        }
        std::string why;
        if (!store_files::EnsureParentDirs(requested, why) || !store_files::CreateOwnerOnly(requested, why)) {
            FallBack(requested, why);
            return;
        }
        Attempt first = TryOpen(requested);
        if (first.outcome == Outcome::Ok) return;
        if (first.outcome == Outcome::Failed) {
            FallBack(requested, first.reason);
            return;
        }
        std::string aside = store_files::MoveAside(requested, why);
        if (aside.empty()) {
            FallBack(requested, "the file is damaged (" + first.reason + ") and " + why);
            return;
        }
        movedAside = aside;
        Log().warn("settings store: {} is damaged ({}); moved it to {} and started a fresh store", requested,
                   first.reason, aside);
        if (!store_files::CreateOwnerOnly(requested, why)) {
            FallBack(requested, why);
            return;
        }
        Attempt fresh = TryOpen(requested);
        if (fresh.outcome != Outcome::Ok) FallBack(requested, fresh.reason);
    }

    void OpenMemory() {
        Attempt a = TryOpen(kMemoryPath);
        if (a.outcome != Outcome::Ok)
            Log().error("settings store: cannot open a memory store ({}); settings read as defaults", a.reason);
    }

    void FallBack(const std::string& requested, const std::string& reason) {
        Log().error("settings store: cannot open {} ({}); using a memory store, progress will not be kept",
                    requested, reason);
        OpenMemory();
    }

    Attempt Fail(int rc) {
        Attempt a{Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        Close();
        return a;
    }

    Attempt TryOpen(const std::string& file) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) return Fail(rc);
        sqlite3_extended_result_codes(db, 1);
        // Another running copy of the game may hold the write lock for a moment.
        sqlite3_busy_timeout(db, 2000);

        std::string verdict;
        rc = IntegrityCheck(verdict);
        if (rc != SQLITE_OK) return Fail(rc);
        if (verdict != "ok") {
            Close();
            return {Outcome::Damaged, "integrity check: " + verdict};
        }
        // WAL with NORMAL sync: a commit survives a crash of the process and costs no fsync.
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                                "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                                "value) WITHOUT ROWID"}) {
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return Fail(rc);
        }
        // A database of some other shape under our name is not a store we can use.
        if (!Prepare(get, "SELECT kind, value FROM kv WHERE key=?1")) {
            Attempt a{Outcome::Damaged, std::string("not a settings store: ") + sqlite3_errmsg(db)};
            Close();
            return a;
        }
        if (!Prepare(has, "SELECT 1 FROM kv WHERE key=?1") ||
            !Prepare(upsert,
                     "INSERT INTO kv(key,kind,value) VALUES(?1,?2,?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, value=excluded.value") ||
            !Prepare(erase, "DELETE FROM kv WHERE key=?1") || !Prepare(eraseAll, "DELETE FROM kv"))
            return Fail(sqlite3_errcode(db));
        path = file;
        return {Outcome::Ok, {}};
    }

    // The first line of PRAGMA integrity_check ("ok" for a sound file).
    int IntegrityCheck(std::string& verdict) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
        Stmt stmt(raw);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
            // A damaged file can list every page; the first finding is enough for the log.
            if (verdict != "ok") verdict = Summary(verdict);
            return SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    bool Prepare(Stmt& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    }

    void LogFailure(const char* what, std::string_view key) const {
        Log().error("settings store: cannot {} '{}': {}", what, key, sqlite3_errmsg(db));
    }

    // Runs `read` on the value column when `key` holds a value of `kind`; `def` otherwise.
    template <class T, class Read>
    T Get(std::string_view key, Kind kind, T def, Read read) {
        if (!get) return def;
        StmtUse use(get.get());
        BindText(use.stmt, 1, key);
        int rc = sqlite3_step(use.stmt);
        if (rc == SQLITE_DONE) return def;
        if (rc != SQLITE_ROW) {
            LogFailure("read", key);
            return def;
        }
        int stored = sqlite3_column_int(use.stmt, 0);
        if (stored != static_cast<int>(kind)) {
            if (mismatchLogged.emplace(key).second)
                Log().debug("settings store: '{}' holds a {}, read as {}; using the default", key, KindName(stored),
                            KindName(static_cast<int>(kind)));
            return def;
        }
        return read(use.stmt, 1);
    }

    template <class Bind>
    bool Put(std::string_view key, Kind kind, Bind bind) {
        if (!upsert) return false;
        StmtUse use(upsert.get());
        BindText(use.stmt, 1, key);
        sqlite3_bind_int(use.stmt, 2, static_cast<int>(kind));
        bind(use.stmt, 3);
        if (sqlite3_step(use.stmt) != SQLITE_DONE) {
            LogFailure("write", key);
            return false;
        }
        return true;
    }

    bool Run(const Stmt& stmt, std::string_view key, const char* what) {
        if (!stmt) return false;
        StmtUse use(stmt.get());
        if (sqlite3_bind_parameter_count(use.stmt) > 0) BindText(use.stmt, 1, key);
        if (sqlite3_step(use.stmt) != SQLITE_DONE) {
            LogFailure(what, key);
            return false;
        }
        return true;
    }
};

SettingsStore::SettingsStore(const std::string& path) : _impl(std::make_unique<Impl>()) { _impl->Open(path); }
SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

std::string SettingsStore::DefaultPath() {
    return DefaultPath([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

std::string SettingsStore::DefaultPath(const EnvLookup& env) {
    namespace fs = std::filesystem;
    if (std::string store = env("BRONDIX_STORE"); !store.empty()) return store;
    // The base-directory convention ignores a relative XDG_DATA_HOME.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (fs::path(xdg) / "brondix" / "settings.db").string();
    if (std::string home = env("HOME"); !home.empty())
        return (fs::path(home) / ".local" / "share" / "brondix" / "settings.db").string();
    Log().error("settings store: neither XDG_DATA_HOME nor HOME is set; progress will not be kept");
    return kMemoryPath;
}

bool SettingsStore::IsOpen() const { return _impl && _impl->db; }

bool SettingsStore::IsPersistent() const { return IsOpen() && !IsMemoryPath(_impl->path); }

const std::string& SettingsStore::Path() const {
    static const std::string memory = kMemoryPath;
    return IsOpen() ? _impl->path : memory;
}

const std::string& SettingsStore::MovedAside() const {
    static const std::string none;
    return _impl ? _impl->movedAside : none;
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t def) const {
    if (!_impl) return def;
    return _impl->Get(key, Kind::Int, def,
                      [](sqlite3_stmt* s, int col) { return static_cast<int32_t>(sqlite3_column_int64(s, col)); });
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    if (!_impl) return def;
    return _impl->Get(key, Kind::Float, def, [](sqlite3_stmt* s, int col) {
        // SQLite keeps a NaN as NULL.
        if (sqlite3_column_type(s, col) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(s, col));
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    if (!_impl) return std::string(def);
    return _impl->Get(key, Kind::String, std::string(def), [](sqlite3_stmt* s, int col) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
    });
}

bool SettingsStore::SetInt(std::string_view key, int32_t value) {
    return _impl && _impl->Put(key, Kind::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    // Widening to double is exact, so the float comes back bit for bit.
    return _impl &&
           _impl->Put(key, Kind::Float, [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return _impl && _impl->Put(key, Kind::String, [value](sqlite3_stmt* s, int i) { BindText(s, i, value); });
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!_impl || !_impl->has) return false;
    StmtUse use(_impl->has.get());
    BindText(use.stmt, 1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) _impl->LogFailure("read", key);
    return rc == SQLITE_ROW;
}

bool SettingsStore::DeleteKey(std::string_view key) { return _impl && _impl->Run(_impl->erase, key, "delete"); }

bool SettingsStore::DeleteAll() { return _impl && _impl->Run(_impl->eraseAll, "*", "delete all keys"); }

}  // namespace bx
