#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui
class VOXA_GlobalManager;

// The panel over the skin screen that tells how a skin is won and, for a locked skin while a
// rewarded video is ready, lends it for an hour in return for watching the video.
class SkinTipsUI : public engine::Component {
    VOXA_COMPONENT(SkinTipsUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<SkinTipsUI>& type);

    static constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";

    void OnStart() override;

    engine::Ref<engine::ui::Text> descText;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::RawImage> hasGet;  // badge of an owned skin
    engine::Ref<engine::ui::RawImage> icon;
    engine::Ref<VOXA_GlobalManager> glbMgr;
    bool hasGetSkin = false;
    int curIndex = 0;
    int curItemType = 0;
    engine::Ref<engine::ui::Button> limitSkinBtn;  // lend the skin for a video

    // Shows skin `idx` of the catalogue as its slot on the skin screen stands now.
    void Init(int idx);
    // Asks for a rewarded video; a completed one lends the skin shown when it was asked for.
    void OnLimitSkinBtnClicked();
    // The reward of a completed video: the skin is lent for an hour and put on the ball.
    void UnlockSkin();
    void Close();

private:
    int videoSkinIndex = -1;  // the skin a completed video lends
};
