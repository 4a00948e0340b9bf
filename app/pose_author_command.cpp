/*
 * Seats the doll on a vehicle inside a level-only game session, puts a pose record on it, and
 * either prints the record at once or lets it be rearranged by hand in a window. RunPoseAuthor
 * settles the vehicle and the record before the session starts, then dresses the character as a
 * doll and gets the PoseGenerator that both ways of printing read from. In the window,
 * PoseAuthorControls turns each frame's input into picking, turning and dragging of the doll's own
 * objects, so a printed record reflects what has been moved so far.
 */
#include "app/pose_author_command.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/check_content_command.h"
#include "app/game_session.h"
#include "app/sim_command.h"
#include "engine/core/log.h"
#include "engine/media/camera.h"
#include "engine/media/input.h"
#include "engine/media/label.h"
#include "engine/media/sprite_renderer.h"
#include "game/fx/camera_follow.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/ragdoll/doll.h"
#include "game/ragdoll/stickman.h"

namespace brondix {

namespace {

// Degrees for each wheel step or press of Q or E, and for each press of an arrow key.
constexpr float kWheelStepDeg = 5, kFineStepDeg = 1;
constexpr float kArrowGrabRadius = 0.35f;  // world units around the arrow's head
constexpr float kPickMargin = 0.06f;       // a thin limb is easier to hit with some slack

// Prints one record per line and flushes it, so a program reading through a pipe gets it while the
// window is still open. If the generator has no record to give, nothing is printed.
void PrintRecord(PoseGenerator& generator) {
    if (auto line = generator.GeneratePose()) {
        std::printf("%s\n", line->c_str());
        std::fflush(stdout);
    }
}

// The window's controls: click a segment, turn it, drag the root or the arrow's head, print.
class PoseAuthorControls : public bx::Component {
public:
    // These pointers are borrowed and must be set before the first frame: Update uses the
    // generator and the root without testing them. The arrow may be null, and the segment list may
    // be empty.
    PoseGenerator* generator = nullptr;
    bx::Object* root = nullptr;
    bx::Object* arrow = nullptr;
    std::vector<bx::Object*> segments;

    void Update() override {
        // Tried again each frame until the camera has a target to be put on.
        if (!_viewHeld) HoldView();
        bx::Input& in = bx::CurrentInput();
        bx::Camera* camera = bx::Camera::Main();
        if (in.GetKeyDown(bx::Key::Escape)) bx::engine().RequestQuit();
        if (in.GetKeyDown(bx::Key::P) || in.GetKeyDown(bx::Key::Enter)) {
            PrintRecord(*generator);
            bx::Vec3 at = root->transform.position();
            bx::Log().info("pose-author: root at {}:{}:{} (the start position of this pose)", at.x, at.y, at.z);
        }
        // Nothing selected is -1, so the first Tab picks segment 0; from the last one the
        // remainder wraps back to 0.
        if (in.GetKeyDown(bx::Key::Tab) && !segments.empty()) Select((_selected + 1) % int(segments.size()));
        // The point of the press is used, not the present pointer, so a quick drag still picks
        // what was under the pointer when the button went down.
        if (camera && in.pointerPressed()) Press(camera->CanvasToWorld(in.pressedAt()), *camera, in.pressedAt());
        // The release frame moves too: its last motion may come with the button's release.
        if (camera && (in.pointerHeld() || in.pointerReleased()) && _drag != Drag::None) {
            bx::Vec3 p = camera->CanvasToWorld(in.pointer());
            bx::Object* moved = _drag == Drag::Root ? root : arrow;
            // Only x and y follow the pointer; the object keeps its own depth.
            bx::Vec3 now = moved->transform.position();
            moved->transform.SetPosition({p.x + _grab.x, p.y + _grab.y, now.z});
        }
        // Cleared after the move above, which still has to know on the release frame what is being
        // dragged.
        if (in.pointerReleased()) _drag = Drag::None;
        // All turns of one frame add up: a wheel value of 2 together with Q gives 2 * 5 + 5 = 15
        // degrees.
        float turn = in.wheel() * kWheelStepDeg;
        if (in.GetKeyDown(bx::Key::Q)) turn += kWheelStepDeg;
        if (in.GetKeyDown(bx::Key::E)) turn -= kWheelStepDeg;
        if (in.GetKeyDown(bx::Key::Left)) turn += kFineStepDeg;
        if (in.GetKeyDown(bx::Key::Right)) turn -= kFineStepDeg;
        if (turn != 0 && _selected >= 0) {
            bx::Transform& t = segments[size_t(_selected)]->transform;
            bx::Vec3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, e.z + turn});
        }
    }

private:
    enum class Drag { None, Root, Arrow };

