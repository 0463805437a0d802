/*
 * Draws the desktop SDK's state as panels on a canvas of its own. Create makes the root and hands
 * over the host, Build makes the panels once, and OnUpdate then copies the host's view each frame
 * and shows, hides, sizes and labels them. Presses go the other way: a button only calls the host,
 * and the panel changes when the next update reads the new state. The panels thus hold no state of
 * their own that could disagree with the host.
 */
#include "platform/DesktopSdkScreen.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopSdkHost.h"

namespace AndroidInvoke {

VOXA_DEFINE_COMPONENT(DesktopSdkScreen)
namespace {

using engine::SceneObject;
using engine::ui::RectOf;
using glm::vec2;
using glm::vec4;

// Used, with a width of 1080, only when OnUpdate finds no canvas to ask for its size.
constexpr float kCanvasHeight = 2248.0f;

// The meaning of size depends on the anchors: with equal ones it is the size itself, with
// stretched ones it is added to the span between them, so {0, 150} on anchors {0, 0} and {1, 0} is
// a full-width strip 150 high.
SceneObject& Rect(const char* name, engine::Transform& parent, vec2 anchorMin, vec2 anchorMax,
                  vec2 pivot, vec2 position, vec2 size) {
    SceneObject& object = engine::ui::CreateUiObject(name, &parent);
    auto* rect = RectOf(object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// The margin counts on both sides, hence the factor of -2: {60, 160} gives a size delta of {-120,
// -320}, leaving 60 units free left and right and 160 above and below.
SceneObject& Fill(const char* name, engine::Transform& parent, vec2 margin = {0, 0}) {
    return Rect(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, -2.0f * margin);
}

engine::ui::Text& Label(SceneObject& parent, int fontSize, vec4 color, vec2 margin = {20, 20}) {
    SceneObject& object = Fill("Text", parent.GetTransform(), margin);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = engine::ui::TextAlignment::MiddleCenter;
    // The text lies over its parent, so it must not catch presses meant for a button underneath.
    text.raycastTarget = false;
    return text;
}

void Paint(SceneObject& object, vec4 color) {
    object.AddComponent<engine::ui::Image>().color = color;
}

// One anchor serves as both minimum and maximum, so the button keeps its fixed size, and position
// places its centre relative to that anchor.
template <class F>
void AddButton(const char* name, SceneObject& parent, vec2 anchor, vec2 position, vec2 size,
               const char* label, F onClick) {
    SceneObject& object =
        Rect(name, parent.GetTransform(), anchor, anchor, {0.5f, 0.5f}, position, size);
    Paint(object, {0.84f, 0.89f, 0.97f, 1.0f});
    Label(object, 56, {0.1f, 0.1f, 0.1f, 1.0f}, {4, 4}).text = label;
    object.AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
}

// None yields an empty title, which is not displayed because the panel is hidden then. The switch
// has no default, so a compiler can warn when a new page lacks its title.
const char* PageTitle(DesktopPage page) {
    switch (page) {
        case DesktopPage::PrivacyPolicy:
            return "隐私政策\n\n(桌面版 SDK 的示例页面)";
        case DesktopPage::UserAgreement:
            return "用户协议\n\n(桌面版 SDK 的示例页面)";
        case DesktopPage::FurtherGames:
            return "更多游戏\n\n(桌面版 SDK 的示例页面)";
        case DesktopPage::None:
            break;
    }
    return "";
}

const char* FullScreenTitle(DesktopFullScreenAd ad) {
    switch (ad) {
        case DesktopFullScreenAd::Interstitial:
            return "插屏广告";
        case DesktopFullScreenAd::NativeInterstitial:
            return "原生插屏广告";
        case DesktopFullScreenAd::Splash:
            return "开屏广告";
        case DesktopFullScreenAd::None:
            break;
    }
    return "";
}

}  // namespace

DesktopSdkScreen& DesktopSdkScreen::Create(std::shared_ptr<DesktopSdkHost> host) {
    SceneObject& root = engine::ui::CreateUiObject("DesktopSdk", nullptr);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // The host's windows lie over the game's surface: no effect of the game may cover them.
    canvas.topmost = true;
    engine::KeepAcrossLoads(root);
    auto& screen = root.AddComponent<DesktopSdkScreen>();
    // Has to precede Build, which copies host_ into the button handlers and ends with an OnUpdate
    // that does nothing without a host.
    screen.host_ = std::move(host);
    screen.Build();
    return screen;
}

// Panels are created from back to front, so the exit dialogue comes after the page it may cover
// and the toast comes last. Changing the order changes what hides what.
void DesktopSdkScreen::Build() {
    engine::Transform& root = Owner().GetTransform();
    const vec4 white{1, 1, 1, 1};
    const auto panel = [&](Panel& p, SceneObject& object, vec4 color, int fontSize,
                           vec4 textColor) {
        Paint(object, color);
        p.object = &object;
        p.text = &Label(object, fontSize, textColor);
    };

    panel(banner_, Rect("Banner", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}),
          {0.2f, 0.25f, 0.35f, 0.95f}, 48, white);
    // Anchor and pivot are both the top left corner, matching the top and left distances by which
    // the host places this advertisement.
    panel(express_, Rect("Express", root, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}),
          {0.3f, 0.45f, 0.3f, 0.95f}, 56, white);
    panel(fullScreen_, Fill("FullScreen", root), {0.1f, 0.12f, 0.2f, 1.0f}, 96, white);
    panel(video_, Fill("RewardVideo", root), {0, 0, 0, 1}, 96, white);
    // The centre sits 130 units in from the top right corner, so a button 200 wide ends 30 units
    // short of the right edge. Handlers capture the shared pointer rather than the screen, which
    // keeps the host alive as long as the button.
    AddButton("Close", *video_.object, {1, 1}, {-130, -130}, {200, 120}, "关闭",
              [host = host_] { host->CloseVideo(); });
    panel(page_, Fill("Page", root, {60, 160}), {0.97f, 0.97f, 0.95f, 1}, 72,
          {0.1f, 0.1f, 0.1f, 1});
    AddButton("Back", *page_.object, {0.5f, 0}, {0, 140}, {360, 140}, "返回",
              [host = host_] { host->ClosePage(); });
    // Built by hand because the shade carries no text itself: exitDialog_.text stays empty and
    // Show leaves the dialogue's fixed wording alone.
    SceneObject& shade = Fill("ExitDialog", root);
    Paint(shade, {0, 0, 0, 0.6f});
    exitDialog_.object = &shade;
    SceneObject& dialog = Rect("Dialog", shade.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0.5f, 0.5f}, {0, 0}, {860, 520});
    Paint(dialog, {0.97f, 0.97f, 0.97f, 1});
    // The label is centred, so the trailing line breaks push the question up, clear of the buttons
    // at the bottom.
    Label(dialog, 64, {0.1f, 0.1f, 0.1f, 1}, {40, 40}).text = "确定要退出游戏吗？\n\n\n";
    // The buttons reach from -360 to -40 and from 40 to 360 around the middle, inside the
    // dialogue's half width of 430.
    AddButton("Confirm", dialog, {0.5f, 0}, {-200, 110}, {320, 130}, "退出",
              [host = host_] { host->AnswerExit(true); });
    AddButton("Cancel", dialog, {0.5f, 0}, {200, 110}, {320, 130}, "取消",
              [host = host_] { host->AnswerExit(false); });
    panel(toast_, Rect("Toast", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 420}, {900, 130}),
          {0.15f, 0.15f, 0.15f, 0.85f}, 52, white);
    // A toast only informs, so presses on it go through to whatever lies below.
    toast_.object->GetComponent<engine::ui::Image>()->raycastTarget = false;
    // Brings the new panels in line with the host at once, so those it does not show are hidden
    // before Create returns.
    OnUpdate();
}

