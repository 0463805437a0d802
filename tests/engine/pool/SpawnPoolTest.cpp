/*
 * Runs a spawn pool through its whole life: preloading, handing out, taking back, reserving,
 * losing instances to outside destruction, and being found by name. The fixture writes two small
 * templates to a content folder, and MakePool builds a configured pool that resolves them by name.
 * Tests then watch two things side by side, the pool's own counts and the notifications recorded
 * by a probe component on the instances. Most expectations rest on which instance comes back, so
 * pointers are compared rather than names. The table-driven part works out from a few counts how
 * many instances a reservation has to make.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/engine/resources/ContentFolder.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using engine::SpawnPool;
using engine::SpawnPools;

namespace {

// Counts the notifications one component receives.
class PoolProbe : public engine::Component {
    VOXA_COMPONENT(PoolProbe, engine::Component)
public:
    // Creates stays at 1 however often an instance is reused, while spawns and despawns grow by
    // one per hand-out and return. That difference is how a test tells a reused instance from a
    // new one.
    int creates = 0, spawns = 0, despawns = 0;
    // Keeps the order across the different notifications, which the counters alone can't show.
    std::vector<std::string> events;
    void OnCreate() override { ++creates; }
    void OnEnable() override { events.push_back("enable"); }
    void OnDisable() override { events.push_back("disable"); }
    void OnSpawn() override {
        ++spawns;
        events.push_back("spawn");
    }
    void OnDespawn() override {
        ++despawns;
        events.push_back("despawn");
    }
};

VOXA_DEFINE_COMPONENT(PoolProbe)

constexpr const char* kFloor = R"({
    "name": "Floor", "transform": {"position": [0, 3, 0], "scale": [2, 2, 2]},
    "components": [{"type": "PoolProbe"}],
    "children": [{"name": "Ring", "components": [{"type": "PoolProbe"}]},
                 {"name": "Hidden", "active": false, "components": [{"type": "PoolProbe"}]}]})";

// Lies in the Items subfolder, so a pool finds it by its bare name through the second of its
// template folders.
constexpr const char* kGem = R"({"name": "Gem", "components": [{"type": "PoolProbe"}]})";

// Returns the probe on the object itself, or on the child at the given path. Both lookups are
// dereferenced unchecked, so the child and its probe must exist: "Ring" and "Hidden" do on a
// Floor, while a Gem has no children.
PoolProbe& Probe(SceneObject& o, const char* child = nullptr) {
    SceneObject& target = child ? o.GetTransform().Find(child)->Owner() : o;
    return *target.GetComponent<PoolProbe>();
}

}  // namespace

class SpawnPoolTest : public ::testing::Test {
protected:
    // Runs after the world, the content folder and the level exist, since members are built before
    // the constructor's body. Component types are registered here, ahead of any load of a template
    // that names them.
    SpawnPoolTest() {
        engine::RegisterComponent<PoolProbe>();
        engine::RegisterPoolComponents();
        content.Write("VOXA/Prefabs/Floor.prefab.json", kFloor);
        content.Write("VOXA/Prefabs/Items/Gem.prefab.json", kGem);
    }

    // A pool configured before it starts, as a scene file would make it.
    SpawnPool& MakePool(const std::string& name, std::vector<engine::SpawnPreload> preloads = {}) {
        SceneObject& o = SceneObject::Create("Pool_" + name);
        // Adding the component to an inactive object holds back its start until the name, folders
        // and preloads are set. On an active object the pool would start with those fields still
        // at their defaults.
        o.SetActive(false);
        SpawnPool& pool = o.AddComponent<SpawnPool>();
        pool.poolName = name;
        // One folder is given without a closing slash and one with it, so both spellings have to
        // work.
        pool.templateFolders = {"VOXA/Prefabs", "VOXA/Prefabs/Items/"};
        pool.preloads = std::move(preloads);
        // The pool starts here, so its preloads are already waiting when MakePool returns.
        o.SetActive(true);
        return pool;
    }

    // Declared first, so it is built before the level object made in it and outlives the other
    // members on the way down.
    voxa::test::TestWorld world;
    voxa::test::ContentFolder content;
    // A parent outside the pool for instances to be handed out under. One test destroys it, after
    // which this reference must not be used.
    SceneObject& level = SceneObject::Create("Level");
};

TEST_F(SpawnPoolTest, PreloadsWaitInactiveUnderThePoolWithoutNotifications) {
    SpawnPool& pool = MakePool("Floors", {{"Floor", 3}, {"Gem", 2}});
    EXPECT_EQ(SpawnPools::Find("Floors"), &pool);
    EXPECT_EQ(pool.WaitingCount("Floor"), 3u);
    EXPECT_EQ(pool.WaitingCount("Gem"), 2u);
    EXPECT_EQ(pool.WaitingCount(), 5u);
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    // Three floors and two gems, all parented to the pool's own object.
    ASSERT_EQ(pool.Owner().GetTransform().ChildCount(), 5);
    for (engine::Transform* child : pool.Owner().GetTransform().Children()) {
        if (pool.IsSpawned(child->Owner())) continue;
        EXPECT_FALSE(child->Owner().ActiveSelf());
        EXPECT_EQ(Probe(child->Owner()).spawns, Probe(child->Owner()).despawns);
    }
}

TEST_F(SpawnPoolTest, SpawnAndDespawnNotifyOncePerHandOutAndReuseTheInstance) {
    SpawnPool& pool = MakePool("Floors", {{"Floor", 1}});
    SceneObject* floor = pool.Spawn("Floor", &level.GetTransform());
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(pool.WaitingCount("Floor"), 0u);  // the preloaded one was handed out
    EXPECT_TRUE(floor->ActiveInHierarchy());
    EXPECT_EQ(floor->GetTransform().Parent(), &level.GetTransform());
    EXPECT_TRUE(pool.IsSpawned(*floor));
    EXPECT_EQ(Probe(*floor).spawns, 1);
    EXPECT_EQ(Probe(*floor, "Ring").spawns, 1);
    EXPECT_EQ(Probe(*floor, "Hidden").spawns, 0);  // inactive objects take no notifications
    // Spawn comes after enable, so a component is already enabled when it hears that it was handed
    // out.
    EXPECT_EQ(Probe(*floor).events.back(), "spawn");

    // Spoils the template's position (0, 3, 0) and scale (2, 2, 2), so that the checks after the
    // second hand-out can tell a reset from values that were simply left alone.
    floor->GetTransform().SetLocalPosition({9, 9, 9});
    floor->GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(pool.Despawn(*floor, &pool.Owner().GetTransform()));
    EXPECT_FALSE(floor->ActiveSelf());
    EXPECT_FALSE(pool.IsSpawned(*floor));
    EXPECT_EQ(floor->GetTransform().Parent(), &pool.Owner().GetTransform());
    EXPECT_EQ(Probe(*floor).despawns, 1);
    EXPECT_EQ(Probe(*floor, "Ring").despawns, 1);
    // Takes the last two events. Despawn comes before disable, so a component hears of its return
    // while its object is still active.
    const std::vector<std::string> tail(Probe(*floor).events.end() - 2, Probe(*floor).events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"despawn", "disable"}));

    SceneObject* again = pool.Spawn("Floor", &level.GetTransform());
    EXPECT_EQ(again, floor);
    EXPECT_EQ(Probe(*floor).spawns, 2);
    // Two spawns but one creation: the second hand-out reused the object instead of building
    // another.
    EXPECT_EQ(Probe(*floor).creates, 1);
    // Handed out at the template's placement, whatever was done to it while it was out.
    EXPECT_EQ(floor->GetTransform().LocalPosition(), glm::vec3(0, 3, 0));
    EXPECT_EQ(floor->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(SpawnPoolTest, TemplatesNotConfiguredInAdvanceGetTheirOwnMembers) {
    SpawnPool& pool = MakePool("GroundObjs");
    auto gem = engine::Resources::Load<engine::Template>("VOXA/Prefabs/Items/Gem");
    ASSERT_TRUE(gem);
    // Asks once through the template and once through its root object. Both lead to the same set
    // of members, and since the first instance is still out, the second call must yield a
    // different one.
    SceneObject* a = pool.Spawn(*gem);
    SceneObject* b = pool.Spawn(gem->Root());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(Probe(*a).spawns, 1);
    EXPECT_TRUE(pool.Despawn(*a));
    // The first instance is the one member waiting, so it must be the one handed out again.
    EXPECT_EQ(pool.Spawn(*gem), a);
    // The same template asked for by name is the same set of members.
    EXPECT_TRUE(pool.Despawn(*b));
    EXPECT_EQ(pool.Spawn("Gem", nullptr), b);
    EXPECT_EQ(pool.SpawnedCount(), 2u);
}

// What is out is tracked in storage that despawns leave for the next spawns, across templates:
// an instance taken back never counts as out again, one handed out always does.
TEST_F(SpawnPoolTest, HandOutsAndReturnsAcrossTemplatesKeepTrackOfWhatIsOut) {
    // Each round starts and ends in the same state: both floors and the first gem out, one gem
    // waiting. That lets the same expectations hold in all three rounds.
    SpawnPool& pool = MakePool("Mixed", {{"Floor", 2}, {"Gem", 2}});
    SceneObject* floorA = pool.Spawn("Floor", nullptr);
    SceneObject* floorB = pool.Spawn("Floor", nullptr);
    SceneObject* gemA = pool.Spawn("Gem", nullptr);
    ASSERT_TRUE(floorA && floorB && gemA);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(pool.Despawn(*floorA));
        ASSERT_TRUE(pool.Despawn(*floorB));
        // Spawning a gem right after two floors came back puts a member of another template into
        // the tracking they left behind. The floors must still count as returned.
        SceneObject* gemB = pool.Spawn("Gem", nullptr);
        ASSERT_NE(gemB, nullptr);
        EXPECT_FALSE(pool.IsSpawned(*floorA));
        EXPECT_FALSE(pool.IsSpawned(*floorB));
        EXPECT_TRUE(pool.IsSpawned(*gemA));
        EXPECT_TRUE(pool.IsSpawned(*gemB));
        // The two gems; both floors are back.
        EXPECT_EQ(pool.SpawnedCount(), 2u);
        EXPECT_FALSE(pool.Despawn(*floorA)) << "a floor taken back counts as out";
        ASSERT_TRUE(pool.Despawn(*gemB));
        EXPECT_FALSE(pool.IsSpawned(*gemB));
        // The floor given back first is handed out first, so the waiting members of a template
        // form a queue.
        EXPECT_EQ(pool.Spawn("Floor", nullptr), floorA);
        EXPECT_EQ(pool.Spawn("Floor", nullptr), floorB);
        EXPECT_TRUE(pool.IsSpawned(*floorA) && pool.IsSpawned(*floorB));
        // Two floors and the first gem. The second gem went back earlier in the round, which
        // leaves it as the one waiting.
        EXPECT_EQ(pool.SpawnedCount(), 3u);
        EXPECT_EQ(pool.WaitingCount("Gem"), 1u);
    }
}

TEST_F(SpawnPoolTest, MembersDestroyedFromOutsideAreReplaced) {
    SpawnPool& pool = MakePool("Floors", {{"Floor", 2}});
    // Ref turns false once its object is destroyed, so these can be tested afterwards where a
    // plain pointer would dangle.
    Ref<SceneObject> a(pool.Spawn("Floor", &level.GetTransform()));
    Ref<SceneObject> b(pool.Spawn("Floor", &level.GetTransform()));
    // A third floor from a pool that preloaded two. It is not put under the level, so destroying
    // the level leaves it alone and it needs its own destruction below.
    Ref<SceneObject> spare(pool.Spawn("Floor", nullptr));
    ASSERT_TRUE(pool.Despawn(*spare));
    engine::DestroyImmediate(&level);       // the level holder goes with the floors in it
    engine::DestroyImmediate(spare.Get());  // and a waiting one is destroyed as well
    EXPECT_FALSE(a || b || spare);
    // The pool was not told about any of the three, yet neither count may still include them.
    EXPECT_EQ(pool.SpawnedCount(), 0u);
    EXPECT_EQ(pool.WaitingCount(), 0u);

    SceneObject& next = SceneObject::Create("NextLevel");
    // Nothing is left to reuse, so both floors have to be made anew, and under the new level
    // because the old one is gone.
    SceneObject* c = pool.Spawn("Floor", &next.GetTransform());
    SceneObject* d = pool.Spawn("Floor", &next.GetTransform());
    ASSERT_TRUE(c && d);
    EXPECT_NE(c, d);
    EXPECT_TRUE(c->ActiveInHierarchy() && d->ActiveInHierarchy());
    EXPECT_EQ(pool.SpawnedCount(), 2u);
    EXPECT_TRUE(pool.Despawn(*c));
    EXPECT_EQ(pool.Spawn("Floor", nullptr), c);
}

// Reserving counts what is out, what waits and nothing destroyed; what it makes waits unnotified,
// and handing out the reserved number afterwards makes nothing.
struct ReserveCase {
    int out;        // handed out before
    int waiting;    // given back before
    int destroyed;  // of those out, destroyed from outside
    int queued;     // of those out, to be destroyed at the end of the frame
    int reserved;   // the count asked for
    // What Reserve should return: the count asked for less the usable instances, and not below
    // zero. Usable means out - destroyed - queued + waiting, so 2 out and 1 waiting with 5 asked
    // for gives 5 - 3 = 2.
    std::size_t made;
};

class SpawnPoolReserveTest : public SpawnPoolTest,
                             public ::testing::WithParamInterface<ReserveCase> {};

TEST_P(SpawnPoolReserveTest, FillsUpToTheCountAndLaterSpawnsMakeNothing) {
    const ReserveCase& c = GetParam();
    SpawnPool& pool = MakePool("Floors");
    auto floor = engine::Resources::Load<engine::Template>("VOXA/Prefabs/Floor");
    ASSERT_TRUE(floor);
    std::vector<SceneObject*> out;
    // Everything is spawned first, then split by position: the destroyed come first, the queued
    // next, then those that stay out, and the ones given back at the end. A row must therefore
    // keep destroyed + queued within out, or the ranges overlap.
    for (int i = 0; i < c.out + c.waiting; ++i)
        out.push_back(pool.Spawn(*floor));
    for (int i = 0; i < c.waiting; ++i)
        ASSERT_TRUE(pool.Despawn(*out[static_cast<std::size_t>(c.out + i)]));
    for (int i = 0; i < c.destroyed; ++i)
        engine::DestroyImmediate(out[static_cast<std::size_t>(i)]);
    for (int i = c.destroyed; i < c.destroyed + c.queued; ++i)
        engine::Destroy(out[static_cast<std::size_t>(i)]);
    // Counted after the destruction, so any rise that follows is due to Reserve alone.
    const int before = static_cast<int>(pool.Owner().GetTransform().ChildCount());

    EXPECT_EQ(pool.Reserve(*floor, static_cast<std::size_t>(c.reserved)), c.made);
    // The larger of what was asked for and what was usable already. Reserving never trims: 3 out
    // and 2 waiting with 4 asked for stays at 5.
    const std::size_t held =
        std::max<std::size_t>(static_cast<std::size_t>(c.reserved),
                              static_cast<std::size_t>(c.out - c.destroyed - c.queued + c.waiting));
    EXPECT_EQ(pool.InstanceCount(floor->Root()), held);
    // Unlike InstanceCount, this still includes the queued instances, which exist until the frame
    // ends. With 3 out and 1 of them queued it is 3, though only 2 count towards the reservation.
    EXPECT_EQ(pool.SpawnedCount(), static_cast<std::size_t>(c.out - c.destroyed));
    ASSERT_EQ(pool.Owner().GetTransform().ChildCount(), before + static_cast<int>(c.made));
    for (engine::Transform* child : pool.Owner().GetTransform().Children()) {
        if (pool.IsSpawned(child->Owner())) continue;
        EXPECT_FALSE(child->Owner().ActiveSelf());
        EXPECT_EQ(Probe(child->Owner()).spawns, Probe(child->Owner()).despawns);
    }

    // Up to the reserved count out at once: every one of them was there already.
    std::set<const SceneObject*> heldBefore;
    for (engine::Transform* child : pool.Owner().GetTransform().Children())
        heldBefore.insert(&child->Owner());
    // Starts at the number still usable and out, so the loop brings the total out up to the
    // reserved count. For 2 out, 1 waiting and 5 reserved it spawns three times: the one that
    // waited and the two just made. When nothing is reserved it doesn't run.
    for (int i = c.out - c.destroyed - c.queued; i < c.reserved; ++i) {
        SceneObject* next = pool.Spawn(*floor);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(heldBefore.contains(next)) << "spawn " << i << " made a new instance";
    }
    EXPECT_EQ(pool.InstanceCount(floor->Root()), held);
    // The pool holds at least the reserved count by now, so asking again makes nothing.
    EXPECT_EQ(pool.Reserve(*floor, static_cast<std::size_t>(c.reserved)), 0u);
    world.Step();  // the queued ones go
    // The count is unchanged because the queued instances were left out of it before they went.
    EXPECT_EQ(pool.InstanceCount(floor->Root()), held);
}

INSTANTIATE_TEST_SUITE_P(Counts, SpawnPoolReserveTest,
                         ::testing::Values(ReserveCase{0, 0, 0, 0, 4, 4},  // an empty pool
                                           ReserveCase{2, 1, 0, 0, 5, 2},  // out and waiting count
                                           ReserveCase{3, 2, 0, 0, 4, 0},  // holds more already
                                           ReserveCase{3, 0, 2, 0, 3, 2},  // the destroyed do not
                                           ReserveCase{3, 0, 0, 1, 3, 1},  // nor those about to be
                                           ReserveCase{1, 1, 0, 0, 0, 0}));  // nothing asked

TEST_F(SpawnPoolTest, DestroyedAtTheEndOfTheFrameIsNotHandedOutThatFrame) {
    SpawnPool& pool = MakePool("Floors", {{"Floor", 1}});
    // The single preload is the pool's only child.
    SceneObject* waiting = &pool.Owner().GetTransform().GetChild(0)->Owner();
    // Destroy acts at the end of the frame, so the object still exists and still sits in the pool
    // when the next line asks for one.
    engine::Destroy(waiting);
    SceneObject* got = pool.Spawn("Floor", nullptr);
    EXPECT_NE(got, waiting);
    world.Step();
    // The frame's end removes the queued object and must leave the one handed out in its place
    // alive.
    EXPECT_TRUE(Ref<SceneObject>(got));
}

TEST_F(SpawnPoolTest, SpawnAtAPlaceSetsTheWorldPositionAndRotation) {
    SpawnPool& pool = MakePool("Particles");
    // Moves the pool away from the origin so that world and local positions differ. If (1, 2, 3)
    // were set as a local position, the instance would end up at x = 101.
    pool.Owner().GetTransform().SetPosition({100, 0, 0});
    const glm::quat turn = engine::QuatFromEuler({0, 90, 0});
    SceneObject* fx = pool.Spawn("Gem", glm::vec3(1, 2, 3), turn);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetTransform().Parent(), &pool.Owner().GetTransform());
    EXPECT_NEAR(glm::distance(fx->GetTransform().Position(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
    EXPECT_NEAR(fx->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SpawnPoolTest, DespawnRefusesStrangersAndSecondReturns) {
    SpawnPool& pool = MakePool("Floors");
    SceneObject& stranger = SceneObject::Create("Stranger");
    EXPECT_FALSE(pool.Despawn(stranger));
    // A refused object is left as it was, still active.
    EXPECT_TRUE(stranger.ActiveSelf());
    SceneObject* floor = pool.Spawn("Floor", nullptr);
    ASSERT_TRUE(pool.Despawn(*floor));
    EXPECT_FALSE(pool.Despawn(*floor));
    // The second return is refused before any notification goes out.
    EXPECT_EQ(Probe(*floor).despawns, 1);
    EXPECT_EQ(pool.WaitingCount("Floor"), 1u);  // queued once: never handed out twice
    EXPECT_TRUE(world.Log().Contains("was not spawned from it", spdlog::level::err));
    EXPECT_TRUE(world.Log().Contains("already despawned", spdlog::level::warn));
}

TEST_F(SpawnPoolTest, UnknownTemplateNamesAreReportedOnce) {
    // The preload and the two spawns below all ask for the same missing name, and together they
    // may log one error.
    SpawnPool& pool = MakePool("Floors", {{"Nowhere", 4}});
    EXPECT_EQ(pool.Spawn("Nowhere", nullptr), nullptr);
    EXPECT_EQ(pool.Spawn("Nowhere", nullptr), nullptr);
    std::size_t reports = 0;
    for (const auto& line : world.Log().Lines())
        reports += line.text.find("no template named 'Nowhere'") != std::string::npos;
    EXPECT_EQ(reports, 1u);
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 0u);  // the folders are searched quietly
}

TEST_F(SpawnPoolTest, RegistryFollowsThePoolsLife) {
    SpawnPool& first = MakePool("Particles");
    SpawnPool& second = MakePool("Particles");
    // The pool that took the name first keeps it; the second one logs an error and doesn't replace
    // it.
    EXPECT_EQ(SpawnPools::Find("Particles"), &first);
    EXPECT_TRUE(world.Log().Contains("already exists", spdlog::level::err));
    // The second pool shares the name but doesn't hold the entry, so its end must not remove the
    // first pool's.
    engine::DestroyImmediate(&second.Owner());
    EXPECT_EQ(SpawnPools::Find("Particles"), &first);
    engine::DestroyImmediate(&first.Owner());
    EXPECT_EQ(SpawnPools::Find("Particles"), nullptr);
    // The name is free again once its holder is gone, and is taken without a second entry in the
    // list.
    SpawnPool& third = MakePool("Particles");
    EXPECT_EQ(SpawnPools::Find("Particles"), &third);
    EXPECT_EQ(SpawnPools::Names(), std::vector<std::string>{"Particles"});
}

TEST_F(SpawnPoolTest, DefaultResolverServesPoolsWithoutOneOfTheirOwn) {
    std::vector<std::string> asked;
    // The resolver is shared by all pools and captures a local by reference, so it has to be
    // removed before this test returns.
    SpawnPools::SetDefaultResolver([&asked](const std::string& name) {
        asked.push_back(name);
        return engine::Resources::Load<engine::Template>("VOXA/Prefabs/Items/" + name);
    });
    SpawnPool& pool = MakePool("GroundObjs", {{"Gem", 1}});
    // With the folders gone, the spawn below can't find the gem by searching; it has to come from
    // the resolver or from what the pool remembers.
    pool.templateFolders.clear();
    SceneObject* gem = pool.Spawn("Gem", nullptr);
    // Done ahead of the assertion, which leaves the function when it fails and would otherwise
    // leave the resolver in place with a dangling reference.
    SpawnPools::SetDefaultResolver({});
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"Gem"});  // resolved once, then remembered

    // The pool's own resolver finds nothing and its folders are empty, so a name it hasn't served
    // before yields null.
    pool.SetTemplateResolver([](const std::string&) { return nullptr; });
    EXPECT_EQ(pool.Spawn("Floor", nullptr), nullptr);
}

TEST_F(SpawnPoolTest, PoolsComeFromDataWithTheirPreloads) {
    content.Write("VOXA/Prefabs/Pools.prefab.json", R"({
        "name": "Pools", "components": [{"type": "SpawnPool", "poolName": "Grounds",
            "templateFolders": ["VOXA/Prefabs"], "preloads": [{"template": "Floor", "count": 2}]}]})");
    content.Write("VOXA/Prefabs/BadPools.prefab.json", R"({
        "name": "Pools", "components": [{"type": "SpawnPool", "poolName": "Grounds",
            "preloads": [{"template": "Floor", "count": -2}]}]})");
    auto good = engine::Resources::Load<engine::Template>("VOXA/Prefabs/Pools");
    ASSERT_TRUE(good);
    // Instantiating starts the pool, so it is registered and its preloads wait as soon as this
    // returns.
    SceneObject& pools = good->Instantiate();
    SpawnPool* pool = SpawnPools::Find("Grounds");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(&pool->Owner(), &pools);
    EXPECT_EQ(pool->WaitingCount("Floor"), 2u);

    // A negative count fails the load of the whole template, not just of that preload entry.
    EXPECT_FALSE(engine::Resources::Load<engine::Template>("VOXA/Prefabs/BadPools"));
    EXPECT_TRUE(world.Log().Contains("\"count\" must be a whole number", spdlog::level::err));
}
