/*
 * Checks a settings store by writing values through its setters, reading them back as the same or
 * another kind, and comparing results, kept-aside keys and log lines. Value tests build a store
 * without a file; the StoreFiles tests work on real files in a folder the fixture makes and
 * removes. Persistence and sharing are shown by opening a second store on the same path, so the
 * scope in which a store is closed matters. Where opening itself should log something, the log
 * capture is created before the store. Damaged and unwritable files are prepared first and then
 * opened like ordinary ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "unwritable_file.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own under /tmp for every test, removed afterwards.
class StoreFiles : public ::testing::Test {
protected:
    // The process id keeps two runs of the test program apart, and the test name separates tests
    // within a run. Removing the folder first clears what an interrupted run with the same id may
    // have left.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path("/tmp") / ("bx-store-test-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Removes the folder of the whole process, one level above the test's own. That works because
    // tests in one process run one after another and SetUp creates both levels again.
    void TearDown() override { fs::remove_all(dir.parent_path()); }

    std::string File(const char* name = "settings.db") const { return (dir / name).string(); }

    // Gives the permission bits without the file type. A failed stat is recorded as a test failure
    // and yields 0 from the zeroed struct; ASSERT_EQ cannot be used here because the function
    // returns a value.
    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    }

    // Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as no
    // bytes.
    static std::string Contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Replaces whatever the file held. The temporary stream is closed at the end of the statement,
    // so the bytes are in place before a store opens the path.
    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // Skips the -wal and -shm files SQLite keeps beside a database, so a database moved together
    // with them still counts once.
    std::vector<fs::path> MovedAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos &&
                e.path().filename().string().find("-wal") == std::string::npos &&
                e.path().filename().string().find("-shm") == std::string::npos)
                found.push_back(e.path());
        return found;
    }

    fs::path dir;
};

// Compares floats by representation, because == takes -0.0f for 0.0f and finds NaN unequal to
// itself. The copy through memcpy avoids reading a float through an integer pointer, which the
// language leaves undefined.
uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(SettingsStore, IntsRoundTripAtTheEdgesOf32Bits) {
    bx::SettingsStore store(bx::SettingsStore::kMemoryPath);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.IsPersistent());
    for (int32_t v : {0, 1, -1, 1520, INT32_MAX, INT32_MIN}) {
        ASSERT_TRUE(store.SetInt("n", v));
        // The default 7 is not among the values, so a read that fell back to it would be noticed.
        EXPECT_EQ(store.GetInt("n", 7), v);
    }
}

TEST(SettingsStore, FloatsComeBackBitForBit) {
    bx::SettingsStore store;
    const float values[] = {0.1f,
                            -0.0f,
                            16777216.0f,
                            -3.14159274f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (float v : values) {
        ASSERT_TRUE(store.SetFloat("f", v));
        EXPECT_EQ(Bits(store.GetFloat("f", 1.0f)), Bits(v)) << v;
    }
    // A value a double holds but a float does not is kept at float precision.
    store.SetFloat("f", static_cast<float>(16777217.0));
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218, and the cast rounds
    // it to the one with the even significand.
    EXPECT_EQ(store.GetFloat("f"), 16777216.0f);
    store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    // A stored NaN is a legitimate float and must come back as one. The default 1.0f would show if
    // the store had treated it as unreadable.
    EXPECT_TRUE(std::isnan(store.GetFloat("f", 1.0f)));
}

TEST(SettingsStore, StringsRoundTripIncludingEmptyAndNonAscii) {
    bx::SettingsStore store;
    // The length 3 is passed explicitly because building the string from the bare literal would
    // stop at the zero byte after "a".
    const std::string values[] = {"", "1:0:0:1", "得分: ", "Настройки", std::string("a\0b", 3), std::string(5000, 'x')};
    for (const std::string& v : values) {
        ASSERT_TRUE(store.SetString("s", v));
        EXPECT_EQ(store.GetString("s", "default"), v);
    }
}

TEST(SettingsStore, AbsentKeysGiveTheDefault) {
    bx::SettingsStore store;
    EXPECT_EQ(store.GetInt("missing", 1), 1);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("missing", "6:11:2017:0"), "6:11:2017:0");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST(SettingsStore, HasAndDeleteKeys) {
    bx::SettingsStore store;
    store.SetInt("a", 1);
    store.SetFloat("b", 2);
    store.SetString("c", "3");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));

    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -5), -5);
    EXPECT_TRUE(store.DeleteKey("a")) << "deleting an absent key is not an error";
    EXPECT_TRUE(store.HasKey("b"));

    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4) << "the store is usable after DeleteAll";
}

// What is stored under a key, written through the store's own setters.
struct Stored {
    // Tells which one of the three fields below holds the value; Put ignores the other two.
    enum { Int, Float, Text } kind;
    int32_t i = 0;
    float f = 0;
    std::string text;
    void Put(bx::SettingsStore& store, const char* key) const {
        if (kind == Int) store.SetInt(key, i);
        if (kind == Float) store.SetFloat(key, f);
        if (kind == Text) store.SetString(key, text);
    }
};
// These three helpers keep the case tables short. Their braces follow the field order kind, i, f,
// text, so reordering the fields of Stored would break them.
Stored I(int32_t v) { return {Stored::Int, v, 0, {}}; }
Stored F(float v) { return {Stored::Float, 0, v, {}}; }
Stored T(std::string v) { return {Stored::Text, 0, 0, std::move(v)}; }

TEST(SettingsStore, AValueOfAnotherNumericKindReadsAsItsNumber) {
    struct Case {
        Stored stored;
        enum { AsInt, AsFloat, AsText } read;
        double number;     // expected from AsInt and AsFloat
        std::string text;  // expected from AsText
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The expected number is a double because that holds every 32-bit int and every float exactly.
    // 2147483520 is 2^31 - 128, the largest float that still fits an int. Text goes through its
    // numeric value, so "-12.5" read as an int drops the fraction and gives -12.
    const Case cases[] = {
        {I(7410), Case::AsFloat, 7410, {}},
        {I(16777217), Case::AsFloat, 16777216, {}},  // to the nearest float
        {F(7410), Case::AsInt, 7410, {}},
        {F(3.9f), Case::AsInt, 3, {}},  // toward zero, as the coin count reads
        {F(-3.9f), Case::AsInt, -3, {}},
        {F(2147483520.0f), Case::AsInt, 2147483520, {}},
        {T("7410"), Case::AsInt, 7410, {}},
        {T("7410"), Case::AsFloat, 7410, {}},
        {T("-12.5"), Case::AsFloat, -12.5, {}},
        {T("-12.5"), Case::AsInt, -12, {}},
        {T("1e3"), Case::AsInt, 1000, {}},
        {T("1e39"), Case::AsFloat, inf, {}},  // beyond the float: its infinity, for the reader to clamp
        {I(-1), Case::AsText, 0, "-1"},
        {F(0.1f), Case::AsText, 0, "0.1"},
        {F(7410), Case::AsText, 0, "7410"},
    };
    for (const Case& c : cases) {
        bx::SettingsStore store;
        c.stored.Put(store, "k");
        // Created after Put, so it hears what the read logs and not what the write might.
        bx::LogCapture log;
        switch (c.read) {
            case Case::AsInt: EXPECT_EQ(store.GetInt("k", -99), int32_t(c.number)) << c.number; break;
            case Case::AsFloat: EXPECT_EQ(store.GetFloat("k", -99), float(c.number)) << c.number; break;
            // The text is the short form of the float: 0.1f gives "0.1", not the digits of its
            // widened value, 0.10000000149.
            case Case::AsText: EXPECT_EQ(store.GetString("k", "none"), c.text); break;
        }
        EXPECT_FALSE(store.HasKey("k.corrupt")) << "a number is kept where it is";
        EXPECT_FALSE(log.Contains("kept"));
    }
}

TEST(SettingsStore, AnUnreadableValueIsKeptAsideAndReplacedByTheDefault) {
    struct Case {
        Stored stored;
        enum { AsInt, AsFloat } read;
        const char* logged;  // how the log names the old value
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The entire text must be a number: a leading space or a trailing word makes it unreadable.
    // The word "nan" is refused even for a float read, although a NaN stored as a float is
    // accepted there. 3e9f is over the int limit of 2147483647, and a float holds it exactly, so
    // the log shows round digits.
    const Case cases[] = {
        {T("abc"), Case::AsInt, "\"abc\""},
        {T("abc"), Case::AsFloat, "\"abc\""},
        {T(""), Case::AsInt, "\"\""},
        {T(" 7"), Case::AsInt, "\" 7\""},
        {T("7 coins"), Case::AsFloat, "\"7 coins\""},
        {T("nan"), Case::AsFloat, "\"nan\""},
        {T("inf"), Case::AsInt, "\"inf\""},
        {F(3e9f), Case::AsInt, "3000000000"},  // beyond the int
        {F(nan), Case::AsInt, "nan"},
        {F(-std::numeric_limits<float>::infinity()), Case::AsInt, "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        bx::SettingsStore store;
        c.stored.Put(store, "k");
        bx::LogCapture log;
        if (c.read == Case::AsInt) {
            // The two reads pass different defaults on purpose. The first returns 5 and stores it
            // under the key; the second offers 6 but finds the stored 5.
            EXPECT_EQ(store.GetInt("k", 5), 5);
            EXPECT_EQ(store.GetInt("k", 6), 5) << "the default took the value's place";
        } else {
            EXPECT_EQ(store.GetFloat("k", 5), 5.0f);
            EXPECT_EQ(store.GetFloat("k", 6), 5.0f);
        }
        // The old value is kept as it was, with its kind.
        ASSERT_TRUE(store.HasKey("k.corrupt"));
        // The kept copy is read by its own kind, since reading "abc" as a number would set the
        // copy itself aside. Floats are compared by bits because one case is NaN.
        if (c.stored.kind == Stored::Text) {
            EXPECT_EQ(store.GetString("k.corrupt", "none"), c.stored.text);
        } else {
            EXPECT_EQ(Bits(store.GetFloat("k.corrupt", 0)), Bits(c.stored.f)) << c.stored.f;
        }
        // The quotes belong to the search, so 'k.corrupt' does not match it. A count of one also
        // shows that the second read found a good value and logged nothing more.
        EXPECT_EQ(log.Count("'k'"), 1u);
        EXPECT_TRUE(log.Contains("'k.corrupt'"));
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST(SettingsStore, KeptAsideValuesNeverReplaceAnEarlierOne) {
    bx::SettingsStore store;
    store.SetString("k", "first");
    // KeepAside returns the key it copied to. The first copy has no number; later ones count from
    // 2.
    EXPECT_EQ(store.KeepAside("k"), "k.corrupt");
    store.SetString("k", "second");
    EXPECT_EQ(store.KeepAside("k"), "k.corrupt2");
    store.SetString("k", "third");
    // The third value is set aside by a failed int read instead of a direct call, showing that
    // both ways pick the next free name.
    EXPECT_EQ(store.GetInt("k", 1), 1);
    EXPECT_EQ(store.GetString("k.corrupt"), "first");
    EXPECT_EQ(store.GetString("k.corrupt2"), "second");
    EXPECT_EQ(store.GetString("k.corrupt3"), "third");
    // With nothing to keep, the returned name is empty, no key is created and the store does not
    // count it as a failed write.
    EXPECT_EQ(store.KeepAside("absent"), "");
    EXPECT_FALSE(store.HasKey("absent.corrupt"));
    EXPECT_FALSE(store.WriteFailed());
}

TEST(SettingsStore, KeysAndValuesWithSqlMetacharactersRoundTrip) {
    bx::SettingsStore store;
    const std::string nasty[] = {"it's", "\"quoted\"", "x'); DROP TABLE kv; --", "%_*?", "a\nb", "mapbuy-1"};
    for (const std::string& key : nasty) {
        // Each value starts with its own key, so a value that ended up under the wrong key would
        // be recognised.
        ASSERT_TRUE(store.SetString(key, key + "'\"; DELETE FROM kv;"));
        EXPECT_EQ(store.GetString(key), key + "'\"; DELETE FROM kv;");
    }
    // Runs after the last write, so a key lost to a later statement would be missed here even
    // though its own read back succeeded.
    for (const std::string& key : nasty) EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_FALSE(store.HasKey("%")) << "keys are matched exactly, not as patterns";
    EXPECT_TRUE(store.DeleteKey("it's"));
    EXPECT_TRUE(store.HasKey("\"quoted\""));
}

TEST_F(StoreFiles, ValuesPersistAcrossReopen) {
    {
        // The inner scope closes this store before the next one opens, so the values below can
        // come only from the file.
        bx::SettingsStore store(File());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), File());
        store.SetInt("IsFirstTime", 1);
        store.SetFloat("PCoin", 16777216.0f);
        store.SetString("LevelBest", "0:1520:-1:-1");
        store.SetInt("gone", 3);
        store.DeleteKey("gone");
    }
    bx::SettingsStore store(File());
    EXPECT_TRUE(store.MovedAside().empty());
    EXPECT_EQ(store.GetInt("IsFirstTime"), 1);
    EXPECT_EQ(store.GetFloat("PCoin"), 16777216.0f);
    EXPECT_EQ(store.GetString("LevelBest"), "0:1520:-1:-1");
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(StoreFiles, EveryWriteIsVisibleToAnotherConnectionAtOnce) {
    bx::SettingsStore writer(File());
    // Opened before the first write, so the reads below show that an already open connection
    // follows new commits. Counting from 1 keeps a missing key, which reads as 0, from passing.
    bx::SettingsStore reader(File());
    ASSERT_TRUE(writer.IsPersistent());
    ASSERT_TRUE(reader.IsPersistent());
    for (int i = 1; i <= 3; ++i) {
        writer.SetInt("counter", i);
        EXPECT_EQ(reader.GetInt("counter"), i);
    }
}

// Processes opening one fresh file together and crediting it at once: every one gets the file
// (none falls back to memory), and without the write lock held over the read and the write, two
// of them read the same count and one credit is lost.
TEST_F(StoreFiles, ReadModifyWritesOfSeveralProcessesAreEachCountedOnce) {
    constexpr int kProcesses = 6, kCredits = 100;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child opens its store after the fork, because an SQLite connection must not be
        // carried across one. It reports through its exit status, as a failed expectation recorded
        // in the child would not reach the parent, and _exit keeps it from running the parent's
        // test and exit handlers.
        if (pid == 0) {
            bx::SettingsStore store(File());
            bool all = store.IsPersistent();
            // Using &= still runs the remaining credits after a failure, and one failure is enough
            // to make the child exit with 1.
            for (int i = 0; i < kCredits; ++i)
                all &= store.Atomically([&] { store.SetInt("count", store.GetInt("count") + 1); });
            ::_exit(all ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Read after the children have been waited for: 6 processes with 100 credits each must give
    // 600.
    EXPECT_EQ(bx::SettingsStore(File()).GetInt("count"), kProcesses * kCredits);
}

TEST_F(StoreFiles, ATransactionInsideAnotherJoinsIt) {
    bx::SettingsStore store(File());
    // A second connection is needed to see what is committed, since the writing connection sees
    // its own pending changes.
    bx::SettingsStore other(File());
    EXPECT_TRUE(store.Atomically([&] {
        EXPECT_TRUE(store.Atomically([&] { store.SetInt("inner", 1); }));
        // Not committed until the outer transaction ends.
        EXPECT_FALSE(other.HasKey("inner"));
    }));
    EXPECT_EQ(other.GetInt("inner"), 1);
}

TEST_F(StoreFiles, FilesAndCreatedFoldersAreOwnerOnly) {
    fs::path nested = dir / "data" / "brondix";
    std::string file = (nested / "settings.db").string();
    // With a umask of 0 nothing is masked off, so the modes checked below are those the store
    // asked for. The old mask is put back right after opening, before an assertion can leave the
    // test.
    mode_t old = ::umask(0);  // the modes must not depend on the caller's umask
    {
        bx::SettingsStore store(file);
        ::umask(old);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("k", 1);
        EXPECT_EQ(Mode(file), 0600u);
        // Checked while the store is open, because SQLite normally deletes the -wal file when the
        // last connection closes.
        EXPECT_EQ(Mode(file + "-wal"), 0600u);
        EXPECT_EQ(Mode(nested), 0700u);
        EXPECT_EQ(Mode(dir / "data"), 0700u);
    }
    EXPECT_EQ(Mode(file), 0600u);
}

TEST_F(StoreFiles, DefaultPathHonoursTheOverrideThenXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // The first usable variable wins, in the order of the test's name. A trailing slash is not
    // doubled, a relative XDG_DATA_HOME is passed over in favour of HOME, and with no variable set
    // the store lives in memory.
    const Case cases[] = {
        {{{"BRONDIX_STORE", "/srv/s.db"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/s.db"},
        {{{"BRONDIX_STORE", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/brondix/settings.db"},
        {{{"XDG_DATA_HOME", "/x/"}}, "/x/brondix/settings.db"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/brondix/settings.db"},
        {{{"HOME", "/h"}}, "/h/.local/share/brondix/settings.db"},
        {{}, bx::SettingsStore::kMemoryPath},
    };
    for (const Case& c : cases) {
        // Stands in for the real environment, so the test neither reads nor changes the process's
        // variables.
        auto env = [&](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(bx::SettingsStore::DefaultPath(env), c.expected);
    }
}

TEST_F(StoreFiles, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreUsed) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    std::string garbage(8192, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    Write(File(), garbage);

    bx::LogCapture log;
    bx::SettingsStore store(File());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("IsFirstTime", 0), 0);
    EXPECT_TRUE(store.SetInt("IsFirstTime", 1));

    std::vector<fs::path> aside = MovedAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.MovedAside(), aside[0].string());
    // rfind with position 0 looks at the start alone, making this a test for the prefix.
    EXPECT_EQ(aside[0].filename().string().rfind("settings.db.corrupt-", 0), 0u);
    EXPECT_EQ(Contents(aside[0]), garbage) << "the damaged file is kept as it was";
    EXPECT_TRUE(log.Contains(File()) && log.Contains(aside[0].string()));
    EXPECT_EQ(Mode(File()), 0600u);

    // MovedAside tells of this opening alone: the fresh file is healthy, so it stays in place and
    // its value is found.
    bx::SettingsStore again(File());
    EXPECT_TRUE(again.MovedAside().empty());
    EXPECT_EQ(again.GetInt("IsFirstTime"), 1);
}

TEST_F(StoreFiles, ADatabaseThatFailsItsIntegrityCheckIsMovedAside) {
    {
        bx::SettingsStore store(File());
        // 500 values of 200 bytes make 100,000 bytes, well over the three pages the damage below
        // needs. Closing the store lets SQLite fold the write-ahead log into the main file, which
        // is the one read next.
        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Keep the header page, wreck the b-tree pages after it.
    std::string bytes = Contents(File());
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Overwrites every seventh byte from 4096 up to 12288. The first 4096 bytes stay intact, so
    // the file still looks like a database and the damage has to be found by checking its content.
    for (size_t i = 4096; i < 3 * 4096; i += 7) bytes[i] = static_cast<char>(0xA5);
    Write(File(), bytes);

    bx::LogCapture log;
    bx::SettingsStore store(File());
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_FALSE(store.MovedAside().empty());
    EXPECT_TRUE(fs::exists(store.MovedAside()));
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("fresh", 1);
    EXPECT_EQ(store.GetInt("fresh"), 1);
}

TEST_F(StoreFiles, AnUnopenablePathFallsBackToMemoryAndSaysSo) {
    // A regular file where a folder is needed stops even a privileged user, which permission bits
    // would not.
    Write(dir / "plainfile", "x");
    std::string file = (dir / "plainfile" / "settings.db").string();  // a folder that cannot exist

    bx::LogCapture log;
    bx::SettingsStore store(file);
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.Path(), bx::SettingsStore::kMemoryPath);
    EXPECT_TRUE(log.Contains("progress will not be kept"));
    EXPECT_TRUE(log.Contains(file));

    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5) << "the game runs on, in memory";
}

TEST_F(StoreFiles, AStoreThatCannotBeWrittenSaysSoOnceAndKeepsWhatItHolds) {
    {
        bx::SettingsStore store(File());
        store.SetFloat("PCoin", 7410);
        store.SetString("k", "abc");
    }
    // Taken after the first store has closed, and held to the end of the test so that the writes
    // below fail.
    bx::test::UnwritableFile locked(File());
    if (!locked.ok()) GTEST_SKIP() << "cannot make a file unwritable here";

    bx::LogCapture log;
    bx::SettingsStore store(File());
    // Opening an unwritable file still counts as persistent, because its values can be read.
    // WriteFailed turns true once a write has been refused.
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.WriteFailed());
    EXPECT_FALSE(store.SetFloat("PCoin", 8000));
    EXPECT_FALSE(store.SetInt("Language", 1));
    EXPECT_FALSE(store.DeleteKey("PCoin"));
    EXPECT_TRUE(store.WriteFailed());
    EXPECT_EQ(store.GetFloat("PCoin"), 7410.0f);
    // An unreadable value that cannot be kept aside stays where it is.
    EXPECT_EQ(store.GetInt("k", 3), 3);
    EXPECT_EQ(store.GetString("k"), "abc");

    size_t errors = 0;
    // Adds one for each line naming the file. The refused writes and the failed keeping aside must
    // together leave a single such line.
    for (const auto& line : log.Lines()) errors += line.find(File()) != std::string::npos;
    EXPECT_EQ(errors, 1u) << "one line for the store, not one per write";
    EXPECT_TRUE(log.Contains("not be kept"));
}

}  // namespace
