/*
 * Keeps typed settings as rows of key, kind and value in one SQLite table. Opening checks the
 * file, sets a damaged one aside, and falls back to a store in memory when no file can be used, so
 * callers can go on without handling an error. A read fetches the raw row and then converts it to
 * the kind asked for; a value that does not convert is copied to a backup key before a replacement
 * is written over it. Prepared statements are shared between calls and must be reset after each
 * use and finalised before the connection closes. The connection is opened without SQLite's own
 * mutex, so it must not be used from two threads at once.
 */
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <thread>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/store/store_files.h"

namespace bx {

namespace {

// Stored in the kind column; the numbers are part of the file format.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

// How long opening waits for other connections to let go of the file.
constexpr std::chrono::seconds kOpenPatience{10};

// The most backup copies kept of one key.
constexpr int kMaxKeptAside = 99;

// A row as found, before it is read as the kind a getter asks for.
struct Found {
    // Absent means there is no such row, Failed that the read itself did not work, and Unknown
    // that the row's kind and its column type do not fit together.
    enum Tag { Absent, Failed, Int, Float, Text, Unknown } tag = Absent;
    int64_t i = 0;
    double f = 0;
    std::string text;
    int kind = 0, type = 0;  // what an unknown row holds, for the log
};

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int: return "an int";
        case Kind::Float: return "a float";
        case Kind::String: return "a text";
    }
    // Reached for a number outside the enum, which a cast can produce.
    return "a value";
}

// The limit counts bytes: a text of 70 bytes shows its first 60 followed by dots.
std::string Quoted(std::string_view text) {
    constexpr size_t kLimit = 60;
    std::string out = "\"";
    out.append(text.substr(0, kLimit));
    if (text.size() > kLimit) out.append("...");
    return out.append("\"");
}

// What the log says a row holds.
std::string Describe(const Found& f) {
    switch (f.tag) {
        case Found::Int: return fmt::format("the int {}", f.i);
        // Narrowed to float so that a stored 0.1f is logged as 0.1 and not with the extra digits
        // of its double form.
        case Found::Float: return fmt::format("the float {}", float(f.f));
        case Found::Text: return "the text " + Quoted(f.text);
        default: return fmt::format("a value of unknown kind {} (column type {})", f.kind, f.type);
    }
}

// Absent, Failed and Unknown differ from every kind; Get asks only after a conversion has
// succeeded, which those tags never reach.
bool IsOtherKind(const Found& f, Kind asked) {
    return !(f.tag == Found::Int && asked == Kind::Int) && !(f.tag == Found::Float && asked == Kind::Float) &&
           !(f.tag == Found::Text && asked == Kind::String);
}

