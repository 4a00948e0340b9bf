#include <gtest/gtest.h>
#include <sys/stat.h>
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

namespace fs = std::filesystem;

namespace {

// A folder of its own under /tmp for every test, removed afterwards.
class StoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path("/tmp") / ("bx-store-test-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir.parent_path()); }

    std::string File(const char* name = "settings.db") const { return (dir / name).string(); }

    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    }

    static std::string Contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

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
    EXPECT_EQ(store.GetFloat("f"), 16777216.0f);
    store.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.GetFloat("f", 1.0f)));
}

TEST(SettingsStore, StringsRoundTripIncludingEmptyAndNonAscii) {
    bx::SettingsStore store;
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

TEST(SettingsStore, AKeyReadAsAnotherKindGivesTheDefaultAndLogsOnce) {
    bx::SettingsStore store;
    store.SetString("PCoin", "100");
    bx::LogCapture log;
    EXPECT_EQ(store.GetInt("PCoin", -1), -1);
    EXPECT_EQ(store.GetFloat("PCoin", 3.0f), 3.0f);
    EXPECT_EQ(store.GetInt("PCoin", -1), -1);
    EXPECT_EQ(log.Count("'PCoin'"), 1u);
    EXPECT_EQ(store.GetString("PCoin"), "100");

    // A write of another kind replaces the value and its kind.
    store.SetFloat("PCoin", 100.0f);
    EXPECT_EQ(store.GetFloat("PCoin"), 100.0f);
    EXPECT_EQ(store.GetString("PCoin", "none"), "none");
}

TEST(SettingsStore, KeysAndValuesWithSqlMetacharactersRoundTrip) {
    bx::SettingsStore store;
    const std::string nasty[] = {"it's", "\"quoted\"", "x'); DROP TABLE kv; --", "%_*?", "a\nb", "mapbuy-1"};
    for (const std::string& key : nasty) {
        ASSERT_TRUE(store.SetString(key, key + "'\"; DELETE FROM kv;"));
        EXPECT_EQ(store.GetString(key), key + "'\"; DELETE FROM kv;");
    }
    for (const std::string& key : nasty) EXPECT_TRUE(store.HasKey(key)) << key;
    EXPECT_FALSE(store.HasKey("%")) << "keys are matched exactly, not as patterns";
    EXPECT_TRUE(store.DeleteKey("it's"));
    EXPECT_TRUE(store.HasKey("\"quoted\""));
}

TEST_F(StoreFiles, ValuesPersistAcrossReopen) {
    {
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
    bx::SettingsStore reader(File());
    ASSERT_TRUE(writer.IsPersistent());
    ASSERT_TRUE(reader.IsPersistent());
    for (int i = 1; i <= 3; ++i) {
        writer.SetInt("counter", i);
        EXPECT_EQ(reader.GetInt("counter"), i);
    }
}

TEST_F(StoreFiles, FilesAndCreatedFoldersAreOwnerOnly) {
    fs::path nested = dir / "data" / "brondix";
    std::string file = (nested / "settings.db").string();
    mode_t old = ::umask(0);  // the modes must not depend on the caller's umask
    {
        bx::SettingsStore store(file);
        ::umask(old);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("k", 1);
        EXPECT_EQ(Mode(file), 0600u);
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
    const Case cases[] = {
        {{{"BRONDIX_STORE", "/srv/s.db"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/s.db"},
        {{{"BRONDIX_STORE", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/brondix/settings.db"},
        {{{"XDG_DATA_HOME", "/x/"}}, "/x/brondix/settings.db"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/brondix/settings.db"},
        {{{"HOME", "/h"}}, "/h/.local/share/brondix/settings.db"},
        {{}, bx::SettingsStore::kMemoryPath},
    };
    for (const Case& c : cases) {
        auto env = [&](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(bx::SettingsStore::DefaultPath(env), c.expected);
    }
}

TEST_F(StoreFiles, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreUsed) {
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
    EXPECT_EQ(aside[0].filename().string().rfind("settings.db.corrupt-", 0), 0u);
    EXPECT_EQ(Contents(aside[0]), garbage) << "the damaged file is kept as it was";
    EXPECT_TRUE(log.Contains(File()) && log.Contains(aside[0].string()));
    EXPECT_EQ(Mode(File()), 0600u);

    bx::SettingsStore again(File());
    EXPECT_TRUE(again.MovedAside().empty());
    EXPECT_EQ(again.GetInt("IsFirstTime"), 1);
}

TEST_F(StoreFiles, ADatabaseThatFailsItsIntegrityCheckIsMovedAside) {
    {
        bx::SettingsStore store(File());
        for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Keep the header page, wreck the b-tree pages after it.
    std::string bytes = Contents(File());
    ASSERT_GT(bytes.size(), 3 * 4096u);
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

}  // namespace
