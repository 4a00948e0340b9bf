#pragma once
// The rules every command's options share: the validators that refuse NaN, infinity, empty texts,
// out-of-range numbers and unknown ids; the options that work before or after the command; and
// one exit status for every usage error.
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/common/catalogue_ids.h"

namespace brondix {

class GameplayController;

// Exit statuses of every command.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;  // the game could not run (no window, unusable store, content)
constexpr int kExitUsage = 2;   // a bad option or an unknown id: nothing ran

// Catalogue ids the command line accepts; what the content holds is checked after parsing.
constexpr int kMaxLevel = CatalogueIds::MAP_COUNT - 1, kMaxCharacter = CatalogueIds::CHARACTER_COUNT - 1,
              kMaxVehicle = CatalogueIds::VEHICLE_COUNT - 1, kMaxProp = CatalogueIds::PROP_COUNT - 1;

// Sizes and counts beyond these are refused: they would exhaust memory or run on for hours.
constexpr int kMaxAttempts = 1000;
constexpr long long kMaxSeeds = 100000;  // visits of one --seeds range
constexpr int kMaxJobs = 256;
constexpr int kMaxHoldFrames = 900;     // ten seconds of holding the bar at 90 frames per second
constexpr double kMaxEndWait = 60;      // game seconds on the end panel
constexpr int kMaxPose = 999;           // the content's own count is checked once the scene runs
constexpr int kMaxShotFrames = 9000;    // frames before a screenshot
constexpr long kMaxPlayFrames = 7776000;  // a day of the window game
constexpr int kMinPictureSide = 16, kMaxPictureSide = 4096;
constexpr int kMaxClockHours = 8760;  // a year of the game running

namespace check {

// A finite number in [lo, hi]; NaN and infinity are refused.
CLI::Validator Number(double lo, double hi);
// A whole number in [lo, hi], written in decimal.
CLI::Validator Whole(long long lo, long long hi);
// A text that is not empty.
CLI::Validator Text();
// One of the given words.
CLI::Validator OneOf(std::vector<std::string> words);
// A..B, two seeds (0 to 4294967295) with A <= B and at most kMaxSeeds of them.
CLI::Validator SeedRange();
// PLACE:ID, a prop place index and a prop id (−1 for none).
CLI::Validator Prop();
// The name of a scene in the content folder.
CLI::Validator Scene();
// A calendar date YYYY-MM-DD that exists (years 1 to 9999).
CLI::Validator CalendarDay();
// A span of the game clock HH:MM:SS (hours 0 to kMaxClockHours, minutes and seconds 0 to 59).
CLI::Validator ClockTime();

}  // namespace check

// The day and the seconds that check::CalendarDay and check::ClockTime accepted.
struct YearMonthDay {
    int year = 0, month = 0, day = 0;
};
YearMonthDay ParseCalendarDay(const std::string& text);
long long ParseClockTime(const std::string& text);

// The seeds of a range that check::SeedRange accepted.
std::pair<unsigned, unsigned> ParseSeedRange(const std::string& text);

// The scenes of the content folder, by name.
std::vector<std::string> KnownScenes();

// Options every command takes, before or after the command's name. Unset when not given, so each
// command keeps its own default (the runner's store lives in memory; the window game's is a file).
struct SharedOptions {
    std::optional<std::string> store;
    std::optional<int> level;
    std::optional<int> character;
    std::optional<std::string> mapTemplate;  // a level template played in place of the level's own
};

// Adds the shared options to the top of the command line; commands made with AddCommand pass
// them up when they are typed after the command's name.
void AddSharedOptions(CLI::App& app, SharedOptions& shared);
CLI::App* AddCommand(CLI::App& app, const std::string& name, const std::string& description);

// Parses the command line. Returns -1 when a command should run, else the exit status: 0 after
// --help or --version, kExitUsage (with a message) for anything the parser refuses.
int ParseCommandLine(CLI::App& app, int argc, const char* const* argv);
int ParseCommandLine(CLI::App& app, std::vector<std::string> args);  // without the program name

// Prints "brondix COMMAND: message" and returns kExitUsage.
int Refuse(const std::string& command, const std::string& message);

// Refusals that need the content: nullopt when the choice is playable, else the reason.
std::optional<std::string> VehicleNotPlayable(int vehicle);
std::optional<std::string> PropsNotPlayable(const std::vector<std::string>& props);
// The place and the prop id of a PLACE:ID that the parser has accepted.
std::pair<int, int> ParsePropChoice(const std::string& text);
std::string PropTemplate(int id);
// Once the scene runs: the pose must be one of the chosen vehicle's start poses.
std::optional<std::string> PoseNotPlayable(const GameplayController& gc, int pose, int vehicle);

}  // namespace brondix
