/*
 * Checks when a scene change takes place and what survives it. LoadScene only files a request, by
 * name or build index; the next Step runs the frame of the old scene to its end and then swaps. A
 * fake source supplies names, indices and contents, and the Recorder journal shows the order of
 * teardown and creation.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;
using voxa::test::Recorder;

namespace {

// Two scenes, "Logo" (index 0) and "Game" (index 1), each with one object named after it.
class FakeSource : public engine::SceneSource {
public:
    std::optional<std::string> NameOfBuildIndex(int i) const override {
        if (i == 0) return "Logo";
        if (i == 1) return "Game";
        return std::nullopt;
    }
    int BuildIndexOf(const std::string& name) const override {
        // The value -1 stands for a name that is not in the build, the counterpart of nullopt
        // above.
        return name == "Logo" ? 0 : name == "Game" ? 1 : -1;
    }
    bool Populate(const std::string& name, engine::Scene& scene) override {
        // Loading "Game" thus creates "GameObject", whose Recorder shows when the new scene was
        // filled.
        scene.CreateObject(name + "Object").AddComponent<Recorder>();
        return true;
    }
};

}  // namespace

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Engine().Scenes().SetSource(&source);
        Recorder::Journal().clear();
    }
    // Declared before world because the scene manager is given its address: members are destroyed
    // in reverse order, so the source outlives the world that uses it.
    FakeSource source;
    voxa::test::TestWorld world;
};

TEST_F(SceneManagerTest, LoadHappensAtFrameEndAndKeepsOnlyKeptObjects) {
    SceneObject& doomed = SceneObject::Create("Doomed");
    doomed.AddComponent<Recorder>();
    SceneObject& kept = SceneObject::Create("Kept");
    kept.AddComponent<Recorder>();
    engine::KeepAcrossLoads(kept);
    engine::Ref<SceneObject> rd(doomed), rk(kept);
    Recorder::Journal().clear();

    world.Engine().Scenes().LoadScene(1);
    EXPECT_TRUE(rd);  // nothing happens before the end of the frame
    // The old scene still gets its full frame, hence the two OnStart entries before the teardown.
    // The new object is created and enabled after that, so it has no OnStart yet. Kept is neither
    // disabled nor destroyed.
    world.Step();
    EXPECT_FALSE(rd);
    EXPECT_TRUE(rk);
    EXPECT_EQ(world.Engine().Scenes().ActiveScene().Name(), "Game");
    EXPECT_EQ(world.Engine().Scenes().ActiveScene().BuildIndex(), 1);
    EXPECT_NE(SceneObject::Find("GameObject"), nullptr);
    EXPECT_EQ(SceneObject::Find("Kept"), &kept);
    // The old scene's objects are gone before the new scene's objects are created.
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"Doomed.OnStart", "Kept.OnStart", "Doomed.OnDisable",
                                        "Doomed.OnDestroy", "GameObject.OnCreate",
                                        "GameObject.OnEnable"}));
}

TEST_F(SceneManagerTest, LoadByNameAndUnknownScenes) {
    world.Engine().Scenes().LoadScene("Logo");
    world.Step();
    EXPECT_EQ(world.Engine().Scenes().ActiveScene().Name(), "Logo");
    world.Engine().Scenes().LoadScene("Nowhere");
    world.Step();
    // A load that fails leaves the current scene in place and reports the name in the error log.
    EXPECT_EQ(world.Engine().Scenes().ActiveScene().Name(), "Logo");
    EXPECT_TRUE(world.Log().Contains("Nowhere", spdlog::level::err));
    // The source has no name for index 7, so the message can only give the number.
    world.Engine().Scenes().LoadScene(7);
    world.Step();
    EXPECT_TRUE(world.Log().Contains("build index 7", spdlog::level::err));
}
