/*
 * Turns each button press into a call on PavorGame and puts a line about it in the status text and
 * the log. Most calls are fire and forget, so their line says only what was asked for. The
 * rewarded video and the exit dialogue answer later, through callbacks that hold a Ref to the
 * component and do nothing once it has gone. Apart from the buttons, the update polls the SDK and
 * rewrites the ready line when its values change.
 */
#include "devtools/SdkGallery.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "platform/PavorGame.h"

VOXA_DEFINE_COMPONENT(SdkGallery)

using AndroidInvoke::PavorGame;

void SdkGallery::Describe(engine::TypeBuilder<SdkGallery>& type) {
    type.Field("statusText", &SdkGallery::statusText)
        .Field("readyText", &SdkGallery::readyText)
        .Field("openVideoOnStart", &SdkGallery::openVideoOnStart)
        .Method("OpenVideo", &SdkGallery::OpenVideo)
        .Method("OpenInterstitial", &SdkGallery::OpenInterstitial)
        .Method("OpenNativeInterstitial", &SdkGallery::OpenNativeInterstitial)
        .Method("OpenSplash", &SdkGallery::OpenSplash)
        .Method("OpenBanner", &SdkGallery::OpenBanner)
        .Method("CloseBanner", &SdkGallery::CloseBanner)
        .Method("OpenNativeBanner", &SdkGallery::OpenNativeBanner)
        .Method("OpenExpress", &SdkGallery::OpenExpress)
        .Method("CloseExpress", &SdkGallery::CloseExpress)
        .Method("ShowToast", &SdkGallery::ShowToast)
        .Method("Shock", &SdkGallery::Shock)
        .Method("Exit", &SdkGallery::Exit)
        .Method("ShowPrivacyPolicy", &SdkGallery::ShowPrivacyPolicy)
        .Method("ShowUserAgreement", &SdkGallery::ShowUserAgreement)
        .Method("JumpLeisureSubject", &SdkGallery::JumpLeisureSubject);
}

// Filling the ready line here spares it from waiting a whole refresh period for its first text.
void SdkGallery::OnStart() {
    RefreshReadyLine();
    if (openVideoOnStart) OpenVideo();
}

void SdkGallery::OnUpdate() {
    // Real seconds: the line stays current while a paused game waits on the SDK.
    sinceRefreshSec_ += static_cast<float>(GetEngine()->GetTime().unscaledDeltaTime);
    if (sinceRefreshSec_ < kReadyRefreshSec) return;
    // Starting again from zero drops the excess, so one long frame causes one refresh, not
    // several: a sum of 3.4 s refreshes once and the next is a full second away.
    sinceRefreshSec_ = 0.0f;
    RefreshReadyLine();
}

namespace {

// Tells three cases of the channel apart: no value gives "(无)", an empty name gives "(空)", and
// other names are shown as they are.
std::string FormatReadyLine(bool ready, const std::optional<std::string>& platform) {
    return fmt::format("视频就绪: {}    渠道: {}", ready ? "是" : "否",
                       platform ? (platform->empty() ? "(空)" : *platform) : "(无)");
}

}  // namespace

// Asks the SDK afresh and needs no instance, so it can be ahead of the text on screen until the
// next refresh.
std::string SdkGallery::ReadyLine() {
    return FormatReadyLine(PavorGame::IsAdReady(), PavorGame::GetPlatformName());
}

void SdkGallery::RefreshReadyLine() {
    engine::ui::Text* text = readyText.Get();
    // Leaving before the shown values are recorded means that a text assigned later still gets its
    // first line.
    if (!text) return;
    const bool ready = PavorGame::IsAdReady();
    std::optional<std::string> platform = PavorGame::GetPlatformName();
    // An empty shownReady_ equals neither true nor false, so the first pass with a text gets past
    // this test.
    if (shownReady_ == ready && shownPlatform_ == platform) return;
    text->SetText(FormatReadyLine(ready, platform));
    shownReady_ = ready;
    shownPlatform_ = std::move(platform);
}

