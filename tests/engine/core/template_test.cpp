// Templates as data: building trees, field defaults, links, and load errors that name file and path.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/templates.h"
#include "engine_fixture.h"

namespace bx::test {
namespace {

// Builds object trees from JSON templates and checks the fields, links and error texts that come
// out. A test defines a document by name, or writes one below a temporary content root, then
// instantiates, checks or loads it and inspects the result. Thing offers fields of several kinds,
// and its Read ties them to their keys. Links are resolved once the whole tree exists and before
// OnCreate, which Thing records. Templates and the component registry are global, so definitions
// and the content root carry over from one test to the next.
struct Thing : Component {
    float mass = 1;
    int count = 3;
    std::string label = "none";
    Vec3 offset{};
    bool heavy = false;
    std::vector<float> weights;
    Link<Thing> buddy;
    Link<Object> anchor;
    bool sawBuddyAtCreate = false;
    // Each call ties a key to a member, and a key missing from the document leaves the member's
    // initial value, so count stays 3. Require comes last because it judges the value just read; a
    // count of -2 is reported under that field's path.
    void Read(FieldReader& r) override {
        r("mass", mass)("count", count)("label", label)("offset", offset)("heavy", heavy)("weights", weights);
        r("buddy", buddy)("anchor", anchor);
        r.Require("count", count >= 0, "must not be negative");
    }
    void OnCreate() override {
        // Noted here because OnCreate is the earliest point at which a component may rely on its
        // links.
        sawBuddyAtCreate = bool(buddy);
        ++created;
    }
    static inline int created = 0;
};

class TemplateTest : public EngineTest {
protected:
    // The type must be registered before a document naming it is built, or the load ends with an
    // unknown component error.
    TemplateTest() { ComponentRegistry::Global().Register<Thing>("Thing"); }
    Templates& t = Templates::Global();
};

TEST_F(TemplateTest, BuildsTheTreeWithFieldsDefaultsAndLinks) {
    t.Define("test/pair", nlohmann::json::parse(R"({
      "name": "Pair", "position": [1, 2, 0],
      "components": [ { "type": "Thing", "mass": 2.5, "label": "left", "buddy": "Right", "anchor": "Right/Tip" } ],
      "children": [
        { "name": "Right", "position": [3, 0, 0], "rotation": [0, 0, 90], "active": true,
          "components": [ { "type": "Thing", "weights": [1, 2], "offset": [0, 1, 0] } ],
          "children": [ { "name": "Tip" } ] }
      ]
    })"));
    auto made = t.Instantiate(engine.world, "test/pair", {10, 0, 0}, Quat::Identity());
    ASSERT_TRUE(made.ok()) << made.error();
    Object* root = made.value();
    auto* left = root->GetComponent<Thing>();
    auto* right = root->Find("Right")->GetComponent<Thing>();
    EXPECT_EQ(left->mass, 2.5f);
    EXPECT_EQ(left->count, 3);  // absent: default
    EXPECT_EQ(left->label, "left");
    // The path names an object below the template's root. A Link to a component type then yields
    // that object's component, while a Link to Object, as below, yields the object itself.
    EXPECT_EQ(left->buddy.get(), right);
    EXPECT_EQ(left->anchor.get(), root->Find("Right/Tip"));
    EXPECT_TRUE(left->sawBuddyAtCreate);  // the whole tree existed before OnCreate
    EXPECT_EQ(right->weights, (std::vector<float>{1, 2}));
    EXPECT_EQ(root->transform.position(), (Vec3{10, 0, 0}));  // the given position wins
    // The template puts Right at x = 3 below its root and the root is placed at x = 10 without
    // rotation, which makes 13.
    EXPECT_NEAR(root->Find("Right")->transform.position().x, 13, 1e-5);
}

TEST_F(TemplateTest, PlacedTemplatesTakeOverrides) {
    t.Define("test/leaf", nlohmann::json::parse(R"({ "name": "Leaf", "components": [ { "type": "Thing" } ],
      "children": [ { "name": "Stem", "children": [ { "name": "Bud", "components": [ { "type": "Thing" } ] } ] } ] })"));
    // In "set", the last part of a key is the component type and the parts before it are a path
    // below the placed object. "Thing" therefore means the leaf's own root, and "Stem/Bud/Thing"
    // the one on Bud. The name and position beside "template" replace those of the leaf's root.
    t.Define("test/tree", nlohmann::json::parse(R"({ "name": "Tree", "children": [
      { "template": "test/leaf", "name": "Big", "position": [0, 5, 0],
        "set": { "Thing": { "mass": 9 }, "Stem/Bud/Thing": { "count": 7, "buddy": "Big" } } } ] })"));
    auto made = t.Instantiate(engine.world, "test/tree", {}, {});
    ASSERT_TRUE(made.ok()) << made.error();
    Object* big = made.value()->Find("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->GetComponent<Thing>()->mass, 9);
    EXPECT_EQ(big->GetComponent<Thing>()->count, 3) << "the child's fields stay the child's";
    EXPECT_EQ(big->transform.localPosition().y, 5);
    auto* bud = big->Find("Stem/Bud")->GetComponent<Thing>();
    EXPECT_EQ(bud->count, 7);
    // The mass of 9 was set on Big alone, so Bud keeps the default of 1.
    EXPECT_EQ(bud->mass, 1);
    EXPECT_EQ(bud->buddy.get(), big->GetComponent<Thing>()) << "a set link names a path below the placing document's root";

    // A path to nothing, or to an object without the type, is an error naming it.
    const std::pair<const char*, const char*> bad[] = {
        {R"({ "Stem/Leafless/Thing": { "count": 1 } })", "no object \"Stem/Leafless\""},
        {R"({ "Stem/Thing": { "count": 1 } })", "/set/Stem/Thing: the placed object has no component \"Thing\""},
    };
    for (const auto& [set, fragment] : bad) {
        LogCapture log;
        nlohmann::json doc = nlohmann::json::parse(R"({ "children": [ { "template": "test/leaf" } ] })");
        doc["children"][0]["set"] = nlohmann::json::parse(set);
        // Defining a name again replaces its document, so each turn of the loop tests its own
        // "set".
        t.Define("test/bad_set", doc);
        auto broken = t.Instantiate(engine.world, "test/bad_set", {}, {});
        ASSERT_FALSE(broken.ok()) << set;
        EXPECT_NE(broken.error().find(fragment), std::string::npos) << broken.error();
    }
}

TEST_F(TemplateTest, APlacedTemplatesLinksNamePathsBelowItsOwnRoot) {
    t.Define("test/pair", nlohmann::json::parse(R"({ "name": "Pair", "children": [
      { "name": "A", "components": [ { "type": "Thing", "buddy": "B" } ] },
      { "name": "B", "components": [ { "type": "Thing" } ] } ] })"));
    // Two objects called B are in play. The link in the placed pair says "B" and must find the one
    // beside A, not the holder's own. C belongs to the holder, so it has to spell out the way in,
    // "Group/Pair/B".
    t.Define("test/holder", nlohmann::json::parse(R"({ "name": "Holder", "children": [
      { "name": "B", "components": [ { "type": "Thing" } ] },
      { "name": "Group", "children": [ { "template": "test/pair" } ] },
      { "name": "C", "components": [ { "type": "Thing", "buddy": "Group/Pair/B" } ] } ] })"));
    auto made = t.Instantiate(engine.world, "test/holder", {}, {});
    ASSERT_TRUE(made.ok()) << made.error();
    Object* pair = made.value()->Find("Group/Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->Find("A")->GetComponent<Thing>()->buddy.get(), pair->Find("B")->GetComponent<Thing>());
    EXPECT_EQ(made.value()->Find("C")->GetComponent<Thing>()->buddy.get(), pair->Find("B")->GetComponent<Thing>());
}

TEST_F(TemplateTest, LoadErrorsNameTheFileAndThePathAndCreateNothing) {
    struct Case {
        const char* doc;
        const char* fragment;
    };
    // Each row is a faulty document and a part of the error it must give. Components appear in the
    // path by index and type, as in "/components/0(Thing)/mas". The value 1e39 is valid JSON but
    // beyond the range of a float, about 3.4e38, so it is refused like a value of the wrong kind.
    const Case cases[] = {
        {R"({ "components": [ { "type": "Nope" } ] })", "/components/0: unknown component \"Nope\""},
        {R"({ "components": [ { "type": "Thing", "mas": 1 } ] })", "/components/0(Thing)/mas: unknown field"},
        {R"({ "components": [ { "type": "Thing", "mass": "heavy" } ] })", "/components/0(Thing)/mass: expected a number"},
        {R"({ "children": [ { "components": [ { "type": "Thing", "count": 1.5 } ] } ] })",
         "/children/0/components/0(Thing)/count: expected an integer"},
        {R"({ "components": [ { "type": "Thing", "buddy": "Missing" } ] })", "no object at \"Missing\""},
        {R"({ "position": [1, 2] })", "/position: expected [x, y, z]"},
        {R"({ "colour": 1 })", "/colour: unknown node key"},
        {R"({ "components": [ { "type": "Thing", "mass": 1e39 } ] })", "/components/0(Thing)/mass: expected a number"},
        {R"({ "components": [ { "type": "Thing", "offset": [0, 1e39, 0] } ] })", "(Thing)/offset: expected [x, y, z]"},
        {R"({ "components": [ { "type": "Thing", "count": -2 } ] })", "(Thing)/count: must not be negative"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the message found below cannot come from an earlier one.
        LogCapture log;
        t.Define("test/bad", nlohmann::json::parse(c.doc));
        size_t before = engine.world.roots().size();
        auto made = t.Instantiate(engine.world, "test/bad", {}, {});
        EXPECT_FALSE(made.ok()) << c.doc;
        // EXPECT lets the loop go on after a failure, so the error is read only if there is one.
        if (!made.ok()) {
            EXPECT_NE(made.error().find(c.fragment), std::string::npos) << made.error();
            // The error uses a file name even for a document that was defined in memory.
            EXPECT_NE(made.error().find("test/bad.json"), std::string::npos) << made.error();
        }
        EXPECT_TRUE(log.Contains("not created"));
        // A load that fails part of the way must leave no root behind.
        EXPECT_EQ(engine.world.roots().size(), before);
    }
}

TEST_F(TemplateTest, BrokenFilesOnDiskAreErrorsNotCrashes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "brondix-template-test";
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // template is read.
    std::ofstream(dir / "broken.json") << "{ \"name\": ";
    std::string saved = t.ContentRoot();
    t.SetContentRoot(dir.string());
    auto broken = t.Instantiate(engine.world, "broken", {}, {});
    auto missing = t.Instantiate(engine.world, "missing", {}, {});
    auto escape = t.Instantiate(engine.world, "../etc/passwd", {}, {});
    // Restored before the first ASSERT, which would leave the test at once and keep the global
    // root pointing at a removed folder.
    t.SetContentRoot(saved);
    fs::remove_all(dir);
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("broken.json: not valid JSON"), std::string::npos) << broken.error();
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("missing.json: cannot be read"), std::string::npos);
    EXPECT_FALSE(escape.ok());
}

