#include "app/sim_command.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

#include "app/check_content_command.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/sim_jobs.h"
#include "engine/core/engine.h"
#include "engine/core/profile.h"
#include "engine/core/templates.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/settings_store.h"
#include "game/common/global_parameters.h"
#include "game/common/goal_type.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/ragdoll/stickman_part.h"
#include "game/host/desktop_host.h"
#include "game/progress/player_data.h"

namespace brondix {

namespace {

int Refuse(const std::string& message) { return brondix::Refuse("sim", message); }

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

// One visit of the gameplay scene, attempt after attempt, in the steps a player takes: retry,
// charge the bar, throw, watch until the end panel, wait on it, read it.
class AttemptRunner {
public:
    AttemptRunner(const SimOptions& options, GameSession& session, std::FILE* out)
        : _o(options), _session(session), _gc(session.controller()), _out(out),
          _frameBudget(int((_gc.simulateDuration() + 30) * GlobalParameters::TARGET_FRAME_RATE)) {}

    // Exit status: 0 when every attempt ended.
    int Run() {
        for (int attempt = 1; attempt <= _o.attempts; ++attempt) {
            if (attempt > 1) Retry();
            Attempt a = StartAttempt();
            a.power = Charge();
            a.props = StandingProps();
            _gc.StartPush();
            _session.physics().ResetProbe();
            a.thrown = _session.engine.time.time;
            a.heldAtLaunch = HolderJoints();
            _onlinePanel = _gc.OnlinePanel.get();
            if (!PlayUntilEnd(a)) {
                std::fprintf(stderr, "brondix sim: attempt %d did not end within %d frames (state %s)\n", attempt,
                             _frameBudget, StateName(_gc.state()));
                return kExitFailed;
            }
            ReadEnd(a);
            WaitOnEndPanel();
            nlohmann::json report = Report(attempt, a);
            if (_o.json) std::fprintf(_out, "%s\n", report.dump().c_str());
            else PrintText(report, a);
            std::fflush(_out);
        }
        return kExitDone;
    }

private:
    // What an attempt leaves for its report, read at the moments the end panel would show it.
    struct Attempt {
        int rung = 0;
        nlohmann::json goal;
        float power = 0;
        double thrown = 0;
        double gameSeconds = 0;
        int64_t paid = 0;
        int levelCoins = 0;  // coins picked up on the level
        int tnt = 0, arrows = 0;  // bombs blown and arrows that struck the body
        std::vector<int> props;  // the prop id on each prop place at the throw, -1 for none
        bool newBest = false, met = false;
        float banked = 0;
        uint64_t stateHash = 0;  // every body's pose when the attempt ended
        bx::PhysicsProbe probe;  // from the throw to the end
        int heldAtLaunch = 0;    // holder joints the rider gripped with at the throw
        double rideSeconds = 0;  // game seconds the rider held on after the throw
        // How the landing settled: the last frame whose damage passed kHardHit, and since when
        // the reference segment has stayed slower than kSettledSpeed (-1: it never did).
        double lastHardHit = 0;
        double slowSince = -1;
        int64_t damageSeen = 0;
    };

    static constexpr int64_t kHardHit = 20;        // damage in one frame: an impact above ~13 units/s
    static constexpr float kSettledSpeed = 0.3f;  // units per second

    void TrackSettling(Attempt& a) {
        double now = _session.engine.time.time - a.thrown;
        int64_t damage = _gc.score.DamageScore;
        if (damage - a.damageSeen > kHardHit) {
            a.lastHardHit = now;
            a.slowSince = -1;
        }
        a.damageSeen = damage;
        Stickman* s = _gc.stickman();
        bx::RigidBody* rb = s && !s->parts().empty() && s->parts().front() ? s->parts().front()->RigidBody() : nullptr;
        if (!rb) return;
        if (rb->velocity().Length() >= kSettledSpeed) a.slowSince = -1;
        else if (a.slowSince < 0) a.slowSince = now;
    }