// The log line comes first because the string is moved into the text afterwards; without a text
// the status is still logged.
void SdkGallery::SetStatus(std::string status) {
    spdlog::info("SdkGallery: {}", status);
    if (engine::ui::Text* text = statusText.Get()) text->SetText(std::move(status));
}

void SdkGallery::OpenVideo() {
    // Set before the request, so that an answer given during the call itself is not overwritten by
    // the waiting line.
    SetStatus("激励视频: 等待回答…");
    engine::Ref<SdkGallery> self(this);
    PavorGame::OpenAd([self](const std::string& answer) {
        // The answer may come after the scene has gone.
        if (!self) return;
        spdlog::info("SdkGallery: the rewarded video answered '{}'", answer);
        // Only the exact word "success" counts as a reward; other answers, an empty one included,
        // give the refusal and the toast.
        if (answer == "success") {
            self->SetStatus(kRewarded);
        } else {
            self->SetStatus(kNotRewarded);
            PavorGame::ShowToast(kNoVideoToast);
        }
    });
}

void SdkGallery::OpenInterstitial() {
    PavorGame::OpenAdInters();
    SetStatus("插屏广告");
}

void SdkGallery::OpenNativeInterstitial() {
    PavorGame::OpenAdNativeInters();
    SetStatus("原生插屏广告");
}

void SdkGallery::OpenSplash() {
    PavorGame::OpenAdSplash();
    SetStatus("开屏广告");
}

void SdkGallery::OpenBanner() {
    PavorGame::OpenAdBanner();
    SetStatus("横幅广告: 开");
}

void SdkGallery::CloseBanner() {
    PavorGame::CloseAdBanner();
    SetStatus("横幅广告: 关");
}

void SdkGallery::OpenNativeBanner() {
    // The status below repeats this number by hand, so the two must change together.
    PavorGame::OpenAdNativeBanner(100);
    SetStatus("原生横幅广告: 高 100‰");
}

void SdkGallery::OpenExpress() {
    // The order is top, left, width, height, in thousandths as the status says: 50 from the left
    // plus 900 wide leaves 50 free on the right.
    PavorGame::OpenAdExpress(100, 50, 900, 300);
    SetStatus("原生广告: 上 100‰ 左 50‰ 宽 900‰ 高 300‰");
}

void SdkGallery::CloseExpress() {
    PavorGame::ClostExpressAd();
    SetStatus("原生广告: 关");
}

void SdkGallery::ShowToast() {
    PavorGame::ShowToast(kDiamondToast);
    SetStatus(fmt::format("提示: {}", kDiamondToast));
}

void SdkGallery::Shock() {
    PavorGame::Shock(200, 2);
    SetStatus("震动: 200 毫秒, 强度 2");
}

void SdkGallery::Exit() {
    // As with the video, the waiting line must precede the call, or it could hide an answer given
    // at once.
    SetStatus("退出: 等待确认…");
    engine::Ref<SdkGallery> self(this);
    // Confirmed, the gallery quits as the game does; refused, the SDK's failure is a toast.
    PavorGame::DoExit(
        [self](int, const std::string&) {
            if (!self) return;
            self->SetStatus("退出: 已确认");
            if (engine::Engine* engine = self->GetEngine()) engine->RequestQuit();
        },
        [self](int, const std::string&, int code) {
            if (!self) return;
            self->SetStatus(fmt::format("退出失败 ({})", code));
            PavorGame::ShowToast(kExitFailedToast);
        });
}

void SdkGallery::ShowPrivacyPolicy() {
    PavorGame::ShowPrivacyPolicy();
    SetStatus("隐私政策");
}

void SdkGallery::ShowUserAgreement() {
    PavorGame::ShowUserAgreement();
    SetStatus("用户协议");
}

void SdkGallery::JumpLeisureSubject() {
    PavorGame::JumpLeisureSubject();
    SetStatus("更多游戏");
}