// Touches the object and its text only on a change, so an unchanged frame costs just the
// comparisons. A hidden panel keeps its old text until it is shown again.
void DesktopSdkScreen::Show(const Panel& panel, bool visible, std::string_view text) {
    if (!panel.object) return;
    if (panel.object->ActiveSelf() != visible) panel.object->SetActive(visible);
    if (visible && panel.text && panel.text->GetText() != text)
        panel.text->SetText(std::string(text));
}

std::string_view DesktopSdkScreen::VideoText(double remainingSec) {
    // Rounds up, so 4.2 s left reads 5 and 0 appears only when the time is over. The host keeps
    // the value at 0 or above, so the initial -1 in videoSeconds_ forces the first formatting.
    const int seconds = static_cast<int>(std::ceil(remainingSec));
    if (seconds != videoSeconds_) {
        videoSeconds_ = seconds;
        videoText_ = fmt::format("激励视频\n\n{} 秒后获得奖励", seconds);
    }
    // The result points into videoText_ and holds until the second changes; Show copies it when it
    // needs to.
    return videoText_;
}

void DesktopSdkScreen::OnUpdate() {
    if (!host_) return;
    host_->CopyView(view_);
    const DesktopSdkView& view = view_;
    const auto* canvas = Owner().GetComponent<engine::ui::Canvas>();
    const vec2 size = canvas ? canvas->SizeInUnits() : vec2(1080, kCanvasHeight);

    if (auto* rect = banner_.object ? RectOf(*banner_.object) : nullptr) {
        // A native banner of 250 on a canvas 2248 units high becomes 562 units; a plain one is
        // always 150.
        const float height = view.banner == DesktopBanner::Native
                                 ? view.nativeBannerHeight / 1000.0f * size.y
                                 : 150.0f;
        rect->SetSizeDelta({0, height});
    }
    Show(banner_, view.banner != DesktopBanner::None,
         view.banner == DesktopBanner::Native ? "原生横幅广告" : "横幅广告");

    if (view.express && express_.object) {
        auto* rect = RectOf(*express_.object);
        const DesktopExpressAd& ad = *view.express;
        // The values are thousandths of the canvas, and y is negated because it grows upwards from
        // the top anchor: on 1080 by 2248 units, left 100 and top 500 give {108, -1124}.
        rect->SetAnchoredPosition({ad.left / 1000.0f * size.x, -ad.top / 1000.0f * size.y});
        rect->SetSizeDelta({ad.width / 1000.0f * size.x, ad.height / 1000.0f * size.y});
    }
    Show(express_, view.express.has_value(), "原生广告");

    Show(fullScreen_, view.fullScreenAd != DesktopFullScreenAd::None,
         FullScreenTitle(view.fullScreenAd));
    // The count-down text is asked for only while a video shows, so nothing is formatted in other
    // frames.
    Show(video_, view.videoShowing, view.videoShowing ? VideoText(view.videoRemainingSec) : "");
    Show(page_, view.page != DesktopPage::None, PageTitle(view.page));
    Show(exitDialog_, view.exitDialogShowing);
    // Only the newest toast is drawn. Older ones run out first, so the text does not fall back to
    // an earlier message.
    Show(toast_, !view.toasts.empty(),
         view.toasts.empty() ? std::string_view() : std::string_view(view.toasts.back()));
}

}  // namespace AndroidInvoke
