#include "game/host/visibility_switches.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/host/host_activity.h"
#include "game/progress/game_settings.h"

namespace brondix {

void VisibilitySwitch::OnCreate() {
    BindMethod(_reply, [this](const bx::MessageArg& arg) {
        if (const auto* s = std::get_if<std::string>(&arg)) OnReply(*s);
        else bx::Log().warn("\"{}\" on \"{}\": expected a string", _reply, object()->name);
    });
}

void VisibilitySwitch::OnEnable() { CallHost(_call, object(), {object()->name, _reply, TestValue}); }

void VisibilitySwitch::Read(bx::FieldReader& r) { r("TestValue", TestValue); }

void VisibilitySwitch::OnReply(const std::string& value) {
    if (value == "-1") {
        bx::Log().debug("隐藏{}", object()->name);
        object()->SetActive(false);
    }
}

void EmailManager::OnReply(const std::string& value) {
    VisibilitySwitch::OnReply(value);
    if (value != "-1") text = "客服邮箱：" + value + GameSettings::SupportMailDomain();
}

void MoreGameManager::OnEnable() {
    if (!_bound) {
        _bound = true;
        BindMethod("OnClick", [this] {
            bx::Log().debug("{}", object()->name);
            CallHost("MoreGame", object());
        });
    }
    VisibilitySwitch::OnEnable();
}

void PolicyManager::OnEnable() {
    if (!_bound) {
        _bound = true;
        BindMethod("OnClick", [this] {
            bx::Log().debug("{}", object()->name);
            CallHost("Policy", object());
        });
    }
    VisibilitySwitch::OnEnable();
}

}  // namespace brondix
