#pragma once
// This edition's own host activity. It logs every call and, for the calls whose reply the game
// relies on, plays a simulated rewarded video and then sends that reply by name.
//   Reply:  headless, the reply goes out at once (delivered on the next frame)
//   Silent: the reply never comes
//   Fail:   the call throws (the bridge catches and ignores it)
// With a window, the video is an overlay with a short real-time count-down and a close button
// that forfeits the reward; the policy then only decides Silent and Fail.
#include <optional>
#include <string>
#include <vector>

#include "game/host/host_activity.h"

namespace brondix {

enum class HostPolicy { Reply, Silent, Fail };

// "reply", "silent", "fail"
std::optional<HostPolicy> ParseHostPolicy(const std::string& text);
const char* HostPolicyName(HostPolicy policy);

class DesktopHost : public HostActivity {
public:
    explicit DesktopHost(HostPolicy policy = HostPolicy::Reply) : _policy(policy) {}

    void SetPolicy(HostPolicy p) { _policy = p; }
    HostPolicy policy() const { return _policy; }
    // Windowed: videos play as an overlay for this many real seconds; 0 turns the overlay off.
    void SetWindowedVideo(float seconds) { _videoSeconds = seconds; }

    void Call(const HostCall& call) override;

    // Every call seen, in order (the runner and tests read it).
    const std::vector<std::string>& calls() const { return _calls; }
    // Replies a receiver took; one dropped because its object was gone is not counted.
    int repliesSent() const { return _replies; }

    // The reply the game relies on after a video call: an object (by name, or the caller when
    // empty) and a method. False for calls without a reply.
    struct Reply {
        std::string objectName;  // empty: the caller
        std::string method;
    };
    static bool ReplyFor(const std::string& method, Reply& out);

private:
    void SendVideoReply(const HostCall& call, const Reply& reply);
    void SendVisibilityReply(const HostCall& call);

    HostPolicy _policy;
    float _videoSeconds = 0;
    std::vector<std::string> _calls;
    int _replies = 0;
};

}  // namespace brondix
