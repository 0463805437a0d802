#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ExpressAdArea.h"

namespace engine {
class SceneObject;
class Texture;
}  // namespace engine
namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

class LevelUI;
class VOXA_GlobalManager;
class VOXA_ResourcesManager;

// The win screen: a won level's picture, or the story's result, won or lost. After a won level
// it also carries the offer of a free skin for a video, which the next-level sequence opens and
// waits for. While it shows, the express advertisement fills its "AdPage" area.
class WinUI : public engine::Component {
    VOXA_COMPONENT(WinUI, engine::Component)

public:
    using TexturePtr = std::shared_ptr<const engine::Texture>;

    static void Describe(engine::TypeBuilder<WinUI>& type);

    // The skin the offer gives.
    static constexpr const char* kFreeSkin = "Minions";
    static constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";
    static constexpr float kRewardDelaySec = 0.1f;

    void OnEnable() override;
    void OnDisable() override;
    // Loads the screen's pictures and makes its sound's buffers, when a level starts: the frame
    // that reaches the finish then opens the screen without reading or decoding them.
    void PrepareForShowing();

    // Shows or hides the rating offer.
    void EnableCommentTip(bool isEnable);
    // Declines the offer.
    void DenyRating();
    // Asks for the video; the offer closes at once, the skin comes when the video is watched.
    void AcceptRating();
    // Back to the menu.
    void OnCloseBtnClicked();
    // The same run again.
    void OnRestartButton();

    engine::Ref<engine::SceneObject> endUI_Story;
    engine::Ref<engine::ui::Text> diamondNum;
    engine::Ref<engine::ui::RawImage> statusImage;
    engine::Ref<engine::ui::Button> shareButton;
    engine::Ref<engine::SceneObject> commentTip;
    engine::Ref<engine::ui::Button> denyButton;
    engine::Ref<engine::ui::Button> acceptButton;
    engine::Ref<LevelUI> levelUIScript;
    engine::Ref<engine::ui::RawImage> winImage;
    int spriteAmount = 5;
    engine::Ref<VOXA_GlobalManager> glbMgr;
    engine::Ref<VOXA_ResourcesManager> resourcesManager;
    std::vector<TexturePtr> winSprites;
    std::vector<TexturePtr> endImages_Story;
    bool isSpritesLoaded = false;
    // Set when the rating offer has been answered; the next level waits for it.
    bool IsCommentTipClosed = false;
    // The title over the story result: won or lost, in words.
    engine::Ref<engine::ui::Text> storyTitle;

    static constexpr const char* kStoryWonTitle = "故事完成";
    static constexpr const char* kStoryLostTitle = "故事失败";

    // The express advertisement's numbers, measured at each showing.
    const AndroidInvoke::ExpressAdArea& ExpressAd() const { return expressAd; }

private:
    void LoadSprites();
    void DisplayUI_Level();
    void DisplayUI_Story();
    // The reward of a watched video, run by name a moment after the answer.
    void GetFreeSkin();
    // Level HUD, found through the resources manager's screen when the layout has none.
    LevelUI* FindLevelUI();

    AndroidInvoke::ExpressAdArea expressAd;
};
