#pragma once
// `brondix pose-author`: the doll seated on a vehicle in a window, arranged by hand, and its
// arrangement printed as one record of the pose file; or, headless, a record applied and printed back.
#include <CLI/CLI.hpp>

#include <string>

#include "app/command_line.h"

namespace brondix {

struct PoseAuthorOptions {
    int vehicle = -2;  // unset: the applied record's
    int pose = 0;
    std::string apply;  // a record (one JSON object) to apply to the doll
    bool print = false;  // headless: print the record and stop
    long frames = -1;    // the window stops after this many frames
};

CLI::App* AddPoseAuthorCommand(CLI::App& app, PoseAuthorOptions& options);
int RunPoseAuthor(const PoseAuthorOptions& options, const SharedOptions& shared);

}  // namespace brondix