    // The rider's grips: fixed joints on the body's segments (a segment has none of its own).
    int HolderJoints() const {
        int n = 0;
        if (Stickman* s = _gc.stickman())
            for (StickmanPart* part : s->parts())
                if (part) n += int(part->object()->GetComponents<bx::FixedJoint>().size());
        return n;
    }

    void Frame() { _session.Frame(); }

    std::vector<int> StandingProps() const {
        std::vector<int> ids;
        if (Map* map = _gc.currentMap())
            for (auto& place : map->_listPlace) {
                Props* prop = place ? place->CurrentProp() : nullptr;
                ids.push_back(prop ? prop->propID : CatalogueIds::NO_PROP);
            }
        return ids;
    }

    // The retry control, with the bar emptied as the HUD's reset leaves it, so that the same hold
    // gives the same power on every attempt.
    void Retry() {
        _gc.ResetPose();
        if (PowerBar* bar = _gc.pBar.get()) bar->SetValue(0);
        Frame();
    }

    // The goal on show is settled at the end; keep its identity for the report.
    Attempt StartAttempt() {
        Attempt a;
        a.rung = PlayerData::CurrentLevelGoal();
        a.goal = GoalJson(_gc);
        a.goal["rung"] = a.rung;
        return a;
    }

    // The bar pressed, held for the given frames and released through the HUD, as a player's press
    // on it would (the release throws); or set to the given power.
    float Charge() {
        float power = _o.power.value_or(0.5f);
        PowerBar* bar = _gc.pBar.get();
        if (!bar) return power;
        IngameUI* ui = _gc.gameUI.get();
        if (_o.holdFrames && ui) {
            ui->OnDownPowerBar();
            for (int i = 0; i < *_o.holdFrames; ++i) Frame();
            float held = bar->Value();
            ui->OnUpPowerBar();
            return held;
        }
        bar->SetValue(power);
        return bar->Value();
    }

    void ClickOnlinePanelIfShown() {
        if (_o.onlinePanel == "click" && _onlinePanel && _onlinePanel->activeSelf()) {
            _gc.OnlineClick();
            ++_onlineClicks;
        }
    }

    // False when the frame budget runs out before the end panel.
    bool PlayUntilEnd(Attempt& a) {
        for (int frames = 0; !_gc.CheckState(GameState::State::ENDGAME) && frames < _frameBudget; ++frames) {
            Frame();
            ClickOnlinePanelIfShown();
            if (Stickman* s = _gc.stickman(); s && s->IsHoldVehicle())
                a.rideSeconds = _session.engine.time.time - a.thrown;
            TrackSettling(a);
        }
        return _gc.CheckState(GameState::State::ENDGAME);
    }

    void ReadEnd(Attempt& a) {
        a.gameSeconds = _gc.lastEndTime - a.thrown;
        a.paid = _gc.lastPayout;
        a.newBest = _gc.isBestScore();
        a.met = _gc.lastGoalMet;
        a.banked = _gc.lastGoalBanked;
        a.levelCoins = _gc.levelCoinsPicked;
        a.tnt = int(_gc.attemptGoals[size_t(GoalType::TNT)]);
        a.arrows = int(_gc.attemptGoals[size_t(GoalType::Arrows)]);
        a.stateHash = _session.physics().StateHash();
        a.probe = _session.physics().probe();
    }

    // Time on the end panel (the next goal shows two seconds after a met one).
    void WaitOnEndPanel() {
        for (int i = 0, n = int(_o.endWait * GlobalParameters::TARGET_FRAME_RATE + 0.5); i < n; ++i) {
            Frame();
            ClickOnlinePanelIfShown();
        }
    }

