#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ExpressAdArea.h"

namespace engine::ui {
class Button;
}

class MainUI;

// The page a mode button opens while a rewarded video is ready: start the run at once, or watch
// the video first and start it with an invincible sprint. The mode is already chosen; closing
// the page leaves the menu, still shown beneath it, in charge. While it is open the express
// advertisement fills its "AdPage".
class VideoStartUI : public engine::Component {
    VOXA_COMPONENT(VideoStartUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<VideoStartUI>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnQuit() override;

    engine::Ref<engine::ui::Button> sureBtn;           // watch the video
    engine::Ref<engine::ui::Button> closeBtn;          // back to the menu
    engine::Ref<engine::ui::Button> startDirectlyBtn;  // start without a video
    engine::Ref<MainUI> mainUI;                        // found beside it when not set
    AndroidInvoke::ExpressAdArea adArea;               // percentWidth, percentHeight, ...

    static constexpr float kStartDelaySec = 0.2f;
    static constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";

    void StartDirectly();
    void WatchVideo();
    void CloseCurrentPage();
    // The video button's pulse: up to 1.3 and back, over and over.
    void PlayTweenToBig();
    void PlayTweenToSmall();

private:
    // Run by name after a completed video.
    void StartGame();
    // The run in the chosen mode; the menu and this page hide.
    void BeginRun(bool sprint);
    MainUI* Menu();

    bool quitting_ = false;
};
