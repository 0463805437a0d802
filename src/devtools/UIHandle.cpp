/*
 * Each button logs its name and then asks PavorGame for one kind of advertisement. The rewarded
 * video replies through a callback that appends the answer to the text, if the panel still exists.
 * The express advertisement first has its place measured from the adBox rectangle, and is not
 * requested when that fails. The four percent fields carry the measured numbers from Calculation
 * to the request.
 */
#include "devtools/UIHandle.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <optional>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ExpressAdArea.h"
#include "platform/PavorGame.h"

using AndroidInvoke::PavorGame;

VOXA_DEFINE_COMPONENT(UIHandle)

void UIHandle::Describe(engine::TypeBuilder<UIHandle>& type) {
    type.Field("txt", &UIHandle::txt)
        .Field("adBox", &UIHandle::adBox)
        .Field("percentWidth", &UIHandle::percentWidth)
        .Field("percentHeight", &UIHandle::percentHeight)
        .Field("percentLeft", &UIHandle::percentLeft)
        .Field("percentTop", &UIHandle::percentTop)
        .Method("CallBanner", &UIHandle::CallBanner)
        .Method("CallNativeBanner", &UIHandle::CallNativeBanner)
        .Method("CallInters", &UIHandle::CallInters)
        .Method("CallNativeInters", &UIHandle::CallNativeInters)
        .Method("OpenAD", &UIHandle::OpenAD)
        .Method("OpenExpress", &UIHandle::OpenExpress);
}

void UIHandle::CallBanner() {
    spdlog::info("调用CallBanner");
    PavorGame::OpenAdBanner();
}

void UIHandle::CallNativeBanner() {
    spdlog::info("调用CallNativeBanner");
    PavorGame::OpenAdNativeBanner(100);
}

void UIHandle::CallInters() {
    spdlog::info("调用CallInters");
    PavorGame::OpenAdInters();
}

void UIHandle::CallNativeInters() {
    spdlog::info("调用CallNativeInters");
    PavorGame::OpenAdNativeInters();
}

void UIHandle::OpenAD() {
    spdlog::info("调用OpenAD");
    engine::Ref<UIHandle> self(this);
    // The answer may come after the panel has gone.
    PavorGame::OpenAd([self](const std::string& str) {
        if (self) self->Callback(str);
    });
}

// Answers are joined without a separator, so two of "success" read "successsuccess"; without a
// text the answer is dropped.
void UIHandle::Callback(const std::string& str) {
    if (engine::ui::Text* text = txt.Get()) text->SetText(text->GetText() + str);
}

void UIHandle::OpenExpress() {
    spdlog::info("调用OpenExpress");
    // Measured again on each press, so the request follows the rectangle's present layout and
    // overwrites whatever the percent fields held.
    if (!Calculation()) return;
    // The order here is top, left, width, height, unlike that of the fields. All four are int, so
    // a swap would still compile.
    PavorGame::OpenAdExpress(percentTop, percentLeft, percentWidth, percentHeight);
}

namespace {

std::string Vec2Text(glm::vec2 v) {
    return fmt::format("({:.1f}, {:.1f})", v.x, v.y);
}

std::string Vec3Text(glm::vec3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

}  // namespace

bool UIHandle::Calculation() {
    const engine::Transform* box = adBox.Get();
    // An unset adBox and one whose object has no rectangle both end as null here and share the
    // error below.
    const engine::ui::RectTransform* rect = box ? engine::ui::RectOf(box->Owner()) : nullptr;
    if (!rect) {
        spdlog::error("UIHandle: adBox is not set to a rectangle; no express advertisement");
        return false;
    }
    const std::optional<AndroidInvoke::ExpressAdRect> numbers =
        AndroidInvoke::MeasureExpressAd(*rect);
    // Leaves the percent fields at their earlier values, and adds no message of its own.
    if (!numbers) return false;
    percentWidth = numbers->percentWidth;
    percentHeight = numbers->percentHeight;
    percentLeft = numbers->percentLeft;
    percentTop = numbers->percentTop;
    // Needed only for the log line; the numbers for the request are already stored.
    const glm::ivec2 pixels = AndroidInvoke::AdScreenPixels();
    // The labels differ from what is printed: sizeDelta is the rectangle's Size(), widthScale the
    // canvas width for these pixels, and trueHeight the fixed canvas height. The arguments must
    // keep the order of the ten placeholders.
    spdlog::info(
        "看下多少:percentWidth:{}   percentHeight:{}   percentLeft:{}    percentTop:{}    "
        "adTrans.sizeDelta:{}   Screen.width:{}     Screen.height:{}   localpos{}    "
        "widthScale:{}  trueHeight:{}",
        percentWidth, percentHeight, percentLeft, percentTop, Vec2Text(rect->Size()), pixels.x,
        pixels.y, Vec3Text(rect->LocalPosition()), AndroidInvoke::AdCanvasWidth(pixels),
        AndroidInvoke::kAdCanvasHeight);
    return true;
}
