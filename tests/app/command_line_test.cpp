// The brondix executable's command line as a user types it: what is refused, with which status
// and message, and where the shared options may stand. Runs the built executable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Brondix fills this from one run. A status of -1 means the shell could not be started, which
// matches none of the statuses the tests expect, so such a run fails its check and shows the
// reason in the output.
struct Outcome {
    int status;  // exit status; 128 + signal when killed
    std::string output;
};

// For the shell: in single quotes, each quote inside closed, escaped and reopened.
std::string Quote(const std::string& s) {
    // The text it's becomes 'it'\''s': the first quoted run ends, an escaped quote follows, and a
    // new run opens. An empty argument becomes a pair of quotes, so the shell still passes it on.
    // The rows that give --store or --out an empty value need this, since without the quotes the
    // option would seem to have no value at all.
    std::string q(1, '\'');
    for (char c : s) {
        if (c == '\'') q.append("'\\''");
        else q.push_back(c);
    }
    q.push_back('\'');
    return q;
}

// Runs the executable through the shell and waits for it to end. Every argument goes through
// Quote, so spaces, braces and double quotes, as in the JSON given to --apply, arrive unchanged.
Outcome Brondix(const std::vector<std::string>& args) {
    std::string cmd = Quote(BRONDIX_EXE);
    for (const auto& a : args) cmd.append(" ").append(Quote(a));
    // Added outside the quotes so that the shell acts on it. The pipe carries standard output
    // only, and without this a message on standard error would be lost to the checks.
    cmd += " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, "popen failed"};
    Outcome r{0, {}};
    char buf[4096];
    // Reads to the end of the pipe before pclose waits for the child, because a child with more to
    // say than the pipe holds would block while nobody reads. The buffer has no terminating zero,
    // so the count that fread returns sets how much is appended.
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    int w = pclose(p);
    // pclose returns a wait status, not the exit code, so it has to be taken apart. A process
    // ended by signal 11 gives 139, which a test expecting 0, 1 or 2 reports as a failure.
    r.status = WIFEXITED(w) ? WEXITSTATUS(w) : 128 + WTERMSIG(w);
    return r;
}

// One folder per test process, so that runs side by side never meet in each other's files.
std::string Temp(const std::string& name) {
    // The initializer runs on the first call only, and later calls share the same folder.
    // create_directories accepts a folder that already exists, so one left by an earlier process
    // with the same number may still hold files. A test that relies on a file being absent must
    // remove it first.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("brondix-cli-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return (dir / name).string();
}

