#pragma once
// An engine with physics installed, and two-line floors and boxes.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "support/engine_fixture.h"

namespace bx::test {

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() : physics(Physics::Install(engine)) {}
    ~PhysicsTest() override { engine.world.Clear(); }

    // A static box; the default is a wide, deep floor whose top is at y = 0.
    Object* Floor(Vec3 centre = {0, -0.5f, 0}, Vec3 size = {60, 1, 4}, const std::string& name = "floor") {
        Object* o = Make(name);
        o->transform.SetPosition(centre);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    RigidBody* Box(Vec3 position, Vec3 size = {1, 1, 1}, float mass = 1, const std::string& name = "box") {
        Object* o = Make(name);
        o->transform.SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        RigidBody* b = o->AddComponent<RigidBody>();
        b->SetMass(mass);
        return b;
    }
    RigidBody* Ball(Vec3 position, float radius = 0.25f, float mass = 1, const std::string& name = "ball") {
        Object* o = Make(name);
        o->transform.SetPosition(position);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        RigidBody* b = o->AddComponent<RigidBody>();
        b->SetMass(mass);
        return b;
    }

    // Runs frames of the virtual clock until n more physics steps have run.
    void Steps(int n) {
        uint64_t target = physics->stepCount() + uint64_t(n);
        for (int guard = 0; physics->stepCount() < target && guard < 4 * n + 8; ++guard) engine.HeadlessFrame();
    }

    std::unique_ptr<Physics> physics;
};

// Writes down every physics notification its object hears, with the step it came in.
class Recorder : public Component {
public:
    struct Entry {
        std::string what;  // "begin", "stay", "end", "enter", "tstay", "exit", "break"
        std::string other;
        uint64_t step = 0;
        Vec3 vrel;
        Vec3 normal;
        float force = 0;
        size_t points = 0;
    };
    std::vector<Entry> log;

    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (auto& e : log) n += e.what == what;
        return n;
    }
    const Entry* First(const std::string& what) const {
        for (auto& e : log)
            if (e.what == what) return &e;
        return nullptr;
    }
    // The kinds in order, consecutive repeats folded: "enter tstay exit".
    std::string Sequence() const {
        std::string s, last;
        for (auto& e : log) {
            if (e.what == last) continue;
            s += (s.empty() ? "" : " ") + e.what;
            last = e.what;
        }
        return s;
    }

    void OnContactBegin(const Contact& c) override { Add("begin", c); }
    void OnContactStay(const Contact& c) override { Add("stay", c); }
    void OnContactEnd(const Contact& c) override { Add("end", c); }
    void OnTriggerEnter(Collider& c) override { log.push_back({"enter", c.name(), Step()}); }
    void OnTriggerStay(Collider& c) override { log.push_back({"tstay", c.name(), Step()}); }
    void OnTriggerExit(Collider& c) override { log.push_back({"exit", c.name(), Step()}); }
    void OnJointBreak(float force) override {
        Entry e{"break", "", Step()};
        e.force = force;
        log.push_back(e);
    }

private:
    uint64_t Step() const { return Physics::Of(object()->world().engine())->stepCount(); }
    void Add(const char* what, const Contact& c) {
        Entry e{what, c.otherObject ? c.otherObject->name : std::string("(gone)"), Step(), c.relativeVelocity};
        e.points = c.contactCount();
        if (c.contactCount()) e.normal = c.GetContact(0).normal;
        log.push_back(e);
    }
};

}  // namespace bx::test
