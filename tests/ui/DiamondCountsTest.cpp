// Every diamond count drawn beside a diamond icon, in the started game scene: the count's
// rectangle (where best fit keeps a long number, and where a left-aligned text starts) stays
// clear of its icon, so no number of digits runs over the picture.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/VOXA_ResourcesManager.h"
#include "tests/game/GameFlowWorld.h"

namespace {

struct Span {
    float left = 0, right = 0;
};

// The object's horizontal extent in world units; its owner must exist.
Span WorldSpan(const engine::Transform& object) {
    glm::vec3 corners[4];
    engine::ui::RectOf(object.Owner())->WorldCorners(corners);
    return {corners[0].x, corners[2].x};
}

}  // namespace

TEST(DiamondCountsTest, EachCountKeepsClearOfItsIcon) {
    voxa::test::GameFlowWorld game;
    ASSERT_TRUE(game.StartGame());
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    ASSERT_NE(resources, nullptr);

    struct Case {
        const char* name;
        engine::SceneObject* screen;
        const char* icon;
        const char* count;
    };
    const Case cases[] = {
        {"menu", resources->mainUIGO.Get(), "TopBar/Diamonds/Icon", "TopBar/Diamonds/diamondNum"},
        {"level HUD", resources->levelUIGO.Get(), "LevelItems/Diamonds/Icon",
         "LevelItems/Diamonds/diamondNum"},
        {"box prize", resources->levelUIGO.Get(), "GetPrizeUI/Diamond",
         "GetPrizeUI/m_txtDiaNumByGetPrizeUI"},
        {"story end", resources->winUIGO.Get(), "endUI_Story/DiamondIcon",
         "endUI_Story/diamondNum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.screen, nullptr);
        const engine::Transform* icon = c.screen->GetTransform().Find(c.icon);
        const engine::Transform* count = c.screen->GetTransform().Find(c.count);
        ASSERT_TRUE(icon && count);
        const Span iconSpan = WorldSpan(*icon);
        const Span countSpan = WorldSpan(*count);
        // The counts stand right of their icons.
        EXPECT_GE(countSpan.left, iconSpan.right)
            << "the count starts " << iconSpan.right - countSpan.left << " units over the icon";
    }
}