TEST_F(TemplateTest, ACheckListsEveryFaultInPlaceAndCreatesNothing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "brondix-template-check-test";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "cut.json") << "{\n  \"name\": \"A\",\n  \"children\": [\n";
    std::ofstream(dir / "scenes" / "Bad.json") << R"({ "objects": [ { "name": "A" },
      { "components": [ { "type": "Thing", "buddy": "/Nobody" } ] } ] })";
    std::string saved = t.ContentRoot();
    t.SetContentRoot(dir.string());
    // Faults deep and shallow, more than a log line shows: each one listed with its place.
    nlohmann::json many = nlohmann::json::parse(R"({ "children": [] })");
    // Child i gets a count of -i - 1, from -1 to -10, so all ten break the rule in Read. The extra
    // braces in the initializer make "components" an array holding one object.
    for (int i = 0; i < 10; ++i)
        many["children"].push_back({{"components", {{{"type", "Thing"}, {"count", -i - 1}}}}});
    t.Define("test/many", many);
    t.Define("test/good", nlohmann::json::parse(R"({ "components": [ { "type": "Thing" } ] })"));
    size_t before = engine.world.roots().size();
    // Other tests raise this counter too, so it starts from 0 here to show that the checks create
    // nothing.
    Thing::created = 0;

    auto errors = t.Check(engine.world, "test/many");
    ASSERT_EQ(errors.size(), 10u);
    // The faults come back in the order of the children, so error i must name child i.
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(errors[size_t(i)].find("test/many.json:/children/" + std::to_string(i) + "/components/0(Thing)/count"),
                  std::string::npos)
            << errors[size_t(i)];
    EXPECT_TRUE(t.Check(engine.world, "test/good").empty());
    auto cut = t.Check(engine.world, "cut");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("cut.json: not valid JSON at line 4, column 1"), std::string::npos) << cut[0];
    // Takes the bare scene name and finds the document in the "scenes" folder.
    auto scene = t.CheckScene(engine.world, "Bad");
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_NE(scene[0].find("Bad.json:/objects/1/components/0(Thing)/buddy: no object at \"/Nobody\""),
              std::string::npos)
        << scene[0];
    EXPECT_EQ(engine.world.roots().size(), before);
    EXPECT_EQ(Thing::created, 0) << "a check brings nothing to life";

    // There but damaged, as against not there at all.
    EXPECT_TRUE(t.Exists("cut"));
    // A document given to Define exists without a file behind it.
    EXPECT_TRUE(t.Exists("test/good"));
    EXPECT_FALSE(t.Exists("nothing"));
    EXPECT_FALSE(t.Exists("../cut"));
    t.SetContentRoot(saved);
    fs::remove_all(dir);
}

TEST_F(TemplateTest, ScenesLoadByNameAndLinkAcrossRoots) {
    // The leading slash makes a link start at the scene's roots, so A can reach B, which is a
    // separate root and comes later in the list.
    t.Define("scenes/TestScene", nlohmann::json::parse(R"({ "objects": [
      { "name": "A", "components": [ { "type": "Thing", "buddy": "/B" } ] },
      { "name": "B", "components": [ { "type": "Thing" } ] } ] })"));
    engine.world.SetSceneLoader([](World& w, const std::string& n) { return Templates::Global().LoadScene(w, n); });
    ASSERT_TRUE(engine.world.LoadSceneNow("TestScene"));
    auto* a = engine.world.Find("A")->GetComponent<Thing>();
    EXPECT_EQ(a->buddy.get(), engine.world.Find("B")->GetComponent<Thing>());
    // Both roots were built before the first OnCreate ran, so the link already worked there.
    EXPECT_TRUE(a->sawBuddyAtCreate);
    LogCapture log;
    // A scene that cannot be found makes the loader return false, and its name reaches the log.
    EXPECT_FALSE(engine.world.LoadSceneNow("NoSuchScene"));
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

}  // namespace
}  // namespace bx::test
