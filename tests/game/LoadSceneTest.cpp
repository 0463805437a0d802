// The start page's two buttons: pressing return moves the VOXA button.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/LoadScene.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;

TEST(LoadSceneTest, TheReturnButtonMovesTheVoxaButtonToItsPlace) {
    voxa::test::TestWorld world;
    auto& voxa = SceneObject::Create("VOXA").AddComponent<engine::ui::Button>();
    auto& back = SceneObject::Create("returnBtn").AddComponent<engine::ui::Button>();
    SceneObject& page = SceneObject::Create("LoadScene");
    page.SetActive(false);
    auto& loadScene = page.AddComponent<LoadScene>();
    loadScene.VOXA = &voxa;
    loadScene.returnBtn = &back;
    page.SetActive(true);  // created now: the listener goes on the return button
    world.Step();

    EXPECT_EQ(voxa.GetTransform().Position(), glm::vec3(0.0f));
    back.onClick.Invoke();
    EXPECT_EQ(voxa.GetTransform().Position(), LoadScene::kVoxaButtonPosition);
}