// Each row is run as its own process and must end with status 2, whether the option parser or a
// later check of the values refuses it. The third test expects 1 for a well-formed line whose
// store cannot be opened, so the two statuses must stay apart.
TEST(CommandLine, RefusedLinesExitWithStatusTwoAndSayWhy) {
    // Many rows name this picture as their output. If a refused line went on to draw after all,
    // the file would appear and the check after the loop would fail.
    const std::string png = Temp("never.png");
    const std::string gameplay = "Gameplayandroidgame";
    // The expected text is a fragment found anywhere in the output, so a row may give a whole
    // message or just the part that matters. Neighbouring rows often sit on both sides of a limit:
    // level 22 fails the range 0 to 21, while 21 passes it and is refused for its missing content.
    // The seed range 0..100000 counts both ends, which makes 100001 seeds, one more than allowed.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        // Numbers: NaN, infinity, out of range, not a number at all.
        {{"sim", "--power", "nan"}, "--power: \"nan\" is not a number from 0 to 1"},
        {{"sim", "--power", "1.5"}, "--power: 1.5 is out of range (0 to 1)"},
        {{"sim", "--end-wait", "nan"}, "--end-wait: \"nan\""},
        {{"sim", "--end-wait", "inf"}, "--end-wait: \"inf\""},
        {{"sim", "--end-wait", "1e6"}, "--end-wait: 1e6 is out of range (0 to 60)"},
        {{"sim", "--end-wait", "-1"}, "out of range"},
        {{"sim", "--hold-frames", "2147483647"}, "--hold-frames: 2147483647 is out of range (0 to 900)"},
        {{"sim", "--hold-frames", "-3"}, "out of range"},
        {{"sim", "--attempts", "0"}, "--attempts: 0 is out of range (1 to 1000)"},
        {{"sim", "--attempts", "99999999999999999999"}, "--attempts"},
        {{"sim", "--seed", "-1"}, "--seed"},
        {{"sim", "--level", "1x"}, "--level: \"1x\" is not a whole number"},
        {{"screenshot", "--scene", gameplay, "--power", "nan", "--out", png}, "--power: \"nan\""},
        {{"screenshot", "--scene", gameplay, "--width", "-1", "--out", png}, "--width: -1 is out of range"},
        {{"screenshot", "--scene", gameplay, "--width", "65536", "--height", "65536", "--out", png}, "--width"},
        {{"screenshot", "--scene", "MediaDemo", "--frames", "1000000", "--out", png}, "--frames"},
        // Empty texts.
        {{"sim", "--store", ""}, "--store: must not be empty"},
        {{"screenshot", "--scene", "MediaDemo", "--out", ""}, "--out: must not be empty"},
        {{"screenshot", "--scene", "", "--out", png}, "unknown scene \"\""},
        // Unknown ids, and ids of content the game does not have yet.
        {{"sim", "--level", "22"}, "--level: 22 is out of range (0 to 21)"},
        {{"sim", "--level", "21"}, "level 21 is not in the game yet"},
        {{"sim", "--character", "5"}, "--character: 5 is out of range (0 to 4)"},
        {{"sim", "--vehicle", "-2"}, "--vehicle: -2 is out of range (-1 to 18)"},
        {{"sim", "--vehicle", "17"}, "vehicle 17 is not in the game yet"},
        {{"sim", "--vehicle", "0", "--pose", "2"}, "pose 2: vehicle 0 has 2 start pose(s)"},
        {{"sim", "--double", "--prop", "99:-1"}, "--prop 99:-1: level 0 has"},
        {{"screenshot", "--scene", gameplay, "--view", "props", "--power", "1", "--out", png}, "excludes"},
        {{"screenshot", "--scene", "MediaDemo", "--view", "overview", "--out", png}, "are for the gameplay scene"},
        {{"sim", "--prop", "0:10"}, "unknown prop 10"},
        {{"sim", "--prop", "x"}, "is not PLACE:ID"},
        {{"sim", "--map-template", "levels/nowhere"}, "no level template \"levels/nowhere\""},
        {{"screenshot", "--scene", "MediaDemo", "--map-template", "levels/test_level", "--out", png}, "are for the gameplay scene"},
        {{"sim", "--double", "--pose", "4"}, "pose 4: vehicle -1 has 3 start pose(s)"},
        {{"sim", "--host", "sometimes"}, "\"sometimes\" is not one of reply|silent|fail"},
        {{"sim", "--online-panel", "later"}, "is not one of click|wait"},
        {{"sim", "--seeds", "4"}, "--seeds: \"4\" is not A..B"},
        {{"sim", "--seeds", "1..x"}, "is not A..B"},
        {{"sim", "--seeds", "5..2"}, "--seeds: 5..2 runs backwards"},
        {{"sim", "--seeds", "0..4294967296"}, "--seeds: 0..4294967296 is out of range"},
        {{"sim", "--seeds", "0..100000"}, "is more than 100000 seeds"},
        {{"sim", "--seeds", "1..2", "--jobs", "0"}, "--jobs: 0 is out of range (1 to 256)"},
        {{"sim", "--seeds", "1..2", "--jobs", "nan"}, "--jobs: \"nan\" is not a whole number"},
        {{"screenshot", "--scene", gameplay, "--level", "99", "--out", png}, "--level: 99 is out of range"},
        {{"screenshot", "--scene", gameplay, "--pose", "16", "--out", png}, "pose 16: vehicle -1 has"},
        {{"screenshot", "--scene", "ShopScene", "--out", png}, "unknown scene \"ShopScene\""},
        {{"screenshot", "--scene", "MenuGame", "--level", "3", "--out", png}, "are for the gameplay scene"},
        {{"screenshot", "--scene", "MenuGame", "--view", "props", "--out", png}, "the menu takes levels, quit"},
        {{"screenshot", "--scene", gameplay, "--view", "levels", "--out", png}, "--view levels is for the menu"},
        {{"--scene", "MenuGame", "--headless"}, "--scene MenuGame opens the menu in a window"},
        {{"--scene", "MenuGame", "--level", "2"}, "--level, --character and --map-template start a level at once"},
        {{"--level", "99"}, "--level: 99 is out of range"},
        {{"pose-author", "--print"}, "--vehicle is needed (or a record to --apply)"},
        {{"pose-author", "--vehicle", "17", "--print"}, "vehicle 17 is not in the game yet"},
        {{"pose-author", "--vehicle", "0", "--pose", "2", "--print"}, "pose 2: vehicle 0 has 2 start pose(s)"},
        {{"pose-author", "--apply", "nope", "--print"}, "--apply: not a JSON object"},
        {{"pose-author", "--apply", "{\"Vehicle\": 3}", "--print"}, "--apply: key \"Arrow\" is missing"},
        {{"pose-author", "--vehicle", "0", "--print", "--frames", "3"}, "--frames is for the window"},
        // What the parser itself refuses.
        {{"sim", "--power", "0.5", "--hold-frames", "3"}, "--power excludes --hold-frames"},
        {{"sim", "--jobs", "2"}, "--jobs requires --seeds"},
        {{"sim", "--seeds", "1..2", "--seed", "3"}, "excludes"},
        {{"sim", "--seeds", "1..2", "--window"}, "excludes"},
        {{"sim", "--frobnicate"}, "--frobnicate"},
        {{"sim", "extra"}, "extra"},
        {{"nosuchcommand"}, "nosuchcommand"},
        {{"screenshot", "--out", png}, "--scene is required"},
        {{"sim", "--level"}, "--level"},
        {{"--level", "1", "sim", "--level", "2"}, "--level"},
        // Options that would be dropped: the window game's, with a command; gameplay choices for
        // another scene.
        {{"--fullscreen", "sim"}, "--fullscreen is an option of the window game, not of sim"},
        {{"sim", "--frames", "10"}, "--frames is an option of the window game, not of sim"},
        {{"--headless", "--frames", "10"}, "--frames are for the window; --headless plays one attempt"},
        {{"--headless", "screenshot", "--scene", "MediaDemo", "--out", png}, "--headless is an option"},
        {{"screenshot", "--scene", "MediaDemo", "--level", "0", "--out", png}, "are for the gameplay scene"},
        {{"--store", Temp("s.db"), "screenshot", "--scene", "MediaDemo", "--out", png}, "are for the gameplay scene"},
    };
    for (const Case& c : cases) {
        std::string line;
        // Rebuilt without quotes, for failure messages only. An empty argument shows up as two
        // spaces in a row.
        for (const auto& a : c.args) line.append(" ").append(a);
        Outcome r = Brondix(c.args);
        // These are expectations, not assertions, so one failing row does not hide the results of
        // the rows after it.
        EXPECT_EQ(r.status, 2) << line << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << line << "\n" << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(png));
}

