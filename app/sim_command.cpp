#include "app/sim_command.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "app/game_session.h"
#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/host/desktop_host.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

constexpr int kMaxMap = 21, kMaxCharacter = 4, kMaxVehicle = 18;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "brondix sim: %s\n", message.c_str());
    return 2;
}

nlohmann::json GoalJson(const GameplayController& gc) {
    nlohmann::json g = nlohmann::json::object();
    if (gc._currentGoal) {
        const Goal& goal = *gc._currentGoal;
        g["kind"] = int(goal.Type());
        g["kind_name"] = GoalTypeName(goal.Type());
        g["once"] = goal.InOneDismount();
        g["target"] = goal.Amount();
        g["reward"] = goal.Reward;
        g["description"] = goal.Description();
    }
    return g;
}

}  // namespace

CLI::App* AddSimCommand(CLI::App& app, SimOptions& o) {
    CLI::App* sim = app.add_subcommand("sim", "play attempts at a level headless and print their figures");
    sim->add_option("--level", o.level, "level (map) id, 0 to 21");
    sim->add_option("--character", o.character, "character id, 0 to 4");
    sim->add_option("--vehicle", o.vehicle, "vehicle id, 0 to 18, or -1 for none");
    sim->add_option("--pose", o.pose, "start pose index for the chosen vehicle");
    auto* power = sim->add_option("--power", o.power, "launch power, 0 to 1 (default 0.5)");
    auto* hold = sim->add_option("--hold-frames", o.holdFrames, "frames the power bar is held before release");
    power->excludes(hold);
    sim->add_option("--prop", o.props, "a prop on a prop place, PLACE:ID (repeatable)");
    sim->add_option("--attempts", o.attempts, "attempts in one visit of the scene (retries)");
    sim->add_option("--seed", o.seed, "seed of the random service");
    sim->add_option("--store", o.store, "settings store file (default: in memory)");
    sim->add_option("--host", o.host, "desktop host policy: reply, silent or fail");
    sim->add_flag("--json", o.json, "one JSON object per attempt");
    sim->add_flag("--double", o.useDouble, "use the scripted stand-in body");
    sim->add_flag("--never-rest", o.neverRest, "the stand-in body never comes to rest");
    sim->add_option("--online-panel", o.onlinePanel, "click: press the online panel's button; wait: leave it");
    sim->add_option("--end-wait", o.endWait, "game seconds on the end panel after each attempt");
    sim->add_flag("--window", o.window, "watch the attempts in a window, in real time");
    return sim;
}

