// The shipped effect templates: each loads through the engine, its particle systems draw with a
// material, emit within their cycle, and either loop or end as their moment needs; the cut
// scenes' masks cover and uncover the screen in the time the cut scenes give them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "level/LevelPools.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {
namespace {

using engine::ParticleSystem;

void CollectSystems(const engine::Transform& t, std::vector<ParticleSystem*>& out) {
    for (ParticleSystem* p : t.Owner().GetComponents<ParticleSystem>())
        out.push_back(p);
    for (const engine::Transform* child : t.Children())
        CollectSystems(*child, out);
}

std::size_t LiveParticles(const std::vector<ParticleSystem*>& systems) {
    std::size_t n = 0;
    for (const ParticleSystem* p : systems)
        n += p->ParticleCount();
    return n;
}

class EffectsContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::RegisterEffectsComponents();
        engine::RegisterPoolComponents();
    }

    // An instance of the shipped template at `path`, with its particle systems.
    std::vector<ParticleSystem*> Spawn(const std::string& path) {
        auto source = engine::Resources::Load<engine::Template>(path);
        EXPECT_NE(source, nullptr) << path;
        if (!source) return {};
        std::vector<ParticleSystem*> systems;
        CollectSystems(source->Instantiate().GetTransform(), systems);
        EXPECT_FALSE(systems.empty()) << path << " has no particle system";
        for (ParticleSystem* p : systems)
            EXPECT_NE(p->material, nullptr) << path << ": a particle system without material";
        return systems;
    }

    TestWorld world;
    ShippedAssets assets;
};

// Effects that stand until they are taken back: they keep emitting cycle after cycle.
TEST_F(EffectsContent, StandingEffectsEmitInEveryCycleAndLoop) {
    for (const char* path :
         {"VOXA/Prefabs/Background_Fireworks", "VOXA/Prefabs/PlayerBall_celebrate",
          "VOXA/Particales/gamepage_background1", "VOXA/Particales/gamepage_background2",
          "VOXA/Particales/gamepage_background3"}) {
        SCOPED_TRACE(path);
        const std::vector<ParticleSystem*> systems = Spawn(path);
        float longest = 0.0f;
        for (ParticleSystem* p : systems) {
            EXPECT_TRUE(p->looping);
            longest = std::max(longest, p->Duration());
        }
        // Every system shows particles within its first cycle.
        std::vector<bool> emitted(systems.size(), false);
        const int frames = static_cast<int>(longest / TestWorld::kFrameSec) + 2;
        for (int f = 0; f < frames; ++f) {
            world.Step();
            for (std::size_t i = 0; i < systems.size(); ++i)
                if (systems[i]->ParticleCount() > 0) emitted[i] = true;
        }
        for (std::size_t i = 0; i < systems.size(); ++i)
            EXPECT_TRUE(emitted[i]) << "system " << systems[i]->Owner().Name() << " never emits";
        // Three cycles later every system is still at it.
        world.RunFor(3.0 * longest);
        for (ParticleSystem* p : systems)
            EXPECT_TRUE(p->IsEmitting()) << p->Owner().Name();
        EXPECT_GT(LiveParticles(systems), 0u);
        for (ParticleSystem* p : systems)
            EXPECT_LE(p->ParticleCount(), static_cast<std::size_t>(p->maxParticles));
    }
}

// The fireworks fill the sky: at a moment in mid-show several shells are alight at once.
TEST_F(EffectsContent, TheFireworksShowSeveralShellsAtOnce) {
    const std::vector<ParticleSystem*> systems = Spawn("VOXA/Prefabs/Background_Fireworks");
    world.RunFor(2.5);
    int alight = 0;
    for (ParticleSystem* p : systems)
        if (p->ParticleCount() > 10) ++alight;
    EXPECT_GE(alight, 3);
}

