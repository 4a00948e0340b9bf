// `brondix rewards` as a user runs it: a short calendar of daily bonuses on one store, a seeded
// spin, the online stages, the coin packs, and the lines it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// `status` is the exit code, 128 plus the signal number for a killed run, or -1 when the pipe
// could not be opened.
struct Outcome {
    int status;
    std::string out;
};

// The command line goes through a shell, so each word is wrapped in single quotes. A quote inside
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'') q.append("'\\''");
        else q.push_back(c);
    }
    q.push_back('\'');
    return q;
}

// Runs the executable; stdout only, the log goes to stderr and is dropped.
Outcome Rewards(std::vector<std::string> args) {
    std::string cmd = Quote(BRONDIX_EXE) + " rewards";
    for (const auto& a : args) cmd.append(" ").append(Quote(a));
    // The redirection is added unquoted, after the arguments, so that the shell acts on it instead
    // of passing it on as a word.
    cmd += " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    Outcome r{0, {}};
    char buf[4096];
    // The output is read to its end before pclose, since a child with more to say than the pipe
    // holds would otherwise be cut off or left waiting.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int w = pclose(p);
    // pclose gives a wait status, not an exit code. An exit with 2 comes out as 2, a death by
    // signal 11 as 139.
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    return r;
}

// A bad status is recorded but does not stop the test, and text that is not JSON gives a discarded
// value instead of an exception, which is_object() then reports as false.
json RewardsJson(const std::vector<std::string>& args) {
    Outcome r = Rewards(args);
    EXPECT_EQ(r.status, 0) << r.out;
    return json::parse(r.out, nullptr, false);
}

// A fresh store file per test, in a folder of this process.
std::string FreshStore(const std::string& name) {
    // The folder is made once, on the first call, and the process id in its name keeps runs going
    // on side by side apart.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("brondix-rewards-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    // Only a leftover file is removed here, and a missing one is no error. The caller gets a path
    // at which no file exists yet.
    std::filesystem::remove(dir / name);
    return (dir / name).string();
}

// The rows share one store and build on each other, so their order matters: a row moved or added
// changes the records and totals expected after it.
TEST(RewardsCommand, DailyBonusOverAShortCalendar) {
    const std::string store = FreshStore("daily.db");
    // The shipped ladder: 300, 500, 800, 1200, 2000, 3500.
    struct Day {
        const char* date;
        bool offered;
        // The rung is compared only when a bonus is offered; the -1 of the other rows is a filler.
        int rung;
        int coins;
        // The record reads day, month, year and the rung to pay next, so paying rung 0 on
        // 2026-03-01 leaves 1:3:2026:1. A day without an offer leaves it as it was.
        const char* record;
        // This is a running total: 100 to start with, plus 300, 500 and 800, makes 1700 after the
        // third bonus.
        long long coinsAfter;
    } days[] = {
        {"2026-03-01", true, 0, 300, "1:3:2026:1", 400},   // first run: 100 coins, rung 0
        {"2026-03-01", false, -1, 0, "1:3:2026:1", 400},   // the same day again
        {"2026-03-02", true, 1, 500, "2:3:2026:2", 900},   // the next day
        {"2026-03-06", true, 2, 800, "6:3:2026:3", 1700},  // three days skipped: the next rung
        {"2026-02-20", false, -1, 0, "6:3:2026:3", 1700},  // the clock set back
        {"2026-03-06", false, -1, 0, "6:3:2026:3", 1700},  // not later than the stored day
        {"2026-03-07", true, 3, 1200, "7:3:2026:4", 2900}, {"2026-03-08", true, 4, 2000, "8:3:2026:5", 4900},
        {"2026-03-09", true, 5, 3500, "9:3:2026:0", 8400},  // after rung 5 the ladder starts again
        {"2027-01-01", true, 0, 300, "1:1:2027:1", 8700},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.date);
        // Every row runs a new process, so what one day leaves for the next can only come through
        // the store file.
        json j = RewardsJson({"daily", "--store", store, "--date", d.date, "--json"});
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j["offered"], d.offered);
        if (d.offered) {
            EXPECT_EQ(j["prize_kind"], "COIN");
            EXPECT_EQ(j["prize_id"], d.rung);
        } else {
            EXPECT_TRUE(j["prize_id"].is_null());
        }
        EXPECT_EQ(j["coins"], d.coins);
        EXPECT_EQ(j["record"], d.record);
        EXPECT_EQ(j["coins_after"], d.coinsAfter);
    }
}

