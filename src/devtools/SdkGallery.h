#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

// The developer scene of the phone's SDK: one button per call the game makes, so that a person
// can see on the desktop what each one does (advertisements, toasts, the exit dialogue, pages).
// The rewarded video's answer and the other calls' outcome go to the status text; the ready
// line says whether a video is ready and which channel the SDK names, refreshed every second.
class SdkGallery : public engine::Component {
    VOXA_COMPONENT(SdkGallery, engine::Component)

public:
    static constexpr const char* kRewarded = "奖励到账";
    static constexpr const char* kNotRewarded = "未看完，没有奖励";
    static constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";
    static constexpr const char* kDiamondToast = "钻石不足";
    static constexpr const char* kExitFailedToast = "退出失败";
    static constexpr float kReadyRefreshSec = 1.0f;

    static void Describe(engine::TypeBuilder<SdkGallery>& type);

    void OnStart() override;
    void OnUpdate() override;

    // The buttons.
    void OpenVideo();
    void OpenInterstitial();
    void OpenNativeInterstitial();
    void OpenSplash();
    void OpenBanner();
    void CloseBanner();
    void OpenNativeBanner();
    void OpenExpress();
    void CloseExpress();
    void ShowToast();
    void Shock();
    void Exit();
    void ShowPrivacyPolicy();
    void ShowUserAgreement();
    void JumpLeisureSubject();

    // What the ready line shows now.
    static std::string ReadyLine();

    engine::Ref<engine::ui::Text> statusText;
    engine::Ref<engine::ui::Text> readyText;
    // Starts the rewarded video as the scene starts, so that a screenshot shows it.
    bool openVideoOnStart = false;

private:
    void SetStatus(std::string status);
    void RefreshReadyLine();

    float sinceRefreshSec_ = 0.0f;
    // What the ready line last showed, so that it is formatted again only when that changes.
    std::optional<bool> shownReady_;
    std::optional<std::string> shownPlatform_;
};
