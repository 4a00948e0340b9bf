#pragma once
// `brondix rewards daily|spin|online|video`: one reward of the menu, played headless by the same
// code the panels run, on a virtual clock and a given calendar day, printed as one JSON object.
#include <CLI/CLI.hpp>

#include <string>

#include "app/command_line.h"

namespace brondix {

struct RewardsOptions {
    std::string what;               // daily, spin, online, video
    std::string date;               // YYYY-MM-DD; empty: the machine's local date
    std::string time = "00:00:00";  // how long the game has been running
    long long seed = 1;
    std::string kind;  // spin: free, paid (the default) or video
    int pack = -1;     // video: a coin pack of the menu's coin shop; none: the lucky coins
    bool json = false;
};

CLI::App* AddRewardsCommand(CLI::App& app, RewardsOptions& options);
int RunRewards(const RewardsOptions& options, const SharedOptions& shared);

}  // namespace brondix
