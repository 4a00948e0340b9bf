/*
 * Checks and reads the command line on top of CLI11. Validators look at an option's raw text while
 * parsing and answer with an error message, or with an empty string to accept it. The matching
 * Parse functions turn the same text into values later and rely on the validator having passed, so
 * a pair must be changed together. ParseCommandLine returns -1 when the program should go on, and
 * an exit status otherwise. The ...NotPlayable functions run on parsed values and ask whether the
 * content for them exists.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

#include "app/check_content_command.h"
#include "engine/core/templates.h"
#include "game/gameplay/gameplay_controller.h"

namespace brondix {

namespace {

// Serves as the help heading and also as a marker: RefuseWindowOptions compares an option's group
// with this text. A top-level option outside the group is refused when it is given with a command.
constexpr const char* kSharedGroup = "Options of every command (before or after its name)";

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Accepts the text only if the number takes up all of it. "12x", an empty text, "+5", a leading
// space and a value too large for long long give nullopt; "-5" is fine.
std::optional<long long> WholeNumber(const std::string& s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return v;
}

std::string Span(long long lo, long long hi) { return std::to_string(lo) + " to " + std::to_string(hi); }

std::string Span(double lo, double hi) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals, so 0.5 starts as "0.500000" and ends as "0.5". For 10 the
        // zeros go only as far as the point, giving "10.", and the next line removes the point.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return text(lo) + " to " + text(hi);
}

}  // namespace

namespace check {

CLI::Validator Number(double lo, double hi) {
    // Formatted once and copied into the lambda, since the validator outlives this call.
    std::string span = Span(lo, hi);
    return CLI::Validator(
        [lo, hi, span](std::string& in) -> std::string {
            double v = 0;
            // NaN would slip through the range test below, because both of its comparisons are
            // false for it. It is therefore refused here, together with the infinities.
            if (!CLI::detail::lexical_cast(in, v) || !std::isfinite(v))
                return Quoted(in) + " is not a number from " + span;
            if (v < lo || v > hi) return in + " is out of range (" + span + ")";
            return {};
        },
        "");
}

// Keeps two messages apart: text that is no whole number at all, such as "2.5", and a number
// outside the inclusive limits.
CLI::Validator Whole(long long lo, long long hi) {
    return CLI::Validator(
        [lo, hi](std::string& in) -> std::string {
            auto v = WholeNumber(in);
            if (!v) return Quoted(in) + " is not a whole number from " + Span(lo, hi);
            if (*v < lo || *v > hi) return in + " is out of range (" + Span(lo, hi) + ")";
            return {};
        },
        "");
}

namespace {

bool DaysOk(int y, int m, int d) {
    // The month is tested before it is used as an index into kDays.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gets its extra day in years divisible by 4 but not by 100, or divisible by 400:
    // 2024 and 2000 have 29 days, 1900 has 28.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Fixed-width digit fields split by `sep`; false when the text is not exactly that.
bool DigitFields(const std::string& in, char sep, std::vector<size_t> widths, std::vector<long long>& out) {
    // A width of 0 allows any length from 1 to 9 digits. With widths {0, 2, 2} and ':', "7:05:09"
    // gives 7, 5, 9, while "7:5:09" fails on its second field.
    size_t at = 0;
    out.clear();
    for (size_t k = 0; k < widths.size(); ++k) {
        if (k) {
            if (at >= in.size() || in[at] != sep) return false;
            ++at;
        }
        size_t start = at;
        while (at < in.size() && in[at] >= '0' && in[at] <= '9') ++at;
        const size_t len = at - start;
        // At most nine digits are taken, so a field is no larger than 999999999 and fits an int,
        // as CalendarDay's casts need.
        if (len == 0 || (widths[k] && len != widths[k]) || len > 9) return false;
        out.push_back(std::stoll(in.substr(start, len)));
    }
    // Text left over after the last field makes the whole input fail.
    return at == in.size();
}

}  // namespace

CLI::Validator CalendarDay() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            std::vector<long long> f;
            // Form first, calendar second: "2023-2-9" fails here on its widths, while "2023-02-29"
            // has the right form and is refused by DaysOk.
            if (!DigitFields(in, '-', {4, 2, 2}, f)) return Quoted(in) + " is not a date YYYY-MM-DD";
            if (!DaysOk(int(f[0]), int(f[1]), int(f[2]))) return Quoted(in) + " is not a day of the calendar";
            return {};
        },
        "");
}

CLI::Validator ClockTime() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            std::vector<long long> f;
            // The hours may have any number of digits up to nine, since they are limited by
            // kMaxClockHours and not by a day. Minutes and seconds need exactly two.
            if (!DigitFields(in, ':', {0, 2, 2}, f)) return Quoted(in) + " is not a time HH:MM:SS";
            if (f[0] > kMaxClockHours || f[1] > 59 || f[2] > 59)
                return in + " is out of range (00:00:00 to " + std::to_string(kMaxClockHours) + ":59:59)";
            return {};
        },
        "");
}

CLI::Validator Text() {
    return CLI::Validator([](std::string& in) -> std::string { return in.empty() ? "must not be empty" : ""; },
                          "");
}

CLI::Validator OneOf(std::vector<std::string> words) {
    std::string list;
    // The list is joined once for the error text, as in "a|b|c". The comparison itself is exact,
    // including upper and lower case.
    for (const auto& w : words) list += (list.empty() ? "" : "|") + w;
    return CLI::Validator(
        [words, list](std::string& in) -> std::string {
            for (const auto& w : words)
                if (in == w) return {};
            return Quoted(in) + " is not one of " + list;
        },
        "");
}

CLI::Validator SeedRange() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            // The largest 32-bit unsigned value, so both ends fit the unsigned pair that
            // ParseSeedRange returns.
            constexpr long long kMaxSeed = 4294967295;
            auto dots = in.find("..");
            auto first = dots == std::string::npos ? std::nullopt : WholeNumber(in.substr(0, dots));
            auto last = dots == std::string::npos ? std::nullopt : WholeNumber(in.substr(dots + 2));
            if (!first || !last) return Quoted(in) + " is not A..B (two seeds from " + Span(0LL, kMaxSeed) + ")";
            if (*first < 0 || *first > kMaxSeed || *last < 0 || *last > kMaxSeed)
                return in + " is out of range (seeds are " + Span(0LL, kMaxSeed) + ")";
            if (*last < *first) return in + " runs backwards (A..B needs A <= B)";
            // Both ends belong to the range: 5..5 is one seed and 0..9 is ten. The order test
            // above has to come first, or a reversed range would give a count of zero or less and
            // pass.
            if (*last - *first + 1 > kMaxSeeds) return in + " is more than " + std::to_string(kMaxSeeds) + " seeds";
            return {};
        },
        "");
}

}  // namespace check

// Expects text that SeedRange has accepted. The optionals are dereferenced without a test, so
// other text must not reach this.
std::pair<unsigned, unsigned> ParseSeedRange(const std::string& text) {
    auto dots = text.find("..");
    return {unsigned(*WholeNumber(text.substr(0, dots))), unsigned(*WholeNumber(text.substr(dots + 2)))};
}

namespace check {

CLI::Validator Prop() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            // "3:7" puts prop 7 at place 3, and "3:-1" leaves place 3 empty. Without a colon both
            // halves stay nullopt and the form message is given.
            auto colon = in.find(':');
            auto place = colon == std::string::npos ? std::nullopt : WholeNumber(in.substr(0, colon));
            auto id = colon == std::string::npos ? std::nullopt : WholeNumber(in.substr(colon + 1));
            if (!place || !id || *place < 0 || *place > 99)
                return Quoted(in) + " is not PLACE:ID (a place from 0 to 99, a prop id)";
            if (*id < -1 || *id > kMaxProp) return "unknown prop " + std::to_string(*id) + " (-1 for none, 0 to 9)";
            return {};
        },
        "");
}

CLI::Validator Scene() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            // The scenes are read from the content folder each time a value is checked, so the
            // content root has to be set before parsing for the right names to be accepted.
            for (const auto& s : KnownScenes())
                if (in == s) return {};
            std::string list;
            for (const auto& s : KnownScenes()) list += (list.empty() ? "" : ", ") + s;
            return "unknown scene " + Quoted(in) + " (the scenes are " + list + ")";
        },
        "");
}

}  // namespace check

// Lists the .json files directly under scenes/, without their extension and sorted. A folder that
// cannot be opened sets `ec` and leaves the list empty, in which case Scene() refuses any name.
std::vector<std::string> KnownScenes() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(bx::Templates::Global().ContentRoot() + "/scenes", ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The options write straight into `shared`, so it must live until parsing is over. They are added
// to the top-level app only; commands reach them through the fallthrough set in AddCommand.
void AddSharedOptions(CLI::App& app, SharedOptions& shared) {
    app.add_option("--store", shared.store,
                   "settings store file (the window game: $BRONDIX_STORE, else "
                   "$XDG_DATA_HOME/brondix/settings.db; sim and screenshot: in memory)")
        ->check(check::Text())
        ->type_name("PATH")
        ->group(kSharedGroup);
    app.add_option("--level", shared.level, "level (map) id, 0 to 21")
        ->check(check::Whole(0, kMaxLevel))
        ->group(kSharedGroup);
    app.add_option("--character", shared.character, "character id, 0 to 4")
        ->check(check::Whole(0, kMaxCharacter))
        ->group(kSharedGroup);
    app.add_option("--map-template", shared.mapTemplate,
                   "play this level template in place of the level's own (levels/test_level: the flat test "
                   "level the physics figures are measured on)")
        ->check(check::Text())
        ->type_name("NAME")
        ->group(kSharedGroup);
}

CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description) {
    CLI::App* command = app.add_subcommand(name, description);
    // Options the command does not know are offered to the top: the shared ones work after the name.
    command->fallthrough();
    command->footer("Also: --store PATH, --level N, --character N, --map-template NAME, before or after \"" + name +
                    "\" (see brondix --help).");
    return command;
}

// Prints the message to stderr and hands back the usage status, so a caller can refuse and return
// in one statement.
int Refuse(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "brondix %s: %s\n", command.c_str(), message.c_str());
    return kExitUsage;
}

namespace {

// A top-level option that belongs to the window game, given with a command, would be dropped.
int RefuseWindowOptions(CLI::App& app) {
    // get_subcommands() gives the commands found on this command line. With none, the window game
    // is meant and its options are in order, so -1 lets the program go on.
    CLI::App* command = nullptr;
    for (CLI::App* sub : app.get_subcommands()) command = sub;
    if (!command) return -1;
    for (const CLI::Option* opt : app.get_options()) {
        // Options that were not given have a count of 0. The shared ones are let through, as they
        // apply to commands too.
        if (opt->count() == 0 || opt->get_group() == kSharedGroup) continue;
        std::string name = opt->get_name();
        if (name == "--help" || name == "--version") continue;
        return Refuse(command->get_name(), name + " is an option of the window game, not of " + command->get_name());
    }
    return -1;
}

int Parsed(CLI::App& app, const std::function<void()>& parse) {
    try {
        parse();
    } catch (const CLI::Success& e) {
        return app.exit(e);  // --help, --version
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brondix: %s\nrun \"brondix --help\" or \"brondix COMMAND --help\" for the options\n",
                     e.what());
        return kExitUsage;
    }
    // Runs only after a parse without exceptions, because it needs the option counts and the
    // chosen command.
    return RefuseWindowOptions(app);
}

}  // namespace

int ParseCommandLine(CLI::App& app, int argc, const char* const* argv) {
    return Parsed(app, [&] { app.parse(argc, argv); });
}

int ParseCommandLine(CLI::App& app, std::vector<std::string> args) {
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    return Parsed(app, [&] { app.parse(args); });
}

// NO_VEHICLE needs no template and is always playable. For other ids only the file's existence is
// asked, not whether its content is sound.
std::optional<std::string> VehicleNotPlayable(int vehicle) {
    if (vehicle == CatalogueIds::NO_VEHICLE || bx::Templates::Global().Exists(VehicleTemplate(vehicle)))
        return std::nullopt;
    return "vehicle " + std::to_string(vehicle) + " is not in the game yet";
}

// Stops at the first prop that cannot be played and quotes the option as it was typed. The texts
// must have passed check::Prop, as ParsePropChoice does not test them.
std::optional<std::string> PropsNotPlayable(const std::vector<std::string>& props) {
    for (const std::string& p : props) {
        int id = ParsePropChoice(p).second;
        if (id != CatalogueIds::NO_PROP && !bx::Templates::Global().Exists(PropTemplate(id)))
            return "--prop " + p + ": prop " + std::to_string(id) + " is not in the game yet";
    }
    return std::nullopt;
}

// Splits "3:7" into place 3 and id 7. As with ParseSeedRange, the text must have been validated
// before.
std::pair<int, int> ParsePropChoice(const std::string& text) {
    auto colon = text.find(':');
    return {int(*WholeNumber(text.substr(0, colon))), int(*WholeNumber(text.substr(colon + 1)))};
}

std::string PropTemplate(int id) { return "props/prop_" + std::to_string(id); }

std::optional<std::string> PoseNotPlayable(const GameplayController& gc, int pose, int vehicle) {
    // A vehicle without listed poses still counts as having one, so pose 0 is accepted and pose 1
    // is refused. With three poses, 0 to 2 are valid.
    size_t poses = gc.poseCount() ? gc.poseCount() : 1;
    if (pose >= 0 && size_t(pose) < poses) return std::nullopt;
    return "pose " + std::to_string(pose) + ": vehicle " + std::to_string(vehicle) + " has " + std::to_string(poses) +
           " start pose(s)";
}

// Reads text that CalendarDay has accepted, so sscanf's result is not tested. %d reads decimal, so
// "08" gives 8.
YearMonthDay ParseCalendarDay(const std::string& text) {
    YearMonthDay d;
    std::sscanf(text.c_str(), "%d-%d-%d", &d.year, &d.month, &d.day);
    return d;
}

// Returns seconds: "1:02:03" gives 3600 + 120 + 3 = 3723. The ranges are ClockTime's business and
// are not tested again.
long long ParseClockTime(const std::string& text) {
    long long h = 0, m = 0, s = 0;
    std::sscanf(text.c_str(), "%lld:%lld:%lld", &h, &m, &s);
    return h * 3600 + m * 60 + s;
}

}  // namespace brondix
