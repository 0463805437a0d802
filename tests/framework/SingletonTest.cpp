/*
 * Tests singletons that live as scene components and are made on first read: nested creation,
 * scene loads, disposal, placement by path, and both base templates. Most managers count their
 * OnSingletonInit calls in a static that the fixture resets, so the count shows how many were made
 * through Instance() and not placed by hand. WSingletonCreator supplies the path walk and the
 * unit-test switch, which changes both when managers may be made and how Dispose works. Refs are
 * taken before an object is destroyed, so that its end can be seen afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "framework/WMonoSingleton.h"
#include "framework/WMonoSingletonAttribute.h"
#include "framework/WSingleton.h"
#include "framework/WSingletonAttributes.h"
#include "framework/WSingletonCreator.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;

namespace framework_test {

// Declared early because AlphaManager holds a pointer to it, while BetaManager in turn needs
// AlphaManager complete.
class BetaManager;

// Reads BetaManager during its own set-up; BetaManager reads it back.
class AlphaManager : public WSingleton<AlphaManager> {
    VOXA_COMPONENT(AlphaManager, WSingleton<AlphaManager>)

public:
    // Defined after BetaManager, since its body calls a member of that class.
    void OnSingletonInit() override;
    static inline int inits = 0;
    BetaManager* beta = nullptr;
};

VOXA_DEFINE_COMPONENT(AlphaManager)

class BetaManager : public WSingleton<BetaManager> {
    VOXA_COMPONENT(BetaManager, WSingleton<BetaManager>)

public:
    void OnSingletonInit() override {
        ++inits;
        // When AlphaManager is read first, this runs inside its unfinished set-up. It must get
        // that same object back; starting another creation here would recurse without end.
        alphaSeen = AlphaManager::Instance();
    }
    static inline int inits = 0;
    AlphaManager* alphaSeen = nullptr;
};

VOXA_DEFINE_COMPONENT(BetaManager)

void AlphaManager::OnSingletonInit() {
    ++inits;
    // The nested read finishes all of BetaManager's set-up before beta is assigned, so BetaManager
    // must not use alphaSeen->beta during its own set-up.
    beta = BetaManager::Instance();
}

class PlainManager : public WSingleton<PlainManager> {
    VOXA_COMPONENT(PlainManager, WSingleton<PlainManager>)

public:
    void OnSingletonInit() override { ++inits; }
    static inline int inits = 0;
};

VOXA_DEFINE_COMPONENT(PlainManager)

// Placed through path attributes attached in the tests.
class AudioManager : public WSingleton<AudioManager> {
    VOXA_COMPONENT(AudioManager, WSingleton<AudioManager>)

public:
    void OnSingletonInit() override { ++inits; }
    static inline int inits = 0;
};

VOXA_DEFINE_COMPONENT(AudioManager)

class UnplacedManager : public WSingleton<UnplacedManager> {
    VOXA_COMPONENT(UnplacedManager, WSingleton<UnplacedManager>)
};

VOXA_DEFINE_COMPONENT(UnplacedManager)

class GuardedManager : public WMonoSingleton<GuardedManager> {
    VOXA_COMPONENT(GuardedManager, WMonoSingleton<GuardedManager>)

public:
    void OnSingletonInit() override { ++inits; }
    static inline int inits = 0;
};

VOXA_DEFINE_COMPONENT(GuardedManager)

}  // namespace framework_test

using namespace framework_test;

namespace {

// Switches unit-test mode on for the span of a scope.
struct UnitTestMode {
    UnitTestMode() { WSingletonCreator::SetUnitTestMode(true); }
    // Also runs when an ASSERT returns early, so the mode does not leak into the next test. It
    // sets false and not the former value, so an inner scope would end the mode for the outer one.
    ~UnitTestMode() { WSingletonCreator::SetUnitTestMode(false); }
};

// Compares whole names within one scene, so a manager made twice shows up as 2.
int CountNamed(engine::Scene& scene, const std::string& name) {
    int n = 0;
    scene.ForEachObject([&](SceneObject& o) { n += o.Name() == name ? 1 : 0; });
    return n;
}

// One empty game scene, so that a load replaces every object of the active scene.
class EmptySource : public engine::SceneSource {
public:
    std::optional<std::string> NameOfBuildIndex(int i) const override {
        return i == 1 ? std::optional<std::string>("Game") : std::nullopt;
    }
    int BuildIndexOf(const std::string& name) const override { return name == "Game" ? 1 : -1; }
    // Adding nothing still counts as a successful load.
    bool Populate(const std::string&, engine::Scene&) override { return true; }
};

}  // namespace

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        AlphaManager::inits = BetaManager::inits = PlainManager::inits = 0;
        AudioManager::inits = GuardedManager::inits = 0;
        world.Engine().Scenes().SetSource(&source);
    }
    // Declared before world so that it outlives it: members are destroyed in reverse order, and
    // the engine has been given this object's address.
    EmptySource source;
    voxa::test::TestWorld world;
};

TEST_F(SingletonTest, FirstReadCreatesOneNamedObjectAndInitsOnce) {
    PlainManager* first = PlainManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().Name(), "PlainManager");
    EXPECT_EQ(PlainManager::Instance(), first);
    world.Step();
    EXPECT_EQ(PlainManager::Instance(), first);
    EXPECT_EQ(CountNamed(world.Scene(), "PlainManager"), 1);
    EXPECT_EQ(PlainManager::inits, 1);
}

TEST_F(SingletonTest, ManagerReadDuringItsOwnCreationIsTheHalfMadeOne) {
    // One read runs the whole cycle: Alpha is created, its set-up reads Beta, and Beta's set-up
    // reads Alpha again while the first call is still open.
    AlphaManager* alpha = AlphaManager::Instance();
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(alpha->beta, nullptr);
    EXPECT_EQ(alpha->beta->alphaSeen, alpha);
    EXPECT_EQ(BetaManager::Instance(), alpha->beta);
    EXPECT_EQ(AlphaManager::inits, 1);
    EXPECT_EQ(BetaManager::inits, 1);
    EXPECT_EQ(CountNamed(world.Scene(), "AlphaManager"), 1);
}

TEST_F(SingletonTest, ManagerPlacedInSceneIsReturnedWithoutInit) {
    // Added by hand, so Instance() finds it in the scene and does not run OnSingletonInit.
    PlainManager& placed = SceneObject::Create("Placed").AddComponent<PlainManager>();
    EXPECT_EQ(PlainManager::Instance(), &placed);
    EXPECT_EQ(PlainManager::inits, 0);
    // The manager sits on the object called Placed, so an object with the manager's own name would
    // mean a second one was made.
    EXPECT_EQ(CountNamed(world.Scene(), "PlainManager"), 0);
}

TEST_F(SingletonTest, SceneLoadDestroysManagersAndNextReadMakesAFreshOne) {
    Ref<PlainManager> old(PlainManager::Instance());
    world.Engine().Scenes().LoadScene(1);
    world.Step();
    EXPECT_FALSE(old);
    Ref<PlainManager> fresh(PlainManager::Instance());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    // One call for the manager that went with the old scene and one for its replacement.
    EXPECT_EQ(PlainManager::inits, 2);
    EXPECT_EQ(CountNamed(world.Scene(), "PlainManager"), 1);
}

TEST_F(SingletonTest, NothingIsMadeOutsideARunningGameUnlessInUnitTestMode) {
    world.Engine().Shutdown();
    EXPECT_EQ(PlainManager::Instance(), nullptr);
    EXPECT_EQ(PlainManager::Instance(), nullptr);  // and the next read tries again
    EXPECT_EQ(PlainManager::inits, 0);
    // Stays on until the test ends. The engine is still shut down, so the mode alone lets the next
    // read succeed.
    UnitTestMode on;
    ASSERT_NE(PlainManager::Instance(), nullptr);
    EXPECT_EQ(PlainManager::inits, 1);
}

TEST_F(SingletonTest, DisposeRemovesTheObjectAtFrameEndThenTheManagerIsMadeAgain) {
    Ref<PlainManager> first(PlainManager::Instance());
    first->Dispose();
    EXPECT_TRUE(first);  // still there until the frame ends
    world.Step();
    EXPECT_FALSE(first);
    Ref<PlainManager> second(PlainManager::Instance());
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(PlainManager::inits, 2);
}

TEST_F(SingletonTest, DisposeInUnitTestModeRemovesObjectAndAncestorsAtOnce) {
    UnitTestMode on;
    // The third argument lets the walk create what is missing, here Root, then Mid, then Leaf.
    SceneObject* holder = WSingletonCreator::FindSceneObject(nullptr, "Root/Mid/Leaf", true, false);
    ASSERT_NE(holder, nullptr);
    SceneObject& root = holder->GetTransform().Root().Owner();
    // Sibling hangs under Root beside Mid, while Bystander has no link to that hierarchy, so the
    // two show how far the removal reaches.
    Ref<SceneObject> rootRef(root), midRef(holder->GetTransform().Parent()->Owner()),
        sibling(SceneObject::Create("Sibling", &root.GetTransform())), leafRef(*holder),
        bystander(SceneObject::Create("Bystander"));
    PlainManager& manager = holder->AddComponent<PlainManager>();
    ASSERT_EQ(PlainManager::Instance(), &manager);

    // No Step follows, so the checks below hold only if the removal happens inside this call.
    manager.Dispose();
    EXPECT_FALSE(leafRef);
    EXPECT_FALSE(midRef);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(sibling);  // the whole hierarchy goes with its root
    EXPECT_TRUE(bystander);
    EXPECT_EQ(SceneObject::FindObjectOfType<PlainManager>(), nullptr);
}

TEST_F(SingletonTest, PathAttributePlacesTheNewManager) {
    // Exists before the read, so the path walk must reuse it and add just Audio beneath it.
    SceneObject& existing = SceneObject::Create("Managers");
    WSingletonAttributes::Attach<AudioManager>(WMonoSingletonAttribute("Managers/Audio"));
    WSingletonAttributes::Attach<AudioManager>(WMonoSingletonPath("Elsewhere"));
    AudioManager* audio = AudioManager::Instance();
    // Attributes are attached per type and not through the world, so they are detached before the
    // first ASSERT, which could return early and leave them for later tests.
    WSingletonAttributes::Detach(typeid(AudioManager));

    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Owner().Name(), "Audio");
    EXPECT_EQ(audio->GetTransform().Parent(), &existing.GetTransform());
    EXPECT_EQ(SceneObject::Find("Elsewhere"), nullptr);  // the first attribute wins
    EXPECT_EQ(AudioManager::inits, 1);
}

TEST_F(SingletonTest, UnresolvedPathFallsBackToSingletonOfObject) {
    // An empty path resolves to no object even with building allowed, so the component goes on a
    // new root object named after its type.
    UnplacedManager* m = WSingletonCreator::CreateComponentOnSceneObject<UnplacedManager>("", true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Owner().Name(), "Singleton of UnplacedManager");
    EXPECT_EQ(m->GetTransform().Parent(), nullptr);
}

TEST_F(SingletonTest, FindSceneObjectWalksAndBuildsPaths) {
    // Neither an empty path nor a lone slash names an object, so the result is null although
    // building is on.
    EXPECT_EQ(WSingletonCreator::FindSceneObject(nullptr, "", true, false), nullptr);
    EXPECT_EQ(WSingletonCreator::FindSceneObject(nullptr, "/", true, false), nullptr);
    EXPECT_EQ(WSingletonCreator::FindSceneObject(nullptr, "A/B/C", false, false), nullptr);
    EXPECT_EQ(SceneObject::Find("A"), nullptr);  // a walk without build makes nothing

    // Builds three nested objects, one per part of the path. The later walks must find this same C
    // and not make another.
    SceneObject* c = WSingletonCreator::FindSceneObject(nullptr, "A/B/C", true, true);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name(), "C");
    engine::Transform* b = c->GetTransform().Parent();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Owner().Name(), "B");
    ASSERT_NE(b->Parent(), nullptr);
    EXPECT_EQ(b->Parent()->Owner().Name(), "A");
    EXPECT_EQ(b->Parent()->Parent(), nullptr);
    EXPECT_EQ(WSingletonCreator::FindSceneObject(nullptr, "A/B/C", false, false), c);
    // With a starting object the path is relative, so C is looked up below B.
    EXPECT_EQ(WSingletonCreator::FindSceneObject(&b->Owner(), "C", false, false), c);

    // Takes C along but leaves A, so the next walk gets past A, stops at the missing B and, with
    // building off, does not make it again.
    engine::DestroyImmediate(&b->Owner());
    EXPECT_EQ(WSingletonCreator::FindSceneObject(nullptr, "A/B/C", false, false), nullptr);
    EXPECT_EQ(CountNamed(world.Scene(), "B"), 0);
}

TEST_F(SingletonTest, DestroyedCopyLeavesTheRegisteredInstanceAlone) {
    Ref<PlainManager> real(PlainManager::Instance());
    // Instance() can now reach this manager only through its stored reference. If the end of the
    // copy cleared that, the read below would make a new manager and inits would be 2.
    real->Owner().SetActive(false);  // out of reach of the scene search
    PlainManager& copy = SceneObject::Create("Copy").AddComponent<PlainManager>();
    engine::DestroyImmediate(&copy.Owner());
    EXPECT_EQ(PlainManager::Instance(), real.Get());
    EXPECT_EQ(PlainManager::inits, 1);
}

TEST_F(SingletonTest, MonoBaseBehavesTheSame) {
    Ref<GuardedManager> first(GuardedManager::Instance());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner().Name(), "GuardedManager");
    EXPECT_EQ(GuardedManager::Instance(), first.Get());
    // The slot has to be free at once, as no Step runs before the next read.
    engine::DestroyImmediate(&first->Owner());
    Ref<GuardedManager> second(GuardedManager::Instance());
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(GuardedManager::inits, 2);
}

TEST_F(SingletonTest, EachBaseRegistersUnderItsOwnAbstractName) {
    const engine::ComponentType& base = engine::TypeOf<WSingleton<PlainManager>>();
    EXPECT_EQ(base.name, "WSingleton<PlainManager>");
    // The base has no create function, because only the concrete manager is meant to be made.
    EXPECT_FALSE(base.create);
    // Registers explicitly, so the lookup by name does not depend on another test having used
    // PlainManager first.
    engine::RegisterComponent<PlainManager>();
    const engine::ComponentType* manager = engine::ComponentRegistry::Find("PlainManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsA(base));
    // Each instantiation of the template is a type of its own, so sharing WSingleton does not make
    // two managers related.
    EXPECT_FALSE(manager->IsA(engine::TypeOf<WSingleton<AlphaManager>>()));
    EXPECT_EQ(engine::TypeOf<WMonoSingleton<GuardedManager>>().name,
              "WMonoSingleton<GuardedManager>");
}