// Plays the same attempt with an option on either side of the command word and compares the
// results, then checks that a store given first is really used.
TEST(CommandLine, SharedOptionsWorkBeforeOrAfterTheCommand) {
    // The seed is fixed so that two runs can be compared character by character; with differing
    // seeds the outputs could differ for reasons unrelated to the option's place.
    const std::vector<std::string> run{"--double", "--json", "--seed", "5"};
    // Puts the first list ahead of the word sim and the second at the very end, after the options
    // common to both runs.
    auto sim = [&](std::vector<std::string> before, std::vector<std::string> after) {
        std::vector<std::string> args = before;
        args.push_back("sim");
        args.insert(args.end(), run.begin(), run.end());
        args.insert(args.end(), after.begin(), after.end());
        return Brondix(args);
    };
    Outcome before = sim({"--character", "3"}, {});
    Outcome after = sim({}, {"--character", "3"});
    ASSERT_EQ(before.status, 0) << before.output;
    ASSERT_EQ(after.status, 0) << after.output;
    // Equal outputs alone would also result if both runs ignored the option, so the chosen
    // character must be seen in one of them.
    EXPECT_NE(before.output.find("\"character\":3"), std::string::npos) << before.output;
    EXPECT_EQ(before.output, after.output);

    // The store given before the command is the one the attempt is kept in.
    const std::string store = Temp("before.db");
    // Nothing may be left from earlier, or the existence check below would pass without the run
    // having created the file. Removing a missing file is no error.
    std::filesystem::remove(store);
    Outcome kept = sim({"--store", store}, {});
    ASSERT_EQ(kept.status, 0) << kept.output;
    EXPECT_TRUE(std::filesystem::exists(store));
    std::filesystem::remove(store);

    // The gameplay scene's screenshot takes them too.
    const std::string png = Temp("shared.png");
    // The store was removed just above, so this run begins without one. The small picture and two
    // frames keep it short.
    Outcome shot = Brondix({"--store", store, "screenshot", "--scene", "Gameplayandroidgame", "--character", "1",
                        "--frames", "2", "--width", "64", "--height", "48", "--out", png});
    EXPECT_EQ(shot.status, 0) << shot.output;
    EXPECT_TRUE(std::filesystem::exists(png));
    std::filesystem::remove(png);
    std::filesystem::remove(store);

    Outcome help = Brondix({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("before or after"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--scene"), std::string::npos) << "the window game may start on the menu";
}

// A store that was asked for and fails must end the run with status 1, not be replaced by one in
// memory, where the player's progress would vanish unnoticed.
TEST(CommandLine, AStoreThatCannotBeUsedIsRefusedNotPlayedInMemory) {
    const std::string dir = Temp("store-dir");
    std::filesystem::create_directories(dir);
    const std::string file = Temp("store-file");
    {
        // Opening for writing creates an empty regular file. Its path serves below as if it were a
        // folder, and since no folder can be made beneath a file, that store path can never be
        // created.
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr) << file;
        std::fclose(f);
    }
    // Three kinds of unusable path: a folder, a device, and a path that leads through a regular
    // file.
    for (const std::string& store : {dir, std::string("/dev/null"), file + "/below/settings.db"}) {
        // Each path is tried with the sim command and with the window game's headless attempt,
        // which makes six runs, so neither way of starting can skip the check.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--store", store, "sim", "--double"},
                                                     {"--headless", "--store", store}}) {
            Outcome r = Brondix(args);
            EXPECT_EQ(r.status, 1) << store << "\n" << r.output;
            EXPECT_NE(r.output.find("the settings store " + store + " cannot be used"), std::string::npos)
                << r.output;
            // The refusal has to come before play: a report of the first attempt would show that
            // the game had run without the store.
            EXPECT_EQ(r.output.find("attempt 1"), std::string::npos) << r.output;
        }
    }
    // The default store, from the environment, is held to the same rule.
    std::string saved = std::getenv("BRONDIX_STORE") ? std::getenv("BRONDIX_STORE") : "";
    // Changes this process's environment, which the child started by popen inherits, so it must
    // come before the run. The last argument allows an existing value to be replaced.
    setenv("BRONDIX_STORE", dir.c_str(), 1);
    Outcome byDefault = Brondix({"--headless"});
    setenv("BRONDIX_STORE", saved.c_str(), 1);
    EXPECT_EQ(byDefault.status, 1) << byDefault.output;
    EXPECT_NE(byDefault.output.find("cannot be used"), std::string::npos) << byDefault.output;

    // The runner's own choice of a store in memory stays.
    EXPECT_EQ(Brondix({"sim", "--double"}).status, 0);
    // Asking for memory by name is a valid choice, unlike falling back to it silently, so this run
    // must succeed.
    EXPECT_EQ(Brondix({"sim", "--double", "--store", ":memory:"}).status, 0);
    // Takes the folder with anything a run may have left in it; a plain remove would fail on a
    // folder that is not empty.
    std::filesystem::remove_all(dir);
    std::filesystem::remove(file);
}

}  // namespace
