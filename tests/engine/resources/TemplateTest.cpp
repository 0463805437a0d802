/*
 * Checks how a prefab's JSON becomes a template, and a template becomes live objects. Each test
 * writes files through the content folder, loads them by asset path with Resources::Load and then
 * looks either at the instantiated copy or at the captured log. Spinner's journal and its fields
 * recorded at creation show when callbacks ran relative to the wiring of references. Failing loads
 * must give an empty pointer, and they must leave no objects in the world's scene.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/engine/resources/TestComponents.h"
#include "tests/support/TestWorld.h"

using engine::Resources;
using engine::SceneObject;
using engine::Template;
using voxa::test::Journal;
using voxa::test::Spawner;
using voxa::test::Spinner;

namespace {

// Spinner's laps is a 16-bit integer, so -32768 and 32767.9 probe both ends of its range. The
// reference fields hold slash-separated object paths: the root's component reaches down to
// Ring/Sub, which has not been read yet when the root's components appear in the text. The comment
// inside the JSON is part of the test input too, so the parser has to accept it.
constexpr const char* kFloor = R"({
    // The root turns; its ring starts hidden.
    "name": "Floor", "tag": "Ground",
    "transform": {"position": [0, 5, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"type": "Spinner", "speed": 2.5, "laps": -32768, "label": "root",
                    "target": "Ring/Sub", "peer": "Ring"}],
    "children": [
        {"name": "Ring", "active": false,
         "components": [{"type": "Spinner", "enabled": false, "speed": 7, "laps": 32767.9,
                         "target": ""}],
         "children": [{"name": "Sub", "tag": "BreakTrigger", "transform": {"position": [1, 0, 0]}}]},
        {"name": "Gap"}
    ]})";

class TemplateTest : public ::testing::Test {
protected:
    // Besides registering the types this empties the journal, which is a process-wide static;
    // without that, entries from an earlier test would break the exact journal comparisons below.
    void SetUp() override { voxa::test::RegisterTestComponents(); }

    // The path is relative to o and does not name o itself: for the Floor copy, "Ring/Sub" goes
    // through its child Ring to Sub.
    SceneObject& Child(SceneObject& o, const char* path) {
        engine::Transform* t = o.GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->Owner();
    }

    // GoogleTest builds a new fixture for every test, so each one starts with its own world and
    // content folder.
    voxa::test::TestWorld world;
    voxa::test::ContentFolder content;
};

TEST_F(TemplateTest, InstantiateCopiesTheWholeTreeWithReferencesIntoTheCopy) {
    content.Write("VOXA/Prefabs/Floor.prefab.json", kFloor);
    // The asset path leaves out the .prefab.json ending that the file on disk carries.
    auto floor = Resources::Load<Template>("VOXA/Prefabs/Floor");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->Path(), "VOXA/Prefabs/Floor");
    EXPECT_EQ(floor->Root().Name(), "Floor");
    EXPECT_FALSE(floor->Root().ActiveInHierarchy());  // templates never run
    // Loading builds a whole tree with components, yet no OnCreate may run for it.
    EXPECT_TRUE(Journal().empty());

    SceneObject& holder = SceneObject::Create("Holder");
    SceneObject& copy = floor->Instantiate(&holder.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Tag(), "Ground");
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalPosition().y, 5.0f);
    EXPECT_NEAR(copy.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(copy.GetTransform().LocalScale().x, 2.0f);

    SceneObject& ring = Child(copy, "Ring");
    SceneObject& sub = Child(copy, "Ring/Sub");
    EXPECT_FALSE(ring.ActiveSelf());
    EXPECT_EQ(sub.Tag(), "BreakTrigger");
    // Sub sits at local (1, 0, 0) and Ring adds no transform of its own. The root's scale makes
    // that (2, 0, 0) and its quarter turn carries +X onto -Z, giving (0, 0, -2). The root's offset
    // of 5 is on Y only, so it does not show in the two axes checked.
    EXPECT_NEAR(sub.GetTransform().Position().x, 0.0f, 1e-4f);  // turned 90° about Y, scaled by 2
    EXPECT_NEAR(sub.GetTransform().Position().z, -2.0f, 1e-4f);
    EXPECT_EQ(copy.GetTransform().GetChild(1)->Owner().Name(), "Gap");

    auto* spinner = copy.GetComponent<Spinner>();
    auto* ringSpinner = ring.GetComponent<Spinner>();
    ASSERT_TRUE(spinner && ringSpinner);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->laps, -32768);  // the ends of a whole-number field's range still fit
    // The fraction is dropped before the value is stored: 32767.9 becomes 32767 and fits, while
    // rounding up would give 32768, one past the largest 16-bit value.
    EXPECT_EQ(ringSpinner->laps, 32767);
    EXPECT_EQ(spinner->label, "root");
    EXPECT_EQ(spinner->target.Get(), &sub);
    // The file gives only the object's path, "Ring"; because peer is a reference to a Spinner, it
    // resolves to that component on the object.
    EXPECT_EQ(spinner->peer.Get(), ringSpinner);
    EXPECT_EQ(ringSpinner->target.Get(), &copy);
    EXPECT_FALSE(ringSpinner->IsEnabled());
    // Callbacks ran once the copy was complete, and only where the copy is active.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Floor.OnCreate"}));
    // Both values were recorded inside OnCreate, so they prove that references were already wired
    // and that the peer's fields were already set by then. The 7 comes from Ring's Spinner,
    // although that one is disabled and never had its own OnCreate.
    EXPECT_EQ(spinner->targetAtCreate, &sub);
    EXPECT_FLOAT_EQ(spinner->peerSpeedAtCreate, 7.0f);

    // The template itself is untouched and a second copy stands on its own.
    SceneObject& second = floor->Instantiate();
    // The reference must lead to the second copy's own Sub; a pointer carried over from the first
    // copy or from the template would fail here.
    EXPECT_EQ(second.GetComponent<Spinner>()->target.Get(), &Child(second, "Ring/Sub"));
    const auto* original = floor->Root().GetComponent<Spinner>();
    EXPECT_EQ(original->target.Get(), &floor->Root().GetTransform().Find("Ring/Sub")->Owner());
    // Still one after two instantiations: OnFieldsLoaded ran once on the template's own component,
    // and copying did not call it there again.
    EXPECT_EQ(original->fieldsLoaded, 1);
}

TEST_F(TemplateTest, IncludedTemplatesAndAssetFields) {
    content.Write("VOXA/Notes.txt", "gems shine");
    content.Write("VOXA/Prefabs/Gem.prefab.json", R"({
        "name": "Gem", "tag": "Prop", "transform": {"scale": [3, 3, 3]},
        "components": [{"type": "Spinner", "speed": 1, "target": "Shine"}],
        "children": [{"name": "Shine"}]})");
    // An entry with a "template" key starts from the included tree and lays its own keys over it.
    // Here the name and position replace Gem's, while the Spawner and the child Extra are added to
    // the Spinner and Shine that Gem brings along.
    content.Write("VOXA/Prefabs/Holder.prefab.json", R"({
        "name": "Holder",
        "children": [
            {"template": "VOXA/Prefabs/Gem", "name": "Gem2", "transform": {"position": [0, 3, 0]},
             "components": [{"type": "Spawner", "prefab": "VOXA/Prefabs/Gem", "notes": "VOXA/Notes"}],
             "children": [{"name": "Extra"}]},
            {"name": "Pointer", "components": [{"type": "Spinner", "target": "Gem2/Shine"}]}
        ]})");
    auto holder = Resources::Load<Template>("VOXA/Prefabs/Holder");
    ASSERT_TRUE(holder);
    SceneObject& copy = holder->Instantiate();

    SceneObject& gem = Child(copy, "Gem2");
    EXPECT_EQ(gem.Tag(), "Prop");
    EXPECT_FLOAT_EQ(gem.GetTransform().LocalPosition().y, 3.0f);
    EXPECT_FLOAT_EQ(gem.GetTransform().LocalScale().z, 3.0f);  // keys not given keep their values
    // Gem's file says just "Shine", a path from Gem's own root, and it still finds the right
    // object after Gem was included under another name. Pointer's path is written in Holder's
    // file, so it starts at Holder's root and goes through Gem2 into the included part.
    EXPECT_EQ(gem.GetComponent<Spinner>()->target.Get(), &Child(copy, "Gem2/Shine"));
    EXPECT_EQ(Child(copy, "Pointer").GetComponent<Spinner>()->target.Get(),
              &Child(copy, "Gem2/Shine"));
    // Index 1, because the included child Shine comes first and the added one follows it.
    EXPECT_EQ(gem.GetTransform().GetChild(1)->Owner().Name(), "Extra");

    auto* spawner = gem.GetComponent<Spawner>();
    ASSERT_NE(spawner, nullptr);
    // Comparing the shared pointers checks identity, not equal content: the field and a later Load
    // must share one template object.
    EXPECT_EQ(spawner->prefab, Resources::Load<Template>("VOXA/Prefabs/Gem"));
    EXPECT_EQ(spawner->notes->Text(), "gems shine");
    // The field's write function turns the asset pointer back into the path it was loaded from.
    EXPECT_EQ(engine::TypeOf<Spawner>().FindField("prefab")->write(*spawner), "VOXA/Prefabs/Gem");
    SceneObject& spawned = spawner->prefab->Instantiate();
    // The name is Gem, not Gem2: the changes made in Holder's entry did not reach the shared Gem
    // template.
    EXPECT_EQ(spawned.Name(), "Gem");
    EXPECT_EQ(spawned.GetComponent<Spinner>()->target.Get(), &Child(spawned, "Shine"));
}

// Loading A needs B, which needs A again while A is still being loaded. The error spells out that
// chain, and neither file yields a template.
TEST_F(TemplateTest, TemplatesThatIncludeEachOtherAreBroken) {
    content.Write("VOXA/Prefabs/A.prefab.json",
                  R"({"name": "A", "children": [{"template": "VOXA/Prefabs/B"}]})");
    content.Write("VOXA/Prefabs/B.prefab.json",
                  R"({"name": "B", "children": [{"template": "VOXA/Prefabs/A"}]})");
    EXPECT_FALSE(Resources::Load<Template>("VOXA/Prefabs/A"));
    EXPECT_FALSE(Resources::Load<Template>("VOXA/Prefabs/B"));
    EXPECT_TRUE(
        world.Log().Contains("includes itself (VOXA/Prefabs/A -> VOXA/Prefabs/B -> VOXA/Prefabs/A)",
                             spdlog::level::err));
    EXPECT_EQ(world.Scene().ObjectCount(), 0u);
}

// The error text is searched for as a substring, so a case may give only the beginning of a
// message.
struct BrokenCase {
    const char* what;
    const char* file;
    const char* error;  // after "VOXA/Prefabs/Broken.prefab.json: "
};

// An object without a usable name appears in messages as # and its index, so the first unnamed
// child of Floor is "Floor/#0". The out-of-range numbers must be refused, not wrapped: 40000
// forced into 16 bits would turn into -25536. The case with 3444444444444444444444 exceeds even
// 64-bit integers, and its expected text stops after the leading digits.
const BrokenCase kBrokenCases[] = {
    {"bad JSON", R"({"name": "Floor",)", "invalid JSON: "},
    {"root not an object", "[1, 2]", R"(object "#0": an object entry must be a JSON object)"},
    {"unknown entry key", R"({"name": "Floor", "compnents": []})",
     R"(object "Floor": unknown key "compnents")"},
    {"child without name", R"({"name": "Floor", "children": [{"tag": "Ground"}]})",
     R"(object "Floor/#0": missing "name")"},
    {"unknown component",
     R"({"name": "Floor", "children": [{"name": "Ring", "components": [{"type": "Spinnr"}]}]})",
     R"(object "Floor/Ring": unknown component type "Spinnr")"},
    {"unknown field",
     R"({"name": "Floor", "children": [{"name": "Ring",
         "components": [{"type": "Spinner", "sped": 2}]}]})",
     R"(object "Floor/Ring": component Spinner: unknown field "sped")"},
    {"field of the wrong kind",
     R"({"name": "Floor", "components": [{"type": "Spinner", "speed": "fast"}]})",
     R"(object "Floor": component Spinner: field "speed": type must be number)"},
    {"whole number beyond the field's range",
     R"({"name": "Floor", "components": [{"type": "Spinner", "laps": 40000}]})",
     R"(object "Floor": component Spinner: field "laps": the number 40000 does not fit)"},
    {"negative number beyond the field's range",
     R"({"name": "Floor", "components": [{"type": "Spinner", "laps": -40000}]})",
     R"(object "Floor": component Spinner: field "laps": the number -40000 does not fit)"},
    {"float beyond every whole number",
     R"({"name": "Floor", "components": [{"type": "Spinner", "laps": 3444444444444444444444}]})",
     R"(object "Floor": component Spinner: field "laps": the number 3.4444)"},
    {"enabled not a flag",
     R"({"name": "Floor", "components": [{"type": "Spinner", "enabled": "yes"}]})",
     R"(object "Floor": component Spinner: "enabled" must be true or false)"},
    {"reference to nothing",
     R"({"name": "Floor", "components": [{"type": "Spinner", "target": "Ring/Nope"}],
         "children": [{"name": "Ring"}]})",
     R"(object "Floor": component Spinner: field "target": no object at "Ring/Nope")"},
    {"reference to an object without the component",
     R"({"name": "Floor", "components": [{"type": "Spinner", "peer": "Gap"}],
         "children": [{"name": "Gap"}]})",
     R"(object "Floor": component Spinner: field "peer": the object 'Gap' has no component)"},
    {"unknown transform field", R"({"name": "Floor", "transform": {"positon": [0, 0, 0]}})",
     R"(object "Floor": transform: unknown field "positon")"},
    {"short vector", R"({"name": "Floor", "transform": {"position": [0, 0]}})",
     R"(object "Floor": transform: field "position": expected an array of 3 numbers)"},
    {"transform as a component", R"({"name": "Floor", "components": [{"type": "Transform"}]})",
     R"(object "Floor": component Transform: the transform is given by)"},
    {"abstract component", R"({"name": "Floor", "components": [{"type": "AbstractPart"}]})",
     R"(object "Floor": component AbstractPart: an abstract class cannot be added)"},
    {"missing asset",
     R"({"name": "Floor", "components": [{"type": "Spawner", "prefab": "VOXA/Prefabs/None"}]})",
     R"(object "Floor": component Spawner: field "prefab": no template asset could be loaded)"},
    {"includes itself", R"({"name": "Floor", "children": [{"template": "VOXA/Prefabs/Broken"}]})",
     R"(object "Floor/#0": template "VOXA/Prefabs/Broken" includes itself)"},
    {"includes what is missing", R"({"template": "VOXA/Prefabs/None"})",
     R"(object "#0": template "VOXA/Prefabs/None" could not be loaded)"},
    {"includes a path out of the mounts", R"({"template": "../Prefabs/Floor"})",
     R"(object "#0": template "../Prefabs/Floor": the path is refused)"},
};

TEST_F(TemplateTest, BrokenFilesGiveAbsentAndOneErrorLine) {
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.what);
        // All cases reuse one asset path, so anything kept from the previous case has to go before
        // the file is rewritten.
        Resources::Clear();
        content.Write("VOXA/Prefabs/Broken.prefab.json", c.file);
        world.Log().Clear();
        EXPECT_FALSE(Resources::Load<Template>("VOXA/Prefabs/Broken"));
        const auto lines = world.Log().Lines();
        std::vector<std::string> errors;
        for (const auto& l : lines)
            if (l.level >= spdlog::level::err) errors.push_back(l.text);
        // The refused path is reported by the asset layer as well as by the template.
        const std::size_t expected =
            std::string_view(c.what).find("out of") != std::string_view::npos ? 2 : 1;
        // Must be an ASSERT, since errors.back() below needs at least one entry. The count of two
        // depends on the words "out of" in a case's description, so rewording a description can
        // change what is expected.
        ASSERT_EQ(errors.size(), expected) << ::testing::PrintToString(errors);
        EXPECT_NE(errors.back().find(std::string("VOXA/Prefabs/Broken.prefab.json: ") + c.error),
                  std::string::npos)
            << errors.back();
    }
    EXPECT_EQ(world.Scene().ObjectCount(), 0u);
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
