#pragma once
// Plays `brondix sim ARGS` in this process and returns what it prints, parsed as JSON: one attempt's
// object when ARGS asks for `--json` and one attempt (a discarded value when the output is not one
// object). The command must parse and succeed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/sim_command.h"

namespace brondix::test {

inline nlohmann::json SimJson(std::vector<std::string> args) {
    CLI::App app{"test"};
    SharedOptions shared;
    AddSharedOptions(app, shared);
    SimOptions o;
    AddSimCommand(app, o);
    args.insert(args.begin(), "sim");
    EXPECT_EQ(ParseCommandLine(app, args), -1);
    UseShared(o, shared);
    testing::internal::CaptureStdout();
    int code = RunSim(o);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    return nlohmann::json::parse(out, nullptr, false);
}

}  // namespace brondix::test