    // A view that followed the body would slide under the pointer while it drags the body: once
    // the camera has its target, it is put on it and stays there.
    void HoldView() {
        bx::World& world = object()->world();
        auto* follow = world.FindComponent<CameraFollow>();
        // Leaves _viewHeld false, so the next frame tries again. A world with no CameraFollow at
        // all has nothing to stop and counts as held at once.
        if (follow && !follow->Target) return;
        if (follow) {
            follow->SetPositionToTarget();
            follow->SetEnabled(false);
        }
        // The power bar's hint label is reused to show the controls; a scene without it simply
        // shows no help.
        if (bx::Object* hint = world.Find("UI/GroupBar/PowerBar/Hint"))
            if (auto* label = hint->GetComponent<bx::Label>())
                label->text = "click: pick · wheel, Q/E, ←/→: turn · drag: move, aim · P: print · Esc: quit";
        _viewHeld = true;
    }

    // Decides what a press means, in order: the arrow's head, then a segment, then the body. A
    // press on a segment only selects it and starts no drag, so the body is moved by dragging from
    // anywhere else.
    void Press(bx::Vec3 world, const bx::Camera& camera, bx::Vec2 canvas) {
        // The arrow's head first: it is small and may lie over the body.
        if (arrow && arrow->activeInHierarchy()) {
            bx::Vec3 head = arrow->transform.position();
            if (std::hypot(head.x - world.x, head.y - world.y) < kArrowGrabRadius) {
                StartDrag(Drag::Arrow, head, world);
                return;
            }
        }
        int hit = -1;
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < segments.size(); ++i) {
            bx::Object* s = segments[i];
            auto* sprite = s->GetComponent<bx::SpriteRenderer>();
            if (!sprite) continue;
            bx::Vec2 half = sprite->WorldSize() * 0.5f;
            // The press is projected to the segment's own depth and then taken into its local
            // space, so a turned limb can be tested as an upright rectangle around its centre.
            bx::Vec3 local = s->transform.InverseTransformPoint(camera.CanvasToWorld(canvas, s->transform.position().z));
            // How far the point lies outside each edge, negative when inside. With a half width of
            // 0.10, a local x of 0.15 gives 0.05 and still hits within the 0.06 margin; 0.17 gives
            // 0.07 and misses.
            float dx = std::fabs(local.x) - half.x, dy = std::fabs(local.y) - half.y;
            if (dx > kPickMargin || dy > kPickMargin) continue;
            float d = std::hypot(local.x, local.y);
            // Where limbs overlap, the one whose centre is nearest to the press wins; on a tie the
            // earlier one stays.
            if (d < best) best = d, hit = int(i);
        }
        if (hit >= 0) {
            Select(hit);
            return;
        }
        StartDrag(Drag::Root, root->transform.position(), world);
    }

    void StartDrag(Drag what, bx::Vec3 from, bx::Vec3 pointer) {
        _drag = what;
        // Keeps the distance between object and pointer, so the object does not jump to the
        // pointer when grabbed. A root at x 2 pressed at 2.5 stores -0.5; with the pointer at 3 it
        // moves to 2.5.
        _grab = {from.x - pointer.x, from.y - pointer.y, 0};
    }

    void Select(int index) {
        // The old colour is put back before the new one is saved. Otherwise picking the same
        // segment twice would save the highlight as its own colour and leave it marked for good.
        if (_selected >= 0)
            if (auto* sprite = segments[size_t(_selected)]->GetComponent<bx::SpriteRenderer>()) sprite->color = _color;
        _selected = index;
        auto* sprite = segments[size_t(index)]->GetComponent<bx::SpriteRenderer>();
        if (sprite) {
            _color = sprite->color;
            sprite->color = bx::Color(1.0f, 0.8f, 0.2f, 1.0f);
        }
        bx::Log().info("pose-author: {} selected", segments[size_t(index)]->name);
    }

    bool _viewHeld = false;
    int _selected = -1;
    bx::Color _color;
    Drag _drag = Drag::None;
    bx::Vec3 _grab{};
};

}  // namespace

CLI::App* AddPoseAuthorCommand(CLI::App& app, PoseAuthorOptions& o) {
    CLI::App* command = AddCommand(app, "pose-author",
                                   "arrange the doll seated on a vehicle and print its start pose as a pose-file record");
    command->add_option("--vehicle", o.vehicle, "vehicle id, 0 to 18, or -1 for none (default: the applied record's)")
        ->check(check::Whole(-1, kMaxVehicle));
    command->add_option("--pose", o.pose, "the vehicle's start pose to begin from")->check(check::Whole(0, kMaxPose));
    command->add_option("--apply", o.apply, "a pose record (one JSON object) to apply to the doll")->check(check::Text());
    command->add_flag("--print", o.print, "no window: print the doll's record and stop");
    command->add_option("--frames", o.frames, "close the window after this many frames, 1 to 7776000")
        ->check(check::Whole(1, kMaxPlayFrames));
    return command;
}

