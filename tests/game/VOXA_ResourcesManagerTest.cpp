// The user interface built at start-up and the screens a level start leaves showing.
#include <gtest/gtest.h>

#include "data/VOXA_DataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Template.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "tests/game/GameFlowWorld.h"

using engine::SceneObject;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;

namespace {

std::vector<std::string> ShowingScreens(const SceneObject& root) {
    std::vector<std::string> names;
    for (const engine::Transform* screen : root.GetTransform().Children())
        if (screen->Owner().ActiveSelf()) names.push_back(screen->Owner().Name());
    return names;
}

std::string ParentName(const SceneObject& o) {
    const engine::Transform* parent = o.GetTransform().Parent();
    return parent ? parent->Owner().Name() : "";
}

}  // namespace

class VOXA_ResourcesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.StartGame());
        resources = VOXA_ResourcesManager::Instance();
        ASSERT_NE(resources, nullptr);
        ASSERT_TRUE(resources->UIGO);
    }
    voxa::test::GameFlowWorld game;
    VOXA_ResourcesManager* resources = nullptr;
};

TEST_F(VOXA_ResourcesManagerTest, StartUpBuildsOneUserInterfaceAndFindsEveryScreenByName) {
    const SceneObject& root = *resources->UIGO;
    struct Expected {
        const engine::Ref<SceneObject>& ref;
        const char* name;
        const char* parent;
    };
    const Expected expected[] = {
        {resources->mainUIGO, "MainUI", "UI"},
        {resources->levelUIGO, "LevelUI", "UI"},
        {resources->levelItemsGO, "LevelItems", "LevelUI"},
        {resources->scorePointGO, "ScorePoint", "contain"},
        {resources->failUIGO, "FailUI", "UI"},
        {resources->winUIGO, "WinUI", "UI"},
        {resources->pauseUIGO, "PauseUI", "UI"},
        {resources->skinTipsGO, "TipsMask", "SkinUI"},
        {resources->skinUIGO, "SkinUI", "UI"},
        {resources->rankUIGO, "RankUI", "UI"},
    };
    for (const Expected& e : expected) {
        ASSERT_TRUE(e.ref) << e.name;
        EXPECT_EQ(e.ref->Name(), e.name);
        EXPECT_EQ(ParentName(*e.ref), e.parent) << e.name;
        EXPECT_EQ(&e.ref->GetTransform().Root(), &root.GetTransform()) << e.name;
    }
    // "contain", the eleventh, holds the score point under the level items.
    const SceneObject& contain = resources->scorePointGO->GetTransform().Parent()->Owner();
    EXPECT_EQ(ParentName(contain), "LevelItems");
    // The menu shows, and on its first frame it puts the day's sign-in (due on a fresh store)
    // over itself.
    EXPECT_EQ(ShowingScreens(root), (std::vector<std::string>{"MainUI", "SignInUI"}));

    resources->InitializeUI();  // a second call makes no second user interface
    int roots = 0;
    SceneObject::FindActiveAnywhere([&roots](const SceneObject& o) {
        roots += o.Name() == "UI" ? 1 : 0;
        return false;
    });
    EXPECT_EQ(roots, 1);
}

TEST_F(VOXA_ResourcesManagerTest, ALevelStartLeavesOnlyTheLevelHudShowing) {
    resources->failUIGO->SetActive(true);
    resources->levelItemsGO->SetActive(false);
    VOXA_DataManager::Instance()->SetCurrentLevelID(12);
    VOXA_GameController::Instance()->CurrentGameMode = GameMode::Level;
    resources->ReloadLevel();
    EXPECT_EQ(ShowingScreens(*resources->UIGO), std::vector<std::string>{"LevelUI"});
    EXPECT_TRUE(resources->levelItemsGO->ActiveInHierarchy());
    EXPECT_TRUE(resources->scorePointGO->ActiveInHierarchy());
    EXPECT_EQ(VOXA_DataManager::Instance()->CurrentLevelID(), 12);
    ASSERT_NE(SceneObject::Find("Platform"), nullptr);
    EXPECT_NE(SceneObject::Find("Floor 1"), nullptr);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

// A level row that cannot be built leaves no half tower and no HUD over nothing: the game goes
// back to the menu, with the builder's one error in the log.
TEST_F(VOXA_ResourcesManagerTest, ALevelThatCannotBeBuiltGoesBackToTheMenu) {
    VOXA_DataManager::Instance()->SetCurrentLevelID(100000);
    VOXA_GameController* controller = VOXA_GameController::Instance();
    controller->CurrentGameMode = GameMode::Level;
    controller->OnRestartGame();
    EXPECT_EQ(controller->CurGameState(), GameState::Normal);
    // The screens stay as they were: the menu, with the day's sign-in it popped up at its start.
    EXPECT_EQ(ShowingScreens(*resources->UIGO), (std::vector<std::string>{"MainUI", "SignInUI"}));
    EXPECT_EQ(SceneObject::Find("Platform"), nullptr);
    EXPECT_EQ(VOXA_GlobalManager::Instance()->playerGO.Get(), nullptr);
    EXPECT_GE(game.UnexpectedErrors(), 1);
}

TEST_F(VOXA_ResourcesManagerTest, OnlyTheLevelCameraExists) {
    EXPECT_TRUE(VOXA_ResourcesManager::CreateCamera(GameMode::Level));
    for (GameMode mode : {GameMode::Infinite, GameMode::Story}) {
        game.World().Log().Clear();
        EXPECT_FALSE(VOXA_ResourcesManager::CreateCamera(mode));
        EXPECT_TRUE(
            game.World().Log().Contains("Can't find existed GamePlayMode. Won't create camera!"));
    }
}

TEST_F(VOXA_ResourcesManagerTest, EachOperationLoadsFromItsOwnFolderWithoutCloning) {
    const auto splash = VOXA_ResourcesManager::CreateParticleSystem("splash_Normal");
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->Path(), "VOXA/Particales/splash_Normal");
    EXPECT_EQ(VOXA_ResourcesManager::CreateParticleSystem("splash_Normal"), splash);
    EXPECT_EQ(SceneObject::Find("splash_Normal"), nullptr);  // nothing is put in the scene
    EXPECT_TRUE(VOXA_ResourcesManager::CreateUI("UI"));
    EXPECT_TRUE(VOXA_ResourcesManager::CreateSceneObject("CameraPrefabs/Camera"));
    EXPECT_TRUE(VOXA_ResourcesManager::GetMaterial("PlayerBall/Normal"));
    EXPECT_TRUE(VOXA_ResourcesManager::GetBallEffMat("Normal"));
    EXPECT_FALSE(VOXA_ResourcesManager::CreateSceneObject_Stack("Nothing"));
    EXPECT_FALSE(VOXA_ResourcesManager::GetAudioClip("Nothing"));
}
