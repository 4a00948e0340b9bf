#pragma once
// Interface objects the host may hide: the support e-mail label, the more-games and policy
// buttons. When enabled, each asks the host by name; the host answers with a string: "-1" hides
// the object, anything else keeps it (the e-mail label shows the address built from it).
#include <string>

#include "engine/core/component.h"

namespace brondix {

class VisibilitySwitch : public bx::Component {
public:
    std::string TestValue = "-1";

    void OnCreate() override;
    void OnEnable() override;
    void Read(bx::FieldReader& r) override;

protected:
    VisibilitySwitch(const char* call, const char* reply) : _call(call), _reply(reply) {}
    // The host's answer; the base hides the object on "-1".
    virtual void OnReply(const std::string& value);

private:
    const char* _call;
    const char* _reply;
};

class EmailManager : public VisibilitySwitch {
public:
    EmailManager() : VisibilitySwitch("SetEmail", "setEmail") {}
    // The label's text; the widget layer shows it.
    std::string text;

protected:
    void OnReply(const std::string& value) override;
};

// Clicking calls the host with "MoreGame" / "Policy"; the button widget reaches it by the name "OnClick".
class MoreGameManager : public VisibilitySwitch {
public:
    MoreGameManager() : VisibilitySwitch("SetMoreGame", "setMoreGame") {}
    void OnEnable() override;

private:
    bool _bound = false;
};

class PolicyManager : public VisibilitySwitch {
public:
    PolicyManager() : VisibilitySwitch("SetPolicy", "setPolicy") {}
    void OnEnable() override;

private:
    bool _bound = false;
};

}  // namespace brondix
