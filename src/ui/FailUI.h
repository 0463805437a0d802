#pragma once

#include "data/UserInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ExpressAdArea.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class VOXA_GlobalManager;

// The fail screen of a Level or Infinite run: the run's score and the best score of the mode,
// with a replay and a back-to-menu button. Showing it ends the game. While it shows, the express
// advertisement fills its "AdPage" area.
class FailUI : public engine::Component {
    VOXA_COMPONENT(FailUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<FailUI>& type);

    // The best-score line; {0} is the best score.
    static constexpr const char* kHighScoreFormat = "历史最高分 {0}";

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    // The rank screen hides the close button while it is open over this screen.
    void EnableCloseBtn(bool isEnable);
    // Back to the menu.
    void OnCloseBtnClicked();

    engine::Ref<engine::ui::Text> score;
    engine::Ref<engine::ui::Text> highScoreTxt;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> replayBtn;
    engine::Ref<engine::ui::Button> shareBtn;
    engine::Ref<engine::SceneObject> infinEnd;
    engine::Ref<engine::SceneObject> classicEnd;
    engine::Ref<VOXA_GlobalManager> glbMgr;
    UserInfo userInfo;

    const AndroidInvoke::ExpressAdArea& ExpressAd() const { return expressAd; }

private:
    void ShowScores(int runScore, int bestScore);
    void RestartGame();

    AndroidInvoke::ExpressAdArea expressAd;
};