// A text that is wholly a finite decimal number; no blanks, no leading '+'.
std::optional<double> NumberOfText(std::string_view text) {
    double v = 0;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, v, std::chars_format::general);
    // Each test refuses something the parser lets by: end != last catches "12px", and isfinite
    // catches "inf" and "nan", which from_chars accepts as numbers.
    if (text.empty() || ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Truncated toward zero; none for NaN, the infinities and anything beyond the int.
std::optional<int32_t> IntOfReal(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    // Truncating before the range test lets 2147483647.9 through as 2147483647, and -1.7 becomes
    // -1. The test itself must come before the cast, which is undefined for values that do not
    // fit.
    double t = std::trunc(v);
    if (t < double(std::numeric_limits<int32_t>::min()) || t > double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(t);
}

// Beyond the float's range a value becomes its infinity; converting it would be undefined.
float FloatOfReal(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) return std::numeric_limits<float>::infinity();
    if (v < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Conversion never wraps: an integer row of 3000000000 gives none. Texts go through the same
// truncation as floats, so "12.9" reads as 12 and "abc" gives none.
std::optional<int32_t> AsInt(const Found& f) {
    switch (f.tag) {
        case Found::Int:
            if (f.i < std::numeric_limits<int32_t>::min() || f.i > std::numeric_limits<int32_t>::max())
                return std::nullopt;
            return static_cast<int32_t>(f.i);
        case Found::Float: return IntOfReal(f.f);
        case Found::Text:
            if (auto v = NumberOfText(f.text)) return IntOfReal(*v);
            return std::nullopt;
        default: return std::nullopt;
    }
}

// Accepts more than AsInt does. Integers beyond 24 bits are rounded, so 16777217 reads as
// 16777216; a NaN stays a NaN, and a number too large for a float, even one written as text like
// "1e300", reads as infinity.
std::optional<float> AsFloat(const Found& f) {
    switch (f.tag) {
        case Found::Int: return static_cast<float>(f.i);
        case Found::Float: return std::isnan(f.f) ? std::numeric_limits<float>::quiet_NaN() : FloatOfReal(f.f);
        case Found::Text:
            if (auto v = NumberOfText(f.text)) return FloatOfReal(*v);
            return std::nullopt;
        default: return std::nullopt;
    }
}

std::optional<std::string> AsString(const Found& f) {
    switch (f.tag) {
        case Found::Text: return f.text;
        case Found::Int: return std::to_string(f.i);
        case Found::Float: {
            float v = FloatOfReal(f.f);
            // NaN and the infinities have no text form here, so a string getter treats such a row
            // as unreadable and Get keeps it aside.
            if (!std::isfinite(v)) return std::nullopt;
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);  // the shortest text that reads back
            if (ec != std::errc()) return std::nullopt;
            return std::string(buf, end);
        }
        default: return std::nullopt;
    }
}

// The empty path counts as memory because SQLite would otherwise take it as a request for a
// temporary database on disk.
bool IsMemoryPath(const std::string& path) { return path.empty() || path == SettingsStore::kMemoryPath; }

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Leaves a shared statement ready for its next use, whichever way the current use ends.
struct StmtUse {
    explicit StmtUse(sqlite3_stmt* s) : stmt(s) {}
    // Resetting ends the read or write the statement holds open, and clearing the bindings drops
    // pointers to text that the caller is about to free.
    ~StmtUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    // A copy would reset the statement a second time, possibly in the middle of another use.
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* stmt;
};

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, and the explicit length means
// the view needs no terminating zero.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // The bound text outlives the step: every use resets the statement before returning.
    sqlite3_bind_text64(s, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Decides what Open does with the file: Damaged gets it moved aside and replaced, Failed leaves it
// untouched and turns to memory.
enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
    Outcome outcome;
    std::string reason;
    bool busy = false;  // another connection held a lock the open needed
};

// Makes a report fit one log line: line breaks become spaces and anything past 160 bytes is cut.
std::string Summary(const std::string& report) {
    std::string out;
    for (char c : report) out += c == '\n' ? ' ' : c;
    constexpr size_t kLimit = 160;
    if (out.size() > kLimit) out = out.substr(0, kLimit) + "...";
    return out;
}

Outcome Classify(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT. Without the mask, such variants would not count as
    // damage.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Failed;
}

}  // namespace

// Owns the connection and its statements. A null db means that not even a memory store could be
// opened; the statements are then empty too, and each operation tests for that before it runs.
struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    std::string path;
    // Where a damaged file went; it keeps its value even if the fresh store then fails to open.
    std::string movedAside;
    Stmt get, has, upsert, erase, eraseAll, copy;
    // Keys already logged as holding another kind, or an unreadable value that could not be kept
    // aside: each is named once, not at every read.
    std::unordered_set<std::string> otherKindLogged, stuckLogged;
    // A failed write is said once: at open for a read-only file, else at the first failure.
    bool writeFailed = false;
    // Separate from writeFailed because a read-only file sets this one at open, before any write
    // has been tried.
    bool cannotWriteSaid = false;
    int depth = 0;  // transactions open through Atomically

    ~Impl() { Close(); }

    void Close() {
        // The statements go first: sqlite3_close refuses with SQLITE_BUSY while any of them is
        // still alive, and the connection would leak. Calling Close twice is harmless, as
        // everything is null after the first time.
        get.reset();
        has.reset();
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        copy.reset();
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    // Tries the requested file, retrying while it is busy. A damaged file is moved aside and
    // replaced by a fresh one; any other failure, at whichever step, ends in a memory store.
    void Open(const std::string& requested) {
        if (IsMemoryPath(requested)) {
            OpenMemory();
            return;
        }
        Result<void> made = store_files::EnsureParentDirs(requested);
        // The file has to exist before SQLite opens it, since SQLite would otherwise create it
        // with permissions of its own choosing.
        if (made) made = store_files::CreateOwnerOnly(requested);
        if (!made) {
            FallBack(requested, made.error());
            return;
        }
        Attempt first = TryOpen(requested);
        // Processes opening one fresh file together (sim --jobs) contend for the lock that turns
        // on the journal; SQLite refuses rather than waits there, so wait here.
        for (auto until = std::chrono::steady_clock::now() + kOpenPatience;
             first.busy && std::chrono::steady_clock::now() < until;) {
            // The deadline is tested before each retry, and a retry can itself wait on SQLite's
            // busy timeout, so the whole wait may run somewhat past kOpenPatience.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            first = TryOpen(requested);
        }
        if (first.outcome == Outcome::Ok) return;
        // A failure such as a lock or a missing permission says nothing about the content, so the
        // file stays where it is.
        if (first.outcome == Outcome::Failed) {
            FallBack(requested, first.reason);
            return;
        }
        // If the damaged file cannot be moved, it is not overwritten; the session runs from memory
        // instead.
        Result<std::string> aside = store_files::MoveAside(requested);
        if (!aside) {
            FallBack(requested, "the file is damaged (" + first.reason + ") and " + aside.error());
            return;
        }
        movedAside = aside.value();
        Log().warn("settings store: {} is damaged ({}); moved it to {} and started a fresh store", requested,
                   first.reason, movedAside);
        if (Result<void> created = store_files::CreateOwnerOnly(requested); !created) {
            FallBack(requested, created.error());
            return;
        }
        // Tried once, without the busy loop: any failure of the fresh file goes to memory, so Open
        // cannot go round in circles.
        Attempt fresh = TryOpen(requested);
        if (fresh.outcome != Outcome::Ok) FallBack(requested, fresh.reason);
    }

    // If even this fails, db and the statements stay null: getters then return their defaults and
    // setters return false.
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
        // The message belongs to the connection, so it has to be copied before Close. When SQLite
        // could not even allocate a connection, the text for the bare code is used.
        Attempt a{Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
                  (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED};
        Close();
        return a;
    }

    // Opens, checks and prepares in one go. On success every statement is ready and path is set;
    // on any other way out the connection is closed again, so the caller can call this anew.
    Attempt TryOpen(const std::string& file) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        // SQLite usually hands back a connection even when opening fails; Fail reads its message
        // and closes it.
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
        // The copy statement inserts nothing if its target key already exists; KeepAside tells the
        // two cases apart by the number of changed rows.
        if (!Prepare(has, "SELECT 1 FROM kv WHERE key=?1") ||
            !Prepare(upsert,
                     "INSERT INTO kv(key,kind,value) VALUES(?1,?2,?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, value=excluded.value") ||
            !Prepare(erase, "DELETE FROM kv WHERE key=?1") || !Prepare(eraseAll, "DELETE FROM kv") ||
            !Prepare(copy,
                     "INSERT INTO kv(key,kind,value) SELECT ?2, kind, value FROM kv WHERE key=?1 "
                     "AND NOT EXISTS (SELECT 1 FROM kv WHERE key=?2)"))
            return Fail(sqlite3_errcode(db));
        // Set only once everything has worked, so after a fallback it holds the memory path and
        // IsPersistent answers false.
        path = file;
        // A file the process may read but not write opens read-only; say so now, not at every write.
        if (sqlite3_db_readonly(db, "main") == 1) {
            Log().error("settings store: {} is read-only; progress will not be kept", file);
            cannotWriteSaid = true;
        }
        return {Outcome::Ok, {}};
    }

    // The first line of PRAGMA integrity_check ("ok" for a sound file).
    int IntegrityCheck(std::string& verdict) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
        // Takes ownership at once, so every return below finalises the statement; after a failed
        // prepare the pointer is null, which is fine to finalise.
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
        // A check that ends without a row returns SQLITE_OK with an empty verdict. That is not
        // "ok", so TryOpen reports the file as damaged.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    bool Prepare(Stmt& out, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // After a failure raw is null, so out ends up empty, and a statement it held before is
        // finalised.
        out.reset(raw);
        return rc == SQLITE_OK;
    }

    void LogReadFailure(std::string_view key) const {
        Log().error("settings store: cannot read '{}': {}", key, sqlite3_errmsg(db));
    }

    // Call this before any other SQLite call on the connection, because the message it logs is
    // that of the latest one. The first failure is logged as an error and later ones at debug
    // level, while writeFailed is set each time.
    void NoteWriteFailure(const char* what, std::string_view key) {
        writeFailed = true;
        if (cannotWriteSaid) {
            Log().debug("settings store: cannot {} '{}': {}", what, key, sqlite3_errmsg(db));
            return;
        }
        cannotWriteSaid = true;
        Log().error("settings store: cannot {} '{}' in {}: {}; progress will not be kept from now on", what, key,
                    path, sqlite3_errmsg(db));
    }

    Found Fetch(std::string_view key) {
        if (!get) return {Found::Failed};
        StmtUse use(get.get());
        BindText(use.stmt, 1, key);
        int rc = sqlite3_step(use.stmt);
        // DONE without a row means the key does not exist; any code other than ROW is a real
        // failure and is logged.
        if (rc == SQLITE_DONE) return {Found::Absent};
        if (rc != SQLITE_ROW) {
            LogReadFailure(key);
            return {Found::Failed};
        }
        Found f;
        f.kind = sqlite3_column_int(use.stmt, 0);
        f.type = sqlite3_column_type(use.stmt, 1);
        // Starts as Unknown and changes only if the column type fits the kind, so a row marked Int
        // that holds a text stays Unknown.
        f.tag = Found::Unknown;
        switch (f.kind) {
            case static_cast<int>(Kind::Int):
                if (f.type == SQLITE_INTEGER) {
                    f.tag = Found::Int;
                    f.i = sqlite3_column_int64(use.stmt, 1);
                }
                break;
            case static_cast<int>(Kind::Float):
                // An integer column is accepted for a float as well; sqlite3_column_double
                // converts it.
                if (f.type == SQLITE_FLOAT || f.type == SQLITE_INTEGER || f.type == SQLITE_NULL) {
                    f.tag = Found::Float;
                    // SQLite keeps a NaN as NULL.
                    f.f = f.type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                : sqlite3_column_double(use.stmt, 1);
                }
                break;
            case static_cast<int>(Kind::String):
                if (f.type == SQLITE_TEXT) {
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 1));
                    f.tag = Found::Text;
                    // The byte count is asked for after the text, the order SQLite requires for
                    // the two to match. Using it instead of a terminator keeps zero bytes inside
                    // the text.
                    if (text) f.text.assign(text, static_cast<size_t>(sqlite3_column_bytes(use.stmt, 1)));
                }
                break;
            default: break;
        }
        return f;
    }

    // Reads `key` as `kind` through `as`; an unreadable value gives way to `replacement`, which
    // `store` writes once the old value is safe under its backup key. `show` names the replacement
    // for the log.
    template <class T, class As, class Store, class Show>
    T Get(std::string_view key, Kind kind, T def, T replacement, As as, Store store, Show show) {
        Found found = Fetch(key);
        // A failed read gives the default and writes nothing, since the stored value may be
        // perfectly good. With def 5 and replacement 0, a missing key reads 5 and an unreadable
        // one 0.
        if (found.tag == Found::Absent || found.tag == Found::Failed) return def;
        if (std::optional<T> value = as(found)) {
            // emplace reports true only the first time a key is added, which limits this message
            // to one per key for the life of the store.
            if (IsOtherKind(found, kind) && otherKindLogged.emplace(key).second)
                Log().info("settings store: '{}' holds {}; read as {}", key, Describe(found), KindName(kind));
            return *std::move(value);
        }
        // The copy must succeed before store runs; otherwise the only instance of the old value
        // would be overwritten.
        std::string aside = KeepAside(key);
        if (aside.empty()) {
            if (stuckLogged.emplace(key).second)
                Log().warn("settings store: '{}' holds {}, which does not read as {}; it cannot be kept aside, "
                           "so it stays as it is and reads as {}",
                           key, Describe(found), KindName(kind), show(replacement));
            return replacement;
        }
        Log().warn("settings store: '{}' held {}, which does not read as {}; kept it as '{}' and stored {} in "
                   "its place",
                   key, Describe(found), KindName(kind), aside, show(replacement));
        // The result of the write is not looked at: the caller gets the replacement either way,
        // and a failed write is recorded by NoteWriteFailure.
        store(replacement);
        return replacement;
    }

    // Copies the row under the first free backup name and returns that name, or an empty string if
    // nothing was copied. The original row is left in place.
    std::string KeepAside(std::string_view key) {
        // Without a source row the copy would insert nothing, which the loop below would mistake
        // for a name already taken, 99 times over.
        if (!copy || !Has(key)) return {};
        for (int n = 1; n <= kMaxKeptAside; ++n) {
            // For the key "volume" the names tried are "volume.corrupt", "volume.corrupt2",
            // "volume.corrupt3" and so on up to 99. The string is declared before the StmtUse so
            // that it outlives the binding.
            std::string backup = std::string(key).append(".corrupt");
            if (n > 1) backup.append(std::to_string(n));
            StmtUse use(copy.get());
            BindText(use.stmt, 1, key);
            BindText(use.stmt, 2, backup);
            if (sqlite3_step(use.stmt) != SQLITE_DONE) {
                NoteWriteFailure("keep a copy of", key);
                return {};
            }
            // One changed row means the copy was made; zero means this backup key exists already,
            // so the next number is tried.
            if (sqlite3_changes(db) == 1) return backup;
        }
        Log().warn("settings store: '{}' has {} kept-aside copies already; no more are made", key, kMaxKeptAside);
        return {};
    }

    bool Has(std::string_view key) {
        if (!has) return false;
        StmtUse use(has.get());
        BindText(use.stmt, 1, key);
        int rc = sqlite3_step(use.stmt);
        // A read error answers false just like a missing key; only the log shows the difference.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogReadFailure(key);
        return rc == SQLITE_ROW;
    }

    template <class Bind>
    bool Put(std::string_view key, Kind kind, Bind bind) {
        // Shared by the three typed writers. It binds the key and the kind, and the callback binds
        // the value as parameter 3, so a new value replaces the old kind along with the old value.
        if (!upsert) return false;
        StmtUse use(upsert.get());
        BindText(use.stmt, 1, key);
        sqlite3_bind_int(use.stmt, 2, static_cast<int>(kind));
        bind(use.stmt, 3);
        if (sqlite3_step(use.stmt) != SQLITE_DONE) {
            NoteWriteFailure("write", key);
            return false;
        }
        return true;
    }

    bool PutInt(std::string_view key, int32_t v) {
        return Put(key, Kind::Int, [v](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, v); });
    }
    bool PutFloat(std::string_view key, float v) {
        // Widening to double is exact, so the float comes back bit for bit.
        return Put(key, Kind::Float, [v](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, v); });
    }
    bool PutString(std::string_view key, std::string_view v) {
        return Put(key, Kind::String, [v](sqlite3_stmt* s, int i) { BindText(s, i, v); });
    }

    bool Atomically(const std::function<void()>& body) {
        // A nested call joins the transaction already open, because SQLite cannot begin a second
        // one inside it. Its true result therefore means only that it ran; whether the changes
        // last is decided by the outermost commit. Without a database the body still runs.
        if (!db || depth > 0) {
            ++depth;
            body();
            --depth;
            return db != nullptr;
        }
        // IMMEDIATE takes the write lock at the start, so no other connection can change a value
        // between the body's reads and its writes.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log().warn("settings store: cannot take the write lock of {} ({}); writing without it", path,
                       sqlite3_errmsg(db));
            // The body runs even without the lock, and each write then commits by itself; false
            // tells the caller that the group was not atomic.
            body();
            return false;
        }
        ++depth;
        body();
        --depth;
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        // Logged before the rollback, which would replace the connection's error message.
        NoteWriteFailure("commit a change of", "several keys");
        // A failed COMMIT can leave the transaction open; rolling back drops the body's writes
        // together and lets the next BEGIN work.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }

    bool Run(const Stmt& stmt, std::string_view key, const char* what) {
        if (!stmt) return false;
        StmtUse use(stmt.get());
        // Deleting everything takes no parameter, and binding one would be an error; its key then
        // serves only the log.
        if (sqlite3_bind_parameter_count(use.stmt) > 0) BindText(use.stmt, 1, key);
        if (sqlite3_step(use.stmt) != SQLITE_DONE) {
            NoteWriteFailure(what, key);
            return false;
        }
        // True means that the statement ran, not that a row was there: deleting a missing key
        // succeeds too.
        return true;
    }
};

