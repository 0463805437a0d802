/*
 * Runs the data manager on the shipped assets, in a test world with settings that start out empty.
 * The fixture registers the component kinds, puts a DataSetter with known rewards into the world
 * and only then fetches the manager. The tests change values through the manager or straight in
 * Settings and read them back through the other, so both must agree on the keys. The later tests
 * load skins, backgrounds and particle effects by names built from a skin or background name.
 */
#include <gtest/gtest.h>

#include "data/DataSetter.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SettingsStore.h"
#include "game/VOXA_ResourcesManager.h"
#include "presentation/PresentationComponents.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"

using engine::Settings;
namespace Keys = SettingsKeys;

class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEffectsComponents();  // the skins' particle templates
        RegisterPresentationComponents();     // which remove themselves when they are over
        // The reward lists must be set before the manager is fetched, since the tests expect to
        // find these values in it.
        auto& setter = engine::SceneObject::Create("DataSetter").AddComponent<DataSetter>();
        setter.diamond_SignInRewards = {10, 20, 30, 40, 50, 60, 100};
        setter.diamond_RevivePrizes = {50, 100};
        manager = VOXA_DataManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    // Members are built in this order before SetUp runs and destroyed in reverse, so the world
    // goes before the settings and the assets it was using.
    voxa::test::ShippedAssets assets;
    engine::ScopedSettings settings;
    voxa::test::TestWorld world;
    // Not owned by the fixture; fetched anew for each test.
    VOXA_DataManager* manager = nullptr;
};

TEST_F(DataManagerTest, FreshInstallValues) {
    // Nothing is stored yet, so level 1 and skin 0 are defaults.
    EXPECT_EQ(manager->CurrentLevelID(), 1);
    EXPECT_EQ(manager->CurrentSkinIndex(), 0);
    EXPECT_FALSE(manager->HasInfinteHighScore());
    EXPECT_EQ(manager->Diamond_SignInRewards.size(), 7u);
    EXPECT_EQ(manager->Diamond_RevivePrizes, (std::vector<int>{50, 100}));
    manager->SetCurrentLevelID(12);
    EXPECT_EQ(Settings::GetInt(Keys::HighestLevel), 12);
    EXPECT_EQ(manager->CurrentLevelID(), 12);
}

// Reading the stored values, on a fresh install or later, leaves the store as it was.
TEST_F(DataManagerTest, GettersWriteNothing) {
    const auto readEverything = [&] {
        manager->CurrentLevelID();
        manager->CurrentSkinIndex();
        manager->GetUserInfo();
        manager->HasInfinteHighScore();
    };
    // On an empty store each getter has to fall back on a default. Saving that default while
    // reading would leave an entry behind and fail the next check.
    readEverything();
    EXPECT_TRUE(Settings::Current().All().empty());

    Settings::SetInt(Keys::CurrentSkinIndex, 7);
    Settings::SetString(Keys::UserName, "游客1234");
    Settings::SetInt(Keys::PlayerIniHighScr, 30);
    // A copy taken before the second round of reads, so that it cannot change along with the
    // store.
    const auto before = Settings::Current().All();
    readEverything();
    EXPECT_EQ(Settings::Current().All(), before);
    EXPECT_EQ(manager->CurrentSkinIndex(), 7);
    EXPECT_EQ(manager->GetUserInfo().userName, "游客1234");
}

TEST_F(DataManagerTest, HighScoreCountsOnlyARealScore) {
    // A stored 0 still means no high score: the key being present is not enough.
    Settings::SetInt(Keys::PlayerIniHighScr, 0);
    EXPECT_FALSE(manager->HasInfinteHighScore());
    Settings::SetInt(Keys::PlayerIniHighScr, 15);
    EXPECT_TRUE(manager->HasInfinteHighScore());
    EXPECT_EQ(manager->GetUserInfo().score_all, "15");
}

TEST_F(DataManagerTest, ShippedTablesAreLoadedWithTheirStoryRows) {
    const auto& tables = manager->Tables();
    const auto& stories = manager->GetStoryLevelIDs();
    EXPECT_FALSE(stories.empty());
    // The level amount covers both kinds, numbered levels and story levels, so it is larger than
    // the highest numbered level.
    EXPECT_EQ(manager->GetLevelAmount(),
              tables.NumberedLevelCount() + static_cast<int>(stories.size()));
    EXPECT_GE(tables.NumberedLevelCount(), 100);
    EXPECT_TRUE(manager->GetCurrentData(GameDataType::Level, "30"));
    EXPECT_TRUE(world.Log().Contains("Story levelID amount: "));
    EXPECT_EQ(&manager->GetStoryLevelIDs(), &stories);  // built once
}

