#include "game/host/desktop_host.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/host/simulated_video.h"

namespace brondix {

std::optional<HostPolicy> ParseHostPolicy(const std::string& text) {
    if (text == "reply") return HostPolicy::Reply;
    if (text == "silent") return HostPolicy::Silent;
    if (text == "fail") return HostPolicy::Fail;
    return std::nullopt;
}

const char* HostPolicyName(HostPolicy p) {
    switch (p) {
        case HostPolicy::Reply: return "reply";
        case HostPolicy::Silent: return "silent";
        case HostPolicy::Fail: return "fail";
    }
    return "?";
}

bool DesktopHost::ReplyFor(const std::string& method, Reply& out) {
    struct Row {
        const char* call;
        const char* object;
        const char* reply;
    };
    static const Row kRows[] = {
        {"ResetVideo", "Gameplay", "ResetVideo_CallBack"},
        {"SpinVideo", "", "StartSpin"},
        {"LevelVideo", "", "callsucessvideounlockmap"},
        {"ItemVideo", "", "callsucessshopitemvideo"},
        {"RandomCoinIngame", "", "PlayCoin"},
        {"RandomCoinVideo", "", "PlayCoin"},
        {"CashVideo", "", "Video_CallBack"},
        {"CashVideoInGame", "", "CashVideoInGame_CallBack"},
    };
    for (const auto& r : kRows)
        if (method == r.call) {
            out = {r.object, r.reply};
            return true;
        }
    return false;
}

void DesktopHost::Call(const HostCall& call) {
    std::string line = call.method;
    for (const auto& a : call.args) line += " \"" + a + "\"";
    _calls.push_back(line);
    bx::Log().info("host: {}", line);

    if (_policy == HostPolicy::Fail) throw std::runtime_error("the desktop host refuses \"" + call.method + "\"");

    if (call.method == "SetEmail" || call.method == "SetMoreGame" || call.method == "SetPolicy") {
        if (_policy == HostPolicy::Reply) SendVisibilityReply(call);
        return;
    }
    Reply reply;
    if (!ReplyFor(call.method, reply)) return;
    if (_policy == HostPolicy::Silent) {
        bx::Log().info("host: \"{}\" gets no reply", call.method);
        return;
    }
    if (_videoSeconds > 0 && bx::Engine::HasCurrent()) {
        // The overlay lives on its own object; the reply goes out only if it is watched to the end.
        bx::Object* o = bx::engine().world.Create("HostVideoOverlay");
        auto* video = o->AddComponent<SimulatedVideo>();
        video->duration = _videoSeconds;
        HostCall copy = call;
        video->onWatched = [this, copy, reply] { SendVideoReply(copy, reply); };
        return;
    }
    SendVideoReply(call, reply);
}

void DesktopHost::SendVideoReply(const HostCall& call, const Reply& reply) {
    if (!bx::Engine::HasCurrent()) return;
    auto& messages = bx::engine().messages;
    // Counted when a receiver takes it: a reply for an object gone by then was never delivered.
    auto delivered = [this] { ++_replies; };
    if (!reply.objectName.empty()) {
        messages.Post(reply.objectName, reply.method, {}, delivered);
    } else if (bx::Object* caller = call.caller.get()) {
        messages.Post(caller, reply.method, {}, delivered);
    } else {
        bx::Log().warn("host reply \"{}\" dropped: the caller of \"{}\" is gone", reply.method, call.method);
        return;
    }
    // A coin pack's success also goes to the shop that holds it (the HUD in the gameplay scene).
    if (call.method == "CashVideoInGame") {
        messages.Post("IngameUI", "onSuccessPurchase");
    } else if (call.method == "CashVideo") {
        for (bx::Object* o = call.caller.get() ? call.caller->parent() : nullptr; o; o = o->parent()) {
            bool binds = false;
            for (auto& c : o->components()) binds = binds || c->HasMethod("onSuccessPurchase");
            if (binds) {
                messages.Post(o, "onSuccessPurchase");
                break;
            }
        }
    }
}

void DesktopHost::SendVisibilityReply(const HostCall& call) {
    if (call.args.size() < 3 || !bx::Engine::HasCurrent()) return;
    // The desktop has no remote switch: it echoes the game's own test value.
    bx::engine().messages.Post(call.args[0], call.args[1], bx::MessageArg(call.args[2]), [this] { ++_replies; });
}

}  // namespace brondix
