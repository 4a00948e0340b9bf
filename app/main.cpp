// The brondix executable: the game, the headless attempt runner, screenshots.
#include <CLI/CLI.hpp>

#include <string>

#include "app/check_content_command.h"
#include "app/command_line.h"
#include "app/menu_command.h"
#include "app/play_command.h"
#include "app/pose_author_command.h"
#include "app/rewards_command.h"
#include "app/screenshot_command.h"
#include "app/sim_command.h"

// Declares the whole command line, parses it once, then runs the one command that was typed. The
// option structs are locals of main because CLI11 writes parsed values through the references
// given to the Add calls, so they must outlive the parse.
int main(int argc, char** argv) {
    CLI::App app{"Brondix: charge the bar, throw the stick figure, break what you can.\n"
                 "Without a command, the game in a window. Options of every command may come before or after "
                 "the command's name."};
    app.set_version_flag("--version", std::string("brondix ") + BRONDIX_VERSION);
    brondix::SharedOptions shared;
    brondix::AddSharedOptions(app, shared);
    brondix::PlayOptions play;
    brondix::AddPlayOptions(app, play);
    brondix::AddStartSceneOption(app, play.scene);

    // Commands: each adds its options and is asked below whether it ran.
    brondix::SimOptions sim;
    CLI::App* simCommand = brondix::AddSimCommand(app, sim);
    brondix::ScreenshotOptions shot;
    brondix::SimOptions shotChoices;  // the runner's choices when the scene is the gameplay scene
    CLI::App* shotCommand = brondix::AddScreenshotCommand(app, shot, shotChoices);

    std::string contentDir;
    CLI::App* checkCommand = brondix::AddCheckContentCommand(app, contentDir);

    brondix::PoseAuthorOptions poseAuthor;
    CLI::App* poseCommand = brondix::AddPoseAuthorCommand(app, poseAuthor);

    brondix::RewardsOptions rewards;
    CLI::App* rewardsCommand = brondix::AddRewardsCommand(app, rewards);

    // A command goes on only after -1. Status 0 also passes this test, so --help ends here with
    // success, just as a bad option ends here with 2.
    if (int status = brondix::ParseCommandLine(app, argc, argv); status >= 0) return status;

    if (checkCommand->parsed()) return brondix::RunCheckContent(contentDir);
    if (simCommand->parsed()) {
        // The shared options are parsed into their own struct, so they must be copied into the
        // runner's before it starts; the commands below take them as an argument instead.
        brondix::UseShared(sim, shared);
        return brondix::RunSim(sim);
    }
    if (rewardsCommand->parsed()) return brondix::RunRewards(rewards, shared);
    if (poseCommand->parsed()) return brondix::RunPoseAuthor(poseAuthor, shared);
    if (shotCommand->parsed()) return brondix::RunGameplayScreenshot(shot, shotChoices, shared);
    // No command was typed, so the window game runs.
    brondix::UseShared(play, shared);
    return brondix::RunPlay(play);
}
