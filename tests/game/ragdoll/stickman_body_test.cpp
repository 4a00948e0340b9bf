// Assembly from the templates, launch, holders and eject.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "game/common/global_parameters.h"
#include "game/ragdoll/stickman_template_check.h"
#include "ragdoll_fixture.h"

namespace brondix {
namespace {

using test::RagdollTest;

// The full set of segment names a character must have. The assembly test looks up each one and
// also expects fourteen distinct names, so together they rule out missing, extra and duplicate
// segments.
const char* const kSegments[] = {"head",  "spine1", "spine2", "spine3", "armLU", "armLL", "armRU",
                                 "armRL", "legLU",  "legLL",  "legRU",  "legRL", "footR", "footL"};

// Instantiates each character template and checks the state before a throw: segments flat under
// the root, bodies kinematic, bone sprites hidden and hinges carrying the shared break limits.
TEST_F(RagdollTest, EveryCharacterAssemblesItsFourteenSegments) {
    for (int id = 0; id < 5; ++id) {
        Stickman* s = Character(id);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->object()->name, "Player");
        ASSERT_EQ(s->parts().size(), 14u) << id;
        EXPECT_EQ(s->parts().front()->Name, "spine1");
        // The follow transform must be the very transform of the first segment, hence the
        // comparison of addresses and not of positions.
        EXPECT_EQ(s->TransformToFollow(), &s->parts().front()->transform());
        std::set<std::string> names;
        int hinges = 0;
        for (StickmanPart* p : s->parts()) {
            names.insert(p->Name);
            EXPECT_EQ(p->object()->parent(), s->object()) << p->Name << " is re-attached under the root";
            EXPECT_EQ(p->object()->name, p->Name);
            ASSERT_NE(p->RigidBody(), nullptr);
            EXPECT_TRUE(p->RigidBody()->isKinematic());
            EXPECT_FALSE(p->boneObject()->activeSelf()) << "bone sprite hidden at creation";
            if (bx::HingeJoint* h = p->HingeJoint()) {
                ++hinges;
                EXPECT_EQ(h->breakForce, GlobalParameters::STICK_BREAK_FORCE);
                EXPECT_EQ(h->breakTorque, GlobalParameters::STICK_BREAK_FORCE);
                EXPECT_FALSE(h->enableCollision);
                // The rest spring is the hinge's own spring as read at creation. Other tests rely
                // on it as the value a segment returns to.
                EXPECT_EQ(p->restSpring(), (PartSpring{h->spring.spring, h->spring.damper, h->spring.targetPosition}));
            }
        }
        // A set drops repeated names, so fourteen entries out of fourteen parts means that no name
        // occurs twice.
        EXPECT_EQ(names.size(), 14u);
        for (const char* n : kSegments) EXPECT_TRUE(names.count(n)) << n;
        EXPECT_EQ(hinges, 13) << "all but the reference segment hang from another";
        EXPECT_EQ(s->StickPositions().size(), 3u);
        EXPECT_TRUE(s->IsAlive());
        EXPECT_TRUE(s->IsGrounded());
        // Removes this character and runs a frame before the next is made, so that two of them
        // never share the world.
        engine.world.Destroy(s->object());
        Frames(1);
    }
}

// Builds a small nested body to pin down the search order. Segments are collected parent before
// child, spine1 is moved to the front wherever it was found, and each segment found ends up
// directly under the root.
TEST_F(RagdollTest, FindPartsPutsSpine1FirstAndSkipsNonSegments) {
    // Makes one template node whose object name and segment name agree, with optional nested
    // children.
    auto seg = [](const char* name, nlohmann::json children = nlohmann::json::array()) {
        nlohmann::json n;
        n["name"] = name;
        n["components"] = nlohmann::json::array({{{"type", "StickmanPart"}, {"Name", name}}});
        n["children"] = children;
        return n;
    };
    // A node without a StickmanPart. The search does not go below it, so the segment "lost" inside
    // is never collected, even though it is a proper segment itself.
    nlohmann::json hidden;
    hidden["name"] = "holder";
    hidden["children"] = nlohmann::json::array({seg("lost")});
    nlohmann::json doc;
    doc["name"] = "body";
    doc["components"] = nlohmann::json::array({{{"type", "Stickman"}}});
    doc["children"] = nlohmann::json::array(
        {seg("legLU", nlohmann::json::array({seg("legLL", nlohmann::json::array({seg("footL")}))})),
         seg("armLU", nlohmann::json::array({hidden, seg("spine1", nlohmann::json::array({seg("head")}))}))});
    bx::Templates::Global().Define("test/nested", doc);
    auto made = bx::Templates::Global().Instantiate(engine.world, "test/nested", bx::Vec3{}, bx::Quat{});
    ASSERT_TRUE(made.ok()) << made.error();
    Stickman* s = made.value()->GetComponent<Stickman>();
    std::vector<std::string> order;
    for (StickmanPart* p : s->parts()) order.push_back(p->Name);
    // The tree order is legLU, legLL, footL, armLU, spine1, head; only spine1 changes its place.
    EXPECT_EQ(order, (std::vector<std::string>{"spine1", "legLU", "legLL", "footL", "armLU", "head"}));
    for (StickmanPart* p : s->parts()) EXPECT_EQ(p->object()->parent(), s->object());
    EXPECT_EQ(s->getStickPart("lost"), nullptr);
    EXPECT_EQ(s->getStickPart("Head"), nullptr) << "names are case-sensitive";
}

// The node of a template tree with this name, depth first.
nlohmann::json* NodeNamed(nlohmann::json& node, const std::string& name) {
    // A node without a name counts as having an empty one. The returned pointer leads into the
    // caller's document, so changes made through it damage that document, and it is valid only
    // while the tree is not restructured.
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (auto& child : node["children"])
            if (nlohmann::json* found = NodeNamed(child, name)) return found;
    return nullptr;
}

// First proves that the five character templates pass the check, then damages a copy of one in a
// single way at a time and compares the messages.
TEST_F(RagdollTest, ACharacterTemplateMissingWhatTheBodyNeedsIsNamed) {
    auto& templates = bx::Templates::Global();
    // Runs the body check on a template by name. The 3 is the number of poses without a vehicle,
    // which the count of start positions is compared with.
    auto check = [&](const std::string& name) {
        std::vector<std::string> errors = templates.Check(
            engine.world, name, [&](const std::vector<bx::Object*>& roots, std::vector<std::string>& out) {
                CheckStickmanTemplate(roots.front(), templates.PathOf(name), 3, out);
            });
        return errors;
    };
    for (int id = 0; id < 5; ++id) {
        auto errors = check("characters/stickman_" + std::to_string(id));
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    // Copied by value, so it stays the same however often the damaged template is defined again.
    const nlohmann::json shipped = *templates.Document("characters/stickman_0").value();
    // Position of the head node in the template tree, as the messages print it. It must follow the
    // template if its children are reordered.
    const std::string head = "/children/0/children/2/children/2/children/2";
    struct Case {
        std::function<void(nlohmann::json&)> damage;
        // Fragments of the expected messages, in the order reported. The number of messages must
        // match too, so a damage that triggers an additional error fails the case.
        std::vector<std::string> expected;
    };
    // One damage can give two messages: a head renamed to "hed" is both an unknown segment name
    // and a missing head, and an armLL renamed to armLU is both a duplicate and a missing armLL.
    const Case cases[] = {
        {[](nlohmann::json& d) { (*NodeNamed(d, "head"))["components"][3]["Name"] = "hed"; },
         {head + "/components/3(StickmanPart)/Name: \"hed\" is not a segment name",
          "/components/0(Stickman): no segment \"head\""}},
        {[](nlohmann::json& d) { (*NodeNamed(d, "armLL"))["components"][3]["Name"] = "armLU"; },
         {"/Name: a second \"armLU\" (the first is at", "no segment \"armLL\""}},
        {[](nlohmann::json& d) { (*NodeNamed(d, "head"))["children"].erase(1); },
         {head + ": a segment needs its sounds as child 0"}},
        {[](nlohmann::json& d) { d["components"][0]["ArrowEnd"] = ""; },
         {"/components/0(Stickman)/ArrowEnd: the body needs this aim point"}},
        {[](nlohmann::json& d) { d["components"][0]["Holders"][1] = "spine1/nowhere"; },
         {"/components/0(Stickman)/Holders/1: no object at \"spine1/nowhere\""}},
        {[](nlohmann::json& d) { d["components"][0]["stickPos"].erase(1); },
         {"/components/0(Stickman)/stickPos: 2 start position(s) for 3 pose(s) without a vehicle"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so the damages do not add up.
        nlohmann::json doc = shipped;
        c.damage(doc);
        templates.Define("test/damaged_body", doc);
        auto errors = check("test/damaged_body");
        // Stops here on a different count, because the loop below indexes the expected list with
        // the position of the error.
        ASSERT_EQ(errors.size(), c.expected.size()) << (errors.empty() ? "no error" : errors.front());
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find("test/damaged_body.json:"), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find(c.expected[i]), std::string::npos) << errors[i];
        }
    }
}

// Total linear momentum of the body.
bx::Vec3 Momentum(const Stickman& s) {
    // Sums velocity times mass over the segments. Rotation is left out, as the launch test
    // compares only the push on the body as a whole.
    bx::Vec3 p;
    for (StickmanPart* part : s.parts()) p += part->RigidBody()->velocity() * part->RigidBody()->mass();
    return p;
}

// Throws the same character with four powers and compares the size of the resulting momentum.
// Power 0 still gives a push, and values outside 0 to 1 act like the nearest end.
TEST_F(RagdollTest, LaunchImpulseFollowsPowerAndClamps) {
    float size[4];
    const float powers[] = {0, 1, 2, -1};
    for (int i = 0; i < 4; ++i) {
        Stickman* s = Character(0, {0, 5, 0});
        Frames(2);  // the bodies enter the world
        // The same seed before each throw makes any random part of the launch equal, so that only
        // the power differs between runs.
        engine.random.Seed(99);
        s->StartSimulate(powers[i]);
        // Read straight after the throw with no frame in between, so gravity and contacts have not
        // yet changed the momentum.
        bx::Vec3 m = Momentum(*s);
        size[i] = m.Length();
        EXPECT_GT(m.x, 0) << "along the aim arrow";
        EXPECT_GT(m.y, 0);
        EXPECT_FALSE(s->ArrowEndObject()->activeSelf()) << "the aim arrow disappears";
        for (StickmanPart* p : s->parts()) EXPECT_FALSE(p->RigidBody()->isKinematic());
        engine.world.Destroy(s->object());
        Frames(1);
    }
    // Full power pushes 7.5 times as hard as zero power (300 / 40). The next two lines show the
    // clamping: 2 equals 1, and -1 equals 0.
    EXPECT_NEAR(size[1] / size[0], 300.0f / 40.0f, 0.01f);
    EXPECT_FLOAT_EQ(size[2], size[1]);
    EXPECT_FLOAT_EQ(size[3], size[0]);
}

// With nothing within reach of the holders the body counts as free at once, but the host hears of
// it only when the next frame runs, and just that one time.
TEST_F(RagdollTest, ThrowWithoutAGripHidesEjectOnTheFirstFrame) {
    Stickman* s = Character(0, {0, 5, 0});
    Frames(2);
    s->StartSimulate(0.5f);
    EXPECT_FALSE(s->IsHoldVehicle());
    Frames(1);
    EXPECT_EQ(host.hideEjects, 1);
    EXPECT_EQ(host.engineBroken, 0) << "no vehicle is touched";
    Frames(5);
    EXPECT_EQ(host.hideEjects, 1) << "once";
}

// Follows a grip from the throw to its release. Eject alone does not end the hold; the host is
// told once the joints are gone, and with a vehicle present its engine is reported broken as well.
TEST_F(RagdollTest, HoldersGripABodyAndLetGoWhenAllAreGone) {
    Stickman* s = Character(0, {0, 5, 0});
    // A loose board under both hands and the seat: three holders grip it.
    bx::Object* board = Make("board");
    board->transform.SetPosition({0, 5, 0});
    board->AddComponent<bx::RigidBody>()->SetMass(5);
    board->AddComponent<bx::BoxCollider>()->SetSize({4, 0.05f, 4});
    // Makes the release report a broken engine. In the throw without a grip this stays false and
    // the count stays at zero.
    host.hasVehicle = true;
    Frames(2);
    s->StartSimulate(0);
    EXPECT_TRUE(s->IsHoldVehicle());
    EXPECT_TRUE(s->CheckHolders());
    Frames(3);
    EXPECT_EQ(host.hideEjects, 0);
    EXPECT_TRUE(s->IsHoldVehicle());

    s->Eject();
    // Checked before any frame runs, so it shows that the hold outlasts the call to Eject itself.
    EXPECT_TRUE(s->IsHoldVehicle()) << "the monitor completes the release";
    // The joints go at the end of this frame, unless the eject's push tears the grips (2000 N)
    // off within its step first.
    Frames(1);
    // Either outcome is allowed after one frame: the release may or may not have been reported
    // yet. Only a second report would be wrong. The exact count is checked after the next frame.
    EXPECT_LE(host.hideEjects, 1);
    Frames(1);
    EXPECT_FALSE(s->CheckHolders());
    EXPECT_FALSE(s->IsHoldVehicle());
    EXPECT_EQ(host.hideEjects, 1);
    EXPECT_EQ(host.engineBroken, 1);
}

}  // namespace
}  // namespace brondix