// Opening trouble is logged, not reported to the caller; IsOpen, IsPersistent and MovedAside tell
// what came of it.
SettingsStore::SettingsStore(const std::string& path) : _impl(std::make_unique<Impl>()) { _impl->Open(path); }
SettingsStore::~SettingsStore() = default;
// Moving leaves the source with a null _impl, which is why the public methods test it before use.
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

std::string SettingsStore::DefaultPath() {
    return DefaultPath([](const char* name) {
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null; unset and empty thus look the same to the lookup below.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}

std::string SettingsStore::DefaultPath(const EnvLookup& env) {
    namespace fs = std::filesystem;
    // The first usable variable wins: the store variable is taken as it stands, the other two get
    // a directory and file name appended. With none of them the store lives in memory.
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

// Tells a file store from a memory one by its path alone; a file opened read-only still counts as
// persistent.
bool SettingsStore::IsPersistent() const { return IsOpen() && !IsMemoryPath(_impl->path); }

const std::string& SettingsStore::Path() const {
    // Static because a reference is returned and there may be no Impl to hold the string.
    static const std::string memory = kMemoryPath;
    return IsOpen() ? _impl->path : memory;
}

const std::string& SettingsStore::MovedAside() const {
    static const std::string none;
    return _impl ? _impl->movedAside : none;
}

// With a single default, the value for a missing key also replaces an unreadable one.
int32_t SettingsStore::GetInt(std::string_view key, int32_t def) const { return GetInt(key, def, def); }

// Const, yet it can write: an unreadable value is kept aside and ifUnreadable is stored in its
// place.
int32_t SettingsStore::GetInt(std::string_view key, int32_t def, int32_t ifUnreadable) const {
    Profile::Scope timed(ProfileSection::Store);
    if (!_impl) return def;
    Impl& impl = *_impl;
    return impl.Get(
        key, Kind::Int, def, ifUnreadable, AsInt, [&](int32_t v) { impl.PutInt(key, v); },
        [](int32_t v) { return std::to_string(v); });
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    Profile::Scope timed(ProfileSection::Store);
    if (!_impl) return def;
    Impl& impl = *_impl;
    return impl.Get(
        key, Kind::Float, def, def, AsFloat, [&](float v) { impl.PutFloat(key, v); },
        [](float v) { return fmt::format("{}", v); });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    Profile::Scope timed(ProfileSection::Store);
    if (!_impl) return std::string(def);
    Impl& impl = *_impl;
    // def is copied into strings up front, so the result does not depend on the caller's view
    // staying alive.
    return impl.Get(
        key, Kind::String, std::string(def), std::string(def), AsString,
        [&](const std::string& v) { impl.PutString(key, v); }, Quoted);
}

bool SettingsStore::SetInt(std::string_view key, int32_t value) {
    Profile::Scope timed(ProfileSection::Store);
    return _impl && _impl->PutInt(key, value);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    Profile::Scope timed(ProfileSection::Store);
    return _impl && _impl->PutFloat(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    Profile::Scope timed(ProfileSection::Store);
    return _impl && _impl->PutString(key, value);
}

bool SettingsStore::HasKey(std::string_view key) const {
    Profile::Scope timed(ProfileSection::Store);
    return _impl && _impl->Has(key);
}

bool SettingsStore::DeleteKey(std::string_view key) {
    Profile::Scope timed(ProfileSection::Store);
    return _impl && _impl->Run(_impl->erase, key, "delete");
}

bool SettingsStore::DeleteAll() {
    Profile::Scope timed(ProfileSection::Store);
    // Clears the whole table, including the copies that KeepAside made.
    return _impl && _impl->Run(_impl->eraseAll, "*", "delete all keys");
}

std::string SettingsStore::KeepAside(std::string_view key) {
    Profile::Scope timed(ProfileSection::Store);
    return _impl ? _impl->KeepAside(key) : std::string();
}

bool SettingsStore::Atomically(const std::function<void()>& body) {
    if (!_impl) {
        // The body runs even on a moved-from store, so work inside it that has nothing to do with
        // settings is not lost.
        body();
        return false;
    }
    return _impl->Atomically(body);
}

// Stays true once any write has failed; later successful writes do not clear it.
bool SettingsStore::WriteFailed() const { return _impl && _impl->writeFailed; }

}  // namespace bx