TEST_F(EffectsContent, TheConfettiOfTheCelebrationFliesUpThenFalls) {
    auto source = engine::Resources::Load<engine::Template>("VOXA/Prefabs/PlayerBall_celebrate");
    ASSERT_NE(source, nullptr);
    engine::SceneObject& effect = source->Instantiate();
    effect.GetTransform().SetPosition({5, 100, 0});
    engine::Transform* confetti = effect.GetTransform().FindChild("Confetti_pink");
    ASSERT_NE(confetti, nullptr);
    ParticleSystem* p = confetti->Owner().GetComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    world.Step(3);
    ASSERT_GT(p->ParticleCount(), 0u);
    // World-space confetti is born at the ball and starts upwards.
    for (const engine::Particle& particle : p->Particles()) {
        EXPECT_NEAR(particle.position.y, 100.0f, 2.0f);
        EXPECT_GT(particle.velocity.y, 5.0f);
    }
    world.RunFor(1.0);
    float lowest = 1e9f;
    for (const engine::Particle& particle : p->Particles())
        lowest = std::min(lowest, particle.velocity.y);
    EXPECT_LT(lowest, 0.0f) << "gravity brings the confetti down again";
}

// The cut scene spawns the black mask under the UI particle camera, shows it 0.4 s, takes it
// back and spawns the white one, which it takes back 0.4 s later; both come by name from the
// pool "Particles", again and again, as the story's fireworks and celebration do.
TEST_F(EffectsContent, TheTransitionMasksCoverAndUncoverInTheirTime) {
    engine::SceneObject& o = engine::SceneObject::Create("Particles");
    o.SetActive(false);
    o.AddComponent<engine::SpawnPool>().poolName = "Particles";
    o.SetActive(true);
    engine::Transform& camera = engine::SceneObject::Create("ParticleCamera").GetTransform();
    world.Step();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::SceneObject* black =
            LevelPools::Spawn(LevelPools::kParticles, "uiTransitionMask_toBlack", camera);
        ASSERT_NE(black, nullptr);
        black->GetTransform().SetPosition({0, 0, 30});
        ParticleSystem* cover = black->GetComponent<ParticleSystem>();
        ASSERT_NE(cover, nullptr);
        EXPECT_FALSE(cover->looping);
        world.Step();
        ASSERT_EQ(cover->ParticleCount(), 1u);
        EXPECT_LT(cover->Particles()[0].color.w, 0.2f) << "the black mask starts clear";
        world.RunFor(0.4);
        ASSERT_EQ(cover->ParticleCount(), 1u) << "the black mask stands until it is taken back";
        EXPECT_GT(cover->Particles()[0].color.w, 0.97f);
        EXPECT_EQ(cover->material->GetColor("_TintColor"), glm::vec4(0, 0, 0, 1));
        EXPECT_GE(cover->Particles()[0].size, 300.0f);
        EXPECT_TRUE(LevelPools::Despawn(LevelPools::kParticles, *black));

        engine::SceneObject* white =
            LevelPools::Spawn(LevelPools::kParticles, "uiTransitionMask_toWhite", camera);
        ASSERT_NE(white, nullptr);
        ParticleSystem* flash = white->GetComponent<ParticleSystem>();
        ASSERT_NE(flash, nullptr);
        world.Step();
        ASSERT_EQ(flash->ParticleCount(), 1u);
        EXPECT_GT(flash->Particles()[0].color.w, 0.9f) << "the white mask starts opaque";
        EXPECT_EQ(flash->material->GetColor("_TintColor"), glm::vec4(1, 1, 1, 1));
        world.RunFor(0.2);
        ASSERT_EQ(flash->ParticleCount(), 1u);
        EXPECT_LT(flash->Particles()[0].color.w, 0.65f);
        world.RunFor(0.22);
        EXPECT_FALSE(flash->IsAlive()) << "the white mask is gone when it is taken back";
        EXPECT_TRUE(LevelPools::Despawn(LevelPools::kParticles, *white));
    }
    for (const char* name : {"Background_Fireworks", "PlayerBall_celebrate"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* effect = LevelPools::Spawn(LevelPools::kParticles, name, camera);
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->GetComponentInChildren<ParticleSystem>(), nullptr);
        EXPECT_TRUE(LevelPools::Despawn(LevelPools::kParticles, *effect));
    }
}

}  // namespace
}  // namespace voxa::test