TEST_F(DataManagerTest, ChoosingASkinLoadsItsFourResources) {
    // Starts at -1, which is no skin index, so a callback that never ran would show.
    int refreshed = -1;
    manager->refreshSkinItem = [&](int old) { refreshed = old; };
    manager->SetCurrentSkinIndex(11);
    // The callback receives the index being left, not the new one: 0 here, the default of a fresh
    // install.
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(Settings::GetInt(Keys::CurrentSkinIndex), 11);
    ASSERT_TRUE(manager->CurrentBallMat);
    EXPECT_EQ(manager->CurrentBallMat->Name(), "Minions");
    ASSERT_TRUE(manager->CurrentBallEffMat);
    EXPECT_EQ(manager->CurrentBallEffMat->Name(), "baikuai_tuowei_Minions");
    ASSERT_TRUE(manager->CurrentBallSplash);
    EXPECT_EQ(manager->CurrentBallSplash->Root().Name(), "splash_Minions");
    ASSERT_TRUE(manager->CurrentBallBloodBlock);
    // Both effects carry their particle system on the root object, where the test looks for it,
    // and must be finite: a looping one would never be over.
    for (const auto& effect : {manager->CurrentBallSplash, manager->CurrentBallBloodBlock}) {
        const auto* particles = effect->Root().GetComponent<engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << effect->Path();
        EXPECT_GT(particles->Duration(), 0.0f);
        EXPECT_FALSE(particles->looping) << "a landing effect must end by itself";
    }

    // The same index again loads all four again (from the caches) and refreshes the old item.
    manager->CurrentBallMat.reset();
    // The material was reset just above, so a shortcut for an unchanged index would leave it null.
    // The old index is now 11 as well, hence the 11 passed to the callback.
    manager->SetCurrentSkinIndex(11);
    EXPECT_EQ(refreshed, 11);
    EXPECT_TRUE(manager->CurrentBallMat);

    // An index without a skin is refused with an error, and the skin chosen before stays current.
    manager->SetCurrentSkinIndex(15);
    EXPECT_EQ(manager->CurrentSkinIndex(), 11);
    EXPECT_TRUE(world.Log().Contains("no skin at index 15", spdlog::level::err));
}

TEST_F(DataManagerTest, BackgroundFolderGivesColumnAndDebrisMaterials) {
    // SetBgFiles names the background and SetBgRelatedMat then takes its materials, so the calls
    // go in this order. The number ending the name picks the pair: gamepage_background2 gives
    // column_bg2 and ground_bg2.
    manager->SetBgFiles("gamepage_background2");
    manager->SetBgRelatedMat();
    ASSERT_TRUE(manager->CurrentColumnMat);
    ASSERT_TRUE(manager->CurrentDebrisMat);
    EXPECT_EQ(manager->CurrentColumnMat->Name(), "column_bg2");
    EXPECT_EQ(manager->CurrentDebrisMat->Name(), "ground_bg2");
    manager->SetBgFiles("no_such_background");
    manager->SetBgRelatedMat();
    // An unknown background keeps the materials of the one before instead of clearing them.
    EXPECT_EQ(manager->CurrentColumnMat->Name(), "column_bg2");  // unchanged

    // Every level takes them again: another background, the same one after a material was
    // replaced from outside, and the first one again.
    manager->SetBgFiles("gamepage_background3");
    manager->SetBgRelatedMat();
    EXPECT_EQ(manager->CurrentColumnMat->Name(), "column_bg3");
    EXPECT_EQ(manager->CurrentDebrisMat->Name(), "ground_bg3");
    // The background stays the same here, so skipping the work for an unchanged name would leave
    // this material null.
    manager->CurrentDebrisMat.reset();
    manager->SetBgRelatedMat();
    ASSERT_TRUE(manager->CurrentDebrisMat);
    EXPECT_EQ(manager->CurrentDebrisMat->Name(), "ground_bg3");
    manager->SetBgFiles("gamepage_background2");
    manager->SetBgRelatedMat();
    EXPECT_EQ(manager->CurrentColumnMat->Name(), "column_bg2");
    EXPECT_EQ(manager->CurrentDebrisMat->Name(), "ground_bg2");
}

TEST_F(DataManagerTest, EverySkinHasBothOfItsParticleEffects) {
    // Each skin name must have a "splash_" and a "bloodBlock_" effect, so adding a skin without
    // both fails here.
    for (const std::string& skin : VOXA_SkinData::skinName)
        for (const std::string& name : {"splash_" + skin, "bloodBlock_" + skin}) {
            const auto effect = VOXA_ResourcesManager::CreateParticleSystem(name);
            ASSERT_TRUE(effect) << name;
            const auto* particles = effect->Root().GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr) << name;
            EXPECT_TRUE(particles->material) << name << " has no material";
        }
    // Catches effects that were created but logged an error on the way.
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}