TEST(RewardsCommand, SpinsOnlineStagesAndPacks) {
    const std::string store = FreshStore("spin.db");
    // 100 coins buy no paid spin; the free one waits 20 minutes of game clock.
    json paid = RewardsJson({"spin", "--store", store, "--kind", "paid", "--json"});
    EXPECT_EQ(paid["offered"], false);
    EXPECT_EQ(paid["coins_after"], 100);
    // At 19:58 two seconds of the 20 minutes are left, hence 00:02.
    json early = RewardsJson({"spin", "--store", store, "--kind", "free", "--time", "00:19:58", "--json"});
    EXPECT_EQ(early["offered"], false);
    EXPECT_EQ(early["free_spin_in"], "00:02");

    // Two new stores give both spins the same starting state. A second spin on the first store
    // would begin with the first prize already in its coins.
    const std::string a = FreshStore("a.db"), b = FreshStore("b.db");
    json spin = RewardsJson({"spin", "--store", a, "--kind", "free", "--time", "00:20:00", "--seed", "7", "--json"});
    EXPECT_EQ(spin["offered"], true);
    // The offset may fall on either side of the pointer, so its size is what counts.
    EXPECT_LT(std::abs(spin["off_pointer_deg"].get<double>()), 10.0);
    EXPECT_EQ(spin["coins_after"].get<long long>(), 100 + spin["coins"].get<long long>());
    json same = RewardsJson({"spin", "--store", b, "--kind", "free", "--time", "00:20:00", "--seed", "7", "--json"});
    EXPECT_EQ(same, spin) << "a seed gives the same spin";

    json online = RewardsJson({"online", "--store", store, "--date", "2026-05-04", "--time", "00:30:00", "--json"});
    EXPECT_EQ(online["offered"], true);
    EXPECT_EQ(online["prize_id"], 3);
    EXPECT_EQ(online["coins"], 600);
    EXPECT_EQ(online["record"], "4:5:2026:3");
    // The same store and date carry the clock on from the paid stage, so five more minutes read
    // 35:01 and not about 05:00.
    json later = RewardsJson({"online", "--store", store, "--date", "2026-05-04", "--time", "00:05:00", "--json"});
    EXPECT_EQ(later["offered"], false) << "stage 3 is paid; the clock resumes at 30:00";
    EXPECT_EQ(later["clock"], "35:01");

    json first = RewardsJson({"video", "--store", store, "--pack", "3", "--json"});
    EXPECT_EQ(first["coins"], 10000 + 2 * 3000);
    // The 0 at index 3, counting from 0, marks pack 3 as taken once. Its first purchase paid the
    // 3000 twice, 16000 in all; the next one pays 13000.
    EXPECT_EQ(first["record"], "1:1:1:0:1:1:1:1:1:1");
    json second = RewardsJson({"video", "--store", store, "--pack", "3", "--json"});
    EXPECT_EQ(second["coins"], 10000 + 3000);
    json lucky = RewardsJson({"video", "--store", store, "--seed", "5", "--json"});
    // The digits must spell the amount without padding or separators, so 1250 coins would have to
    // show as 1250.
    EXPECT_EQ(lucky["digits"], std::to_string(lucky["coins"].get<int>()));
}

TEST(RewardsCommand, RefusesBadLinesWithStatusTwo) {
    const std::string store = FreshStore("refused.db");
    // The lines cover an unknown command, impossible or malformed dates and times, values out of
    // range, and options that belong to another command or to none.
    const std::vector<std::vector<std::string>> lines = {
        {"weekly"},
        {"daily", "--date", "2026-02-30"},
        {"daily", "--date", "2026-13-01"},
        {"daily", "--date", "26-1-1"},
        {"online", "--time", "00:61:00"},
        {"online", "--time", "noon"},
        {"daily", "--kind", "free"},
        {"spin", "--kind", "gift"},
        {"spin", "--pack", "1"},
        {"video", "--pack", "9"},
        {"daily", "--bogus"},
        {"daily", "--level", "3"},
    };
    // Each line is taken by copy, so the store can be appended while the table stays const. It
    // comes last, which leaves the faulty words in their place.
    for (auto args : lines) {
        args.insert(args.end(), {"--store", store});
        Outcome r = Rewards(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // A refusal must leave stdout empty, so a caller reading JSON from it never gets half a
        // result.
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