    nlohmann::json Report(int attempt, Attempt& a) {
        const PanelEndGame* panel = _gc.panelEnd.get();
        PanelEndGame::Figures f = panel && panel->last ? *panel->last : PanelEndGame::Figures{};
        std::optional<int64_t> best = _gc.getMapBestScore();
        Stickman* s = _gc.stickman();
        nlohmann::json& goal = a.goal;
        goal["once"] = goal.value("once", false);
        goal["banked"] = a.banked;
        goal["met"] = a.met;
        goal["next"] = {{"rung", PlayerData::CurrentLevelGoal()},
                        {"kind", int(PlayerData::CurrentLevelProgress())},
                        {"once", PlayerData::CurrentLevelIsOnce() == 1}};

        nlohmann::json j;
        j["attempt"] = attempt;
        j["level"] = _o.level;
        j["character"] = _o.character;
        j["vehicle"] = _o.vehicle;
        j["pose"] = _gc.currentPose;
        j["power"] = a.power;
        j["seed"] = _o.seed;
        j["body"] = _session.usesStandIn() ? "stand-in" : "ragdoll";
        j["end_reason"] = _gc.lastEndReason == GameplayController::EndReason::Time ? "time" : "rest";
        j["game_seconds"] = std::round(a.gameSeconds * 1000) / 1000;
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
        j["tears"] = s ? int(s->TearedParts().size()) : 0;  // bones broken by a hit, each one torn too
        j["parts"] = f.partCount;
        j["held_at_launch"] = a.heldAtLaunch;
        j["ride_seconds"] = std::round(a.rideSeconds * 1000) / 1000;
        j["end_panel_coins"] = f.coins;
        j["coins_paid"] = a.paid;
        j["level_coins"] = a.levelCoins;
        j["props"] = a.props;
        j["tnt"] = a.tnt;
        j["arrows"] = a.arrows;
        j["saws"] = int(_gc.attemptGoals[size_t(GoalType::Saws)]);
        j["coins"] = PlayerData::Coin();
        j["best"] = best ? nlohmann::json(*best) : nlohmann::json(nullptr);
        j["new_best"] = a.newBest;
        j["max_velocity"] = s ? s->MaxVelo() : 0.0f;
        j["online_clicks"] = _onlineClicks;
        j["host_calls"] = _session.host().calls().size();
        j["goal"] = goal;
        j["state_hash"] = fmt::format("{:016x}", a.stateHash);
        // How well the body held together (units and rad/s; null if the simulation blew up).
        auto probe = [](float v) { return std::round(double(v) * 1e4) / 1e4; };
        j["max_joint_gap"] = probe(a.probe.maxJointGap);
        j["max_penetration"] = probe(a.probe.maxPenetration);
        j["rest_penetration"] = probe(a.probe.restPenetration);
        j["max_spin"] = probe(a.probe.maxSpin);
        j["steps"] = a.probe.steps;
        // Seconds from the last hard hit until the body came to rest (null: still moving at the end).
        j["settle_seconds"] = a.slowSince >= 0 ? nlohmann::json(std::round((a.slowSince - a.lastHardHit) * 1000) / 1000)
                                               : nlohmann::json(nullptr);
        return j;
    }

    void PrintText(const nlohmann::json& j, const Attempt& a) {
        const nlohmann::json& goal = j["goal"];
        auto n = [&](const char* key) { return j[key].get<long long>(); };
        auto i = [&](const char* key) { return j[key].get<int>(); };
        std::fprintf(_out, "attempt %d: level %d, character %d, vehicle %d, pose %d, power %.3f, seed %u (%s body)\n",
                    i("attempt"), _o.level, _o.character, _o.vehicle, _gc.currentPose, double(a.power), _o.seed,
                    j["body"].get<std::string>().c_str());
        std::fprintf(_out, "  ended by %s after %.3f s of game time\n", j["end_reason"].get<std::string>().c_str(),
                    a.gameSeconds);
        std::fprintf(_out, "  score %lld: air %lld (~%d s), flips %lld (%d), damage %lld, bones %lld (%d), tear %lld, "
                    "vehicle %lld (%d parts)\n",
                    n("total"), n("air"), i("air_time"), n("flip"), i("flips"), n("damage"), n("break"), i("bones"),
                    n("tear"), n("vehicle_score"), i("parts"));
        std::fprintf(_out, "  coins paid %lld, coins now %lld, best %s%s\n", (long long)a.paid, n("coins"),
                    j["best"].is_null() ? "unknown" : std::to_string(n("best")).c_str(),
                    a.newBest ? " (new best)" : "");
        std::fprintf(_out, "  goal rung %d kind %s%s: %s, banked %g of %g, %s; next rung %d kind %d%s\n", a.rung,
                    goal.value("kind_name", "none").c_str(), goal.value("once", false) ? " (one attempt)" : "",
                    goal.value("description", "").c_str(), double(a.banked), goal.value("target", 0.0),
                    a.met ? "met" : "not met", goal["next"]["rung"].get<int>(), goal["next"]["kind"].get<int>(),
                    goal["next"]["once"].get<bool>() ? " (one attempt)" : "");
    }

