/*
 * Loads scenes from JSON written into a temporary mounted folder and inspects the objects that
 * result. The build list maps index 0 to Logo and 1 to GameScene; the fixture hands the data
 * source to the engine, and each load is followed by one frame before the active scene is read.
 * Component fields and the journal show what had been built when objects began to run. Other cases
 * feed in broken, over-nested or malformed data and expect an error in the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/resources/DataSceneSource.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/engine/resources/TestComponents.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;
using voxa::test::Journal;
using voxa::test::Spinner;

namespace {

// The first root points forward to Sound, under a later root, and Sound points back to Loader, so
// one pass in reading order could not resolve both. The template root takes its name and component
// from the prefab, and the inactive one is built but must not run.
constexpr const char* kGame = R"({
    "name": "GameScene",
    "objects": [
        {"name": "Loader", "components": [
            {"type": "Spinner", "label": "loader", "target": "Managers/Sound", "peer": "Managers/Sound"}]},
        {"name": "Managers", "children": [
            {"name": "Sound", "components": [{"type": "Spinner", "speed": 0.5, "target": "Loader"}]}]},
        {"template": "VOXA/Prefabs/Lamp", "transform": {"position": [0, 9, 0]}},
        {"name": "Hidden", "active": false, "components": [{"type": "Spinner"}]}
    ]})";

class DataSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        voxa::test::RegisterTestComponents();
        content.Write("VOXA/Scenes/BuildList.json", R"(["Logo", "GameScene"])");
        content.Write("VOXA/Scenes/Logo.scene.json",
                      R"({"name": "Logo", "objects": [{"name": "LogoImage"}]})");
        content.Write("VOXA/Scenes/GameScene.scene.json", kGame);
        content.Write("VOXA/Prefabs/Lamp.prefab.json",
                      R"({"name": "Lamp", "components": [{"type": "Spinner", "target": "."}]})");
        world.Engine().Scenes().SetSource(&source);
    }
    engine::Scene& Load(auto nameOrIndex) {
        world.Engine().Scenes().LoadScene(nameOrIndex);
        world.Step();
        return world.Engine().Scenes().ActiveScene();
    }

    voxa::test::TestWorld world;
    voxa::test::ContentFolder content;
    engine::DataSceneSource source;
};

TEST_F(DataSceneTest, LoadsByNameAndByBuildIndex) {
    engine::Scene& logo = Load(0);
    EXPECT_EQ(logo.Name(), "Logo");
    EXPECT_EQ(logo.BuildIndex(), 0);
    ASSERT_NE(SceneObject::Find("LogoImage"), nullptr);

    engine::Scene& game = Load(std::string("GameScene"));
    EXPECT_EQ(game.BuildIndex(), 1);
    EXPECT_EQ(SceneObject::Find("LogoImage"), nullptr);
    // The inactive root counts too, though a lookup by name does not find it.
    EXPECT_EQ(game.Roots().size(), 4u);
    EXPECT_EQ(source.NameOfBuildIndex(1), "GameScene");
    EXPECT_EQ(source.NameOfBuildIndex(2), std::nullopt);
    EXPECT_EQ(source.BuildIndexOf("Other"), -1);

    // Loading again builds fresh objects from the same data.
    SceneObject* firstLoader = SceneObject::Find("Loader");
    // A weak reference is used because a new object could be given the freed address, which a
    // pointer comparison would take for the old one.
    engine::Ref<SceneObject> weak(firstLoader);
    Load(1);
    EXPECT_FALSE(weak);
    EXPECT_NE(SceneObject::Find("Loader"), nullptr);
}

TEST_F(DataSceneTest, ObjectsRunOnlyOnceTheWholeSceneIsBuilt) {
    Load(1);
    SceneObject* loader = SceneObject::Find("Loader");
    SceneObject* sound = SceneObject::Find("Sound");
    SceneObject* lamp = SceneObject::Find("Lamp");
    ASSERT_TRUE(loader && sound && lamp);
    auto* loaderSpinner = loader->GetComponent<Spinner>();
    EXPECT_EQ(loaderSpinner->target.Get(), sound);  // references across roots
    EXPECT_EQ(sound->GetComponent<Spinner>()->target.Get(), loader);
    // The target `.` means the object that holds the component, here the instance made from the
    // prefab.
    EXPECT_EQ(lamp->GetComponent<Spinner>()->target.Get(), lamp);
    EXPECT_FLOAT_EQ(lamp->GetTransform().Position().y, 9.0f);
    // The first root was created with the later ones complete, fields included.
    EXPECT_EQ(loaderSpinner->targetAtCreate, sound);
    EXPECT_FLOAT_EQ(loaderSpinner->peerSpeedAtCreate, 0.5f);
    // Creation follows document order. Managers is missing because it has no component, and Hidden
    // because it is inactive.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Loader.OnCreate", "Sound.OnCreate", "Lamp.OnCreate"}));
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
}

TEST_F(DataSceneTest, BrokenSceneLeavesAnEmptySceneAndSaysWhy) {
    // Loader is well formed, yet it goes too: one unresolved reference drops the whole scene. The
    // data gives no name, and the scene is still called GameScene.
    content.Write("VOXA/Scenes/GameScene.scene.json",
                  R"({"objects": [{"name": "Loader"}, {"name": "Bad", "components": [
                        {"type": "Spinner", "target": "Nowhere/Thing"}]}]})");
    engine::Scene& game = Load(1);
    EXPECT_EQ(game.Name(), "GameScene");
    EXPECT_EQ(game.ObjectCount(), 0u);
    EXPECT_TRUE(world.Log().Contains(
        R"(VOXA/Scenes/GameScene.scene.json: object "Bad": component Spinner: field "target": no object at "Nowhere/Thing")",
        spdlog::level::err));
    EXPECT_TRUE(Journal().empty());
}

namespace {

// A scene whose one root holds a chain of `depth` objects, each the only child of the one above.
std::string NestedScene(std::size_t depth) {
    // Each level opens an object and its child list, and the second loop closes both, so the
    // innermost object has an empty list. Depth 2 gives one N holding another N.
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    for (std::size_t i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

}  // namespace

// Nesting deep enough to overflow the reader's stack is refused with an error; content of a
// sane depth is read whole.
TEST_F(DataSceneTest, NestingPastASaneDepthIsRefused) {
    content.Write("VOXA/Scenes/Logo.scene.json", NestedScene(14000));
    // Exactly the depth the error message names, so this checks that the limit itself is still
    // accepted.
    content.Write("VOXA/Scenes/GameScene.scene.json", NestedScene(128));
    engine::Scene& deep = Load(0);
    EXPECT_EQ(deep.ObjectCount(), 0u);
    EXPECT_TRUE(world.Log().Contains("objects nested more than 128 deep", spdlog::level::err));

    world.Log().Clear();
    engine::Scene& sane = Load(1);
    EXPECT_EQ(sane.ObjectCount(), 128u);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

TEST_F(DataSceneTest, BadBuildListIsReportedOnceAndCountsAsEmpty) {
    for (const char* list : {R"(["Logo", 3])", "not json", R"({"Logo": 0})"}) {
        SCOPED_TRACE(list);
        content.Write("VOXA/Scenes/BuildList.json", list);
        // A new source for each list, since a source keeps the outcome of its first read: the two
        // queries below log a single error.
        engine::DataSceneSource fresh;
        world.Log().Clear();
        // In the first list Logo is valid at index 0, but the 3 beside it voids the whole list.
        EXPECT_EQ(fresh.NameOfBuildIndex(0), std::nullopt);
        EXPECT_EQ(fresh.BuildIndexOf("Logo"), -1);
        EXPECT_EQ(world.Log().Count(spdlog::level::err), 1u);
    }
}

}  // namespace