int RunSim(const SimOptions& o) {
    // Options first: nothing runs on a bad one.
    if (o.level < 0 || o.level > kMaxMap) return Refuse("unknown level " + std::to_string(o.level) + " (0 to 21)");
    if (o.character < 0 || o.character > kMaxCharacter)
        return Refuse("unknown character " + std::to_string(o.character) + " (0 to 4)");
    if (o.vehicle < -1 || o.vehicle > kMaxVehicle)
        return Refuse("unknown vehicle " + std::to_string(o.vehicle) + " (-1 for none, 0 to 18)");
    if (!bx::Templates::Global().Document("levels/map_" + std::to_string(o.level)))
        return Refuse("level " + std::to_string(o.level) + ": levels other than 0 are not in the game yet");
    if (o.vehicle != -1) return Refuse("vehicle " + std::to_string(o.vehicle) + ": vehicles are not in the game yet");
    if (!o.props.empty()) return Refuse("--prop " + o.props.front() + ": props are not in the game yet");
    if (o.power && !(*o.power >= 0 && *o.power <= 1)) return Refuse("--power must lie between 0 and 1");
    if (o.holdFrames && *o.holdFrames < 0) return Refuse("--hold-frames must not be negative");
    if (o.attempts < 1) return Refuse("--attempts must be at least 1");
    if (o.pose < 0) return Refuse("--pose must not be negative");
    auto policy = ParseHostPolicy(o.host);
    if (!policy) return Refuse("--host must be reply, silent or fail, not \"" + o.host + "\"");
    if (o.onlinePanel != "click" && o.onlinePanel != "wait")
        return Refuse("--online-panel must be click or wait, not \"" + o.onlinePanel + "\"");
    if (o.endWait < 0) return Refuse("--end-wait must not be negative");

    SessionOptions so;
    so.level = o.level;
    so.character = o.character;
    so.seed = o.seed;
    so.store = o.store;
    so.host = *policy;
    so.useDouble = o.useDouble;
    so.neverRest = o.neverRest;
    if (o.window) {
        so.output = SessionOptions::Output::Window;
        so.sound = true;
    }
    std::string error;
    auto session = GameSession::Start(so, error);
    if (!session) {
        std::fprintf(stderr, "brondix sim: %s\n", error.c_str());
        return 1;
    }
    bx::Engine& engine = session->engine;
    GameplayController* gc = &session->controller();
    const bool useDouble = session->usesStandIn();
    DesktopHost& host = session->host();
    auto frame = [&] { session->Frame(); };

    size_t poses = gc->poseCount();
    if (size_t(o.pose) >= (poses ? poses : 1))
        return Refuse("pose " + std::to_string(o.pose) + ": vehicle " + std::to_string(o.vehicle) + " has " +
                      std::to_string(poses ? poses : 1) + " start pose(s)");
    for (int i = 0; i < o.pose; ++i) gc->NextPose();

    const int frameBudget = int((gc->simulateDuration() + 30) * 90);
    float mul = 1;
    int onlineClicks = 0;
    for (int attempt = 1; attempt <= o.attempts; ++attempt) {
        if (attempt > 1) {
            gc->ResetPose();  // the retry control
            frame();
        }
        // The goal on show is settled at the end; keep its identity for the report.
        int rung = PlayerData::CurrentLevelGoal();
        nlohmann::json goal = GoalJson(*gc);
        goal["rung"] = rung;

        PowerBar* bar = gc->pBar.get();
        float power = o.power.value_or(0.5f);
        if (bar) {
            if (o.holdFrames) {
                // Held as the HUD charges it: one step per frame from the bar's current value.
                for (int i = 0; i < *o.holdFrames; ++i) {
                    bar->SetValue(PowerBar::ChargeStep(bar->Value(), mul));
                    frame();
                }
            } else {
                bar->SetValue(power);
            }
            power = bar->Value();
        }
        gc->StartPush();
        double thrown = engine.time.time;

        bx::Object* onlinePanel = gc->OnlinePanel.get();
        int frames = 0;
        while (!gc->CheckState(GameState::State::ENDGAME) && frames < frameBudget) {
            frame();
            ++frames;
            if (o.onlinePanel == "click" && onlinePanel && onlinePanel->activeSelf()) {
                gc->OnlineClick();
                ++onlineClicks;
            }
        }
        if (!gc->CheckState(GameState::State::ENDGAME)) {
            std::fprintf(stderr, "brondix sim: attempt %d did not end within %d frames (state %s)\n", attempt,
                         frameBudget, StateName(gc->state()));
            return 1;
        }
        double gameSeconds = gc->lastEndTime - thrown;
        int64_t paid = gc->lastPayout;
        bool newBest = gc->isBestScore();
        bool met = gc->lastGoalMet;
        float banked = gc->lastGoalBanked;
        // Time on the end panel (the next goal shows two seconds after a met one).
        for (int i = 0, n = int(o.endWait * 90 + 0.5); i < n; ++i) {
            frame();
            if (o.onlinePanel == "click" && onlinePanel && onlinePanel->activeSelf()) {
                gc->OnlineClick();
                ++onlineClicks;
            }
        }

        const PanelEndGame* panel = gc->panelEnd.get();
        PanelEndGame::Figures f = panel && panel->last ? *panel->last : PanelEndGame::Figures{};
        std::optional<int64_t> best = gc->getMapBestScore();
        Stickman* s = gc->stickman();
        goal["once"] = goal.value("once", false);
        goal["banked"] = banked;
        goal["met"] = met;
        goal["next"] = {{"rung", PlayerData::CurrentLevelGoal()},
                        {"kind", int(PlayerData::CurrentLevelProgress())},
                        {"once", PlayerData::CurrentLevelIsOnce() == 1}};

        nlohmann::json j;
        j["attempt"] = attempt;
        j["level"] = o.level;
        j["character"] = o.character;
        j["vehicle"] = o.vehicle;
        j["pose"] = gc->currentPose;
        j["power"] = power;
        j["seed"] = o.seed;
        j["body"] = useDouble ? "stand-in" : "ragdoll";
        j["end_reason"] = gc->lastEndReason == GameplayController::EndReason::Time ? "time" : "rest";
        j["game_seconds"] = std::round(gameSeconds * 1000) / 1000;
        j["total"] = f.score.TotalScore;
        j["air"] = f.score.AirScore;
        j["flip"] = f.score.FlipScore;
        j["damage"] = f.score.DamageScore;
        j["break"] = f.score.BreakScore;
        j["tear"] = f.score.TearScore;
        j["vehicle_score"] = f.score.VehicleScore;
        j["air_time"] = f.airTime;
        j["flips"] = f.flipTimes;
        j["bones"] = f.boneCount;
        j["parts"] = f.partCount;
        j["end_panel_coins"] = f.coins;
        j["coins_paid"] = paid;
        j["coins"] = PlayerData::Coin();
        j["best"] = best ? nlohmann::json(*best) : nlohmann::json(nullptr);
        j["new_best"] = newBest;
        j["max_velocity"] = s ? s->MaxVelo() : 0.0f;
        j["online_clicks"] = onlineClicks;
        j["host_calls"] = host.calls().size();
        j["goal"] = goal;

        if (o.json) {
            std::printf("%s\n", j.dump().c_str());
        } else {
            std::printf("attempt %d: level %d, character %d, vehicle %d, pose %d, power %.3f, seed %u (%s body)\n",
                        attempt, o.level, o.character, o.vehicle, gc->currentPose, double(power), o.seed,
                        useDouble ? "stand-in" : "ragdoll");
            std::printf("  ended by %s after %.3f s of game time\n", j["end_reason"].get<std::string>().c_str(),
                        gameSeconds);
            std::printf("  score %lld: air %lld (~%d s), flips %lld (%d), damage %lld, bones %lld (%d), tear %lld, "
                        "vehicle %lld (%d parts)\n",
                        (long long)f.score.TotalScore, (long long)f.score.AirScore, f.airTime,
                        (long long)f.score.FlipScore, f.flipTimes, (long long)f.score.DamageScore,
                        (long long)f.score.BreakScore, f.boneCount, (long long)f.score.TearScore,
                        (long long)f.score.VehicleScore, f.partCount);
            std::printf("  coins paid %lld, coins now %lld, best %s%s\n", (long long)paid,
                        (long long)PlayerData::Coin(), best ? std::to_string(*best).c_str() : "unknown",
                        newBest ? " (new best)" : "");
            std::printf("  goal rung %d kind %s%s: %s, banked %g of %g, %s; next rung %d kind %d%s\n", rung,
                        goal.value("kind_name", "none").c_str(), goal.value("once", false) ? " (one attempt)" : "",
                        goal.value("description", "").c_str(), double(banked), goal.value("target", 0.0),
                        met ? "met" : "not met", PlayerData::CurrentLevelGoal(),
                        int(PlayerData::CurrentLevelProgress()),
                        PlayerData::CurrentLevelIsOnce() == 1 ? " (one attempt)" : "");
        }
        std::fflush(stdout);
    }
    if (bx::SettingsStore* store = PlayerData::Store(); store && store->WriteFailed()) {
        std::fprintf(stderr,
                     "brondix sim: the settings store %s could not be written; the coins, best scores and goals "
                     "above were not kept\n",
                     store->Path().c_str());
        return 1;
    }
    return 0;
}

}  // namespace brondix