    const SimOptions& _o;
    GameSession& _session;
    GameplayController& _gc;
    std::FILE* _out;
    const int _frameBudget;
    int _onlineClicks = 0;
    bx::Object* _onlinePanel = nullptr;
};

// Refusals that need the content; the parser has already refused what is out of range.
std::optional<std::string> NotPlayable(const SimOptions& o) {
    if (auto why = MissingContent(o.level, o.useDouble ? -1 : o.character, o.mapTemplate)) return why;
    if (auto why = VehicleNotPlayable(o.vehicle)) return why;
    return PropsNotPlayable(o.props);
}

}  // namespace

std::optional<std::string> PlaceProps(GameplayController& gc, const std::vector<std::string>& props) {
    Map* map = gc.currentMap();
    size_t places = map ? map->_listPlace.size() : 0;
    for (const std::string& p : props) {
        auto [place, id] = ParsePropChoice(p);
        if (size_t(place) >= places)
            return "--prop " + p + ": level " + std::to_string(gc.selectedID()) + " has " + std::to_string(places) +
                   " prop place(s)" + (places ? " (0 to " + std::to_string(places - 1) + ")" : "");
        gc.PlaceProp(id, map->_listPlace[size_t(place)].get());
    }
    return std::nullopt;
}

CLI::App* AddSimCommand(CLI::App& app, SimOptions& o) {
    CLI::App* sim = AddCommand(app, "sim", "play attempts at a level headless and print their figures");
    sim->add_option("--vehicle", o.vehicle, "vehicle id, 0 to 18, or -1 for none")->check(check::Whole(-1, kMaxVehicle));
    sim->add_option("--pose", o.pose, "start pose index for the chosen vehicle")->check(check::Whole(0, kMaxPose));
    auto* power = sim->add_option("--power", o.power, "launch power, 0 to 1 (default 0.5)")->check(check::Number(0, 1));
    auto* hold = sim->add_option("--hold-frames", o.holdFrames, "frames the power bar is held before release, 0 to 900")
                     ->check(check::Whole(0, kMaxHoldFrames));
    power->excludes(hold);
    sim->add_option("--prop", o.props, "a prop on a prop place, PLACE:ID (repeatable)")->check(check::Prop());
    sim->add_option("--attempts", o.attempts, "attempts in one visit of the scene (retries), 1 to 1000")
        ->check(check::Whole(1, kMaxAttempts));
    auto* seed = sim->add_option("--seed", o.seed, "seed of the random service")->check(check::Whole(0, 4294967295));
    auto* seeds = sim->add_option_function<std::string>(
                          "--seeds", [&o](const std::string& range) { o.seeds = ParseSeedRange(range); },
                          "one visit per seed, A..B, each as --seed would play it, printed in seed order")
                      ->check(check::SeedRange())
                      ->type_name("A..B");
    seeds->excludes(seed);
    sim->add_option("--jobs", o.jobs, "worker processes for --seeds, 1 to 256 (default 1)")
        ->check(check::Whole(1, kMaxJobs))
        ->needs(seeds);
    sim->add_option("--host", o.host, "desktop host policy: reply, silent or fail")
        ->check(check::OneOf({"reply", "silent", "fail"}));
    sim->add_flag("--json", o.json, "one JSON object per attempt");
    sim->add_flag("--double", o.useDouble, "use the scripted stand-in body");
    sim->add_flag("--never-rest", o.neverRest, "the stand-in body never comes to rest");
    sim->add_option("--online-panel", o.onlinePanel, "click: press the online panel's button; wait: leave it")
        ->check(check::OneOf({"click", "wait"}));
    sim->add_option("--end-wait", o.endWait, "game seconds on the end panel after each attempt, 0 to 60")
        ->check(check::Number(0, kMaxEndWait));
    sim->add_flag("--window", o.window, "watch the attempts in a window, in real time")->excludes(seeds);
    return sim;
}

bool ChooseVehicle(GameSession& session, int vehicle, const char* command) {
    if (vehicle == CatalogueIds::NO_VEHICLE) return true;
    if (auto faults = CheckVehicleContent(session.engine.world, vehicle); !faults.empty()) {
        std::fprintf(stderr, "%s: %s\n", command, DescribeFaults(faults).c_str());
        return false;
    }
    session.controller().SelectVehicle(vehicle);
    return true;
}

void UseShared(SimOptions& o, const SharedOptions& shared) {
    if (shared.level) o.level = *shared.level;
    if (shared.mapTemplate) o.mapTemplate = *shared.mapTemplate;
    if (shared.character) o.character = *shared.character;
    if (shared.store) o.store = *shared.store;
}

int RunSim(const SimOptions& o, std::FILE* out) {
    // Options first: nothing runs on a bad one. The parser has checked ranges; these guard callers
    // that fill the options themselves (the window game without a display) and need the content.
    if (o.level < 0 || o.level > kMaxLevel) return Refuse("unknown level " + std::to_string(o.level) + " (0 to 21)");
    if (o.character < 0 || o.character > kMaxCharacter)
        return Refuse("unknown character " + std::to_string(o.character) + " (0 to 4)");
    if (auto why = NotPlayable(o)) return Refuse(*why);
    auto policy = ParseHostPolicy(o.host);
    if (!policy) return Refuse("--host must be reply, silent or fail, not \"" + o.host + "\"");
    if (o.seeds) return RunSeeds(o, out);

    SessionOptions so;
    so.level = o.level;
    so.character = o.character;
    so.mapTemplate = o.mapTemplate;
    so.seed = o.seed;
    so.store = o.store;
    so.host = *policy;
    so.useDouble = o.useDouble;
    so.neverRest = o.neverRest;
    // The runner holds the level's controller from start to end: a home button clicked in its
    // window must not unload it.
    so.levelOnly = true;
    if (o.window) {
        so.output = SessionOptions::Output::Window;
        so.sound = true;
    } else if (o.offscreen) {
        so.output = SessionOptions::Output::Offscreen;
        so.width = 160;
        so.height = 90;
    }
    std::unique_ptr<GameSession> session;
    {
        bx::Profile::Scope startup(bx::ProfileSection::Startup);
        session = GameSession::StartOrSay(so, "brondix sim");
    }
    if (!session) return kExitFailed;
    GameplayController& gc = session->controller();
    if (!ChooseVehicle(*session, o.vehicle, "brondix sim")) return kExitFailed;
    if (auto why = PoseNotPlayable(gc, o.pose, o.vehicle)) return Refuse(*why);
    for (int i = 0; i < o.pose; ++i) gc.NextPose();
    if (auto why = PlaceProps(gc, o.props)) return Refuse(*why);
    int status = AttemptRunner(o, *session, out).Run();
    if (bx::SettingsStore* store = PlayerData::Store(); status == kExitDone && store && store->WriteFailed()) {
        std::fprintf(stderr,
                     "brondix sim: the settings store %s could not be written; the coins, best scores and goals "
                     "above were not kept\n",
                     store->Path().c_str());
        return kExitFailed;
    }
    return status;
}

}  // namespace brondix