int RunPoseAuthor(const PoseAuthorOptions& given, const SharedOptions& shared) {
    auto refuse = [](const std::string& why) { return Refuse("pose-author", why); };
    PoseAuthorOptions o = given;
    if (o.print && o.frames >= 0) return refuse("--frames is for the window; --print prints and stops");
    std::optional<StickManPose> applied;
    if (!o.apply.empty()) {
        // Exceptions are switched off, so malformed text comes back as a discarded value. Valid
        // JSON that is not a usable record is reported by FromJson instead.
        auto json = nlohmann::json::parse(o.apply, nullptr, false);
        if (json.is_discarded()) return refuse("--apply: not a JSON object");
        auto record = StickManPose::FromJson(json);
        if (!record.ok()) return refuse("--apply: " + record.error());
        applied = record.value();
        // -2 means no vehicle was named; it lies outside the option's range, where -1 is a real
        // choice. A record for vehicle 4 alone selects vehicle 4, while the same record with
        // `--vehicle 3` is refused.
        if (o.vehicle == -2) o.vehicle = applied->VehicleID;
        if (o.vehicle != applied->VehicleID)
            return refuse("--apply: the record is for vehicle " + std::to_string(applied->VehicleID) + ", not " +
                          std::to_string(o.vehicle));
    }
    if (o.vehicle == -2) return refuse("--vehicle is needed (or a record to --apply)");
    int level = shared.level.value_or(0), character = shared.character.value_or(0);
    const std::string mapTemplate = shared.mapTemplate.value_or("");
    if (auto why = MissingContent(level, character, mapTemplate)) return refuse(*why);
    if (auto why = VehicleNotPlayable(o.vehicle)) return refuse(*why);

    SessionOptions so;
    so.level = level;
    so.character = character;
    so.mapTemplate = mapTemplate;
    // Unlike the window game, this defaults to a store in memory, so posing leaves the player's
    // saved progress alone unless a store is named.
    so.store = shared.store.value_or(bx::SettingsStore::kMemoryPath);
    so.output = o.print ? SessionOptions::Output::None : SessionOptions::Output::Window;
    so.levelOnly = true;  // the doll is posed in the level; the HUD's home buttons stay there
    auto session = GameSession::StartOrSay(so, "brondix pose-author");
    if (!session) return kExitFailed;
    GameplayController& gc = session->controller();
    if (!ChooseVehicle(*session, o.vehicle, "brondix pose-author")) return kExitFailed;
    if (auto why = PoseNotPlayable(gc, o.pose, o.vehicle)) return refuse(*why);
    // The vehicle is chosen and the pose stepped on the game's body first; only then is that body
    // dressed as a doll.
    for (int i = 0; i < o.pose; ++i) gc.NextPose();
    Stickman* stickman = gc.stickman();
    if (!stickman) {
        std::fprintf(stderr, "brondix pose-author: the scene has no character to pose\n");
        return kExitFailed;
    }
    auto dressed = DressAsDoll(stickman->object(), stickman->ArrowEndObject(), o.vehicle);
    if (!dressed.ok()) {
        std::fprintf(stderr, "brondix pose-author: %s\n", dressed.error().c_str());
        return kExitFailed;
    }
    PoseGenerator* generator = dressed.value();
    // The doll holds a record as written, without the depth offsets the game's body adds to its limbs.
    if (!applied) {
        // Without a record to apply, the doll takes the vehicle's record numbered by the pose. If
        // the list is too short for that number, it keeps the arrangement it already has.
        auto poses = LoadStickManPoses(gc.poseRawData(), o.vehicle);
        if (size_t(o.pose) < poses.size()) applied = poses[size_t(o.pose)];
    }
    if (applied) generator->doll->SetPose(*applied);

    if (o.print) {
        PrintRecord(*generator);
        return kExitDone;
    }
    bx::Object* controls = session->engine.world.Create("PoseAuthorControls");
    auto* c = controls->AddComponent<PoseAuthorControls>();
    c->generator = generator;
    c->root = stickman->object();
    c->arrow = stickman->ArrowEndObject();
    // The order of Parts() becomes the order in which Tab steps through the segments.
    for (const auto& [name, part] : generator->doll->Parts()) c->segments.push_back(part->object());
    bx::Log().info("pose-author: click a segment (Tab: the next), turn it with the wheel, Q/E or Left/Right; drag "
                   "elsewhere to move the body, on the arrow's head to aim; P or Enter prints the record; Esc quits");
    for (long f = 0; !session->engine.quitRequested() && (o.frames < 0 || f < o.frames); ++f) session->Frame();
    return kExitDone;
}

}  // namespace brondix
