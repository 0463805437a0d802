/*
 * Turns the rectangle a screen reserves for an express advertisement into thousandths of the
 * screen and asks for the advertisement there. On enable, the child's rectangle is measured
 * against the current screen size, stored in four integers and sent on through PavorGame. On
 * disable, the advertisement is closed and the native banner comes back. A failed measurement
 * stops the opening before any request is made.
 */
#include "platform/ExpressAdArea.h"

#include <spdlog/spdlog.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/java/Java.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/PavorGame.h"

namespace AndroidInvoke {
namespace {

constexpr glm::ivec2 kNominalScreen{1080, 2248};
constexpr int kNativeBannerHeight = 100;

// Truncation toward zero, as the SDK's integer arguments are read.
int Thousandths(float fraction) {
    // For example, 0.3339 gives 333 and -0.0125 gives -12, so a position beyond the left or top
    // edge stays negative.
    return static_cast<int>(fraction * 1000.0f);
}

}  // namespace

// The height must not be zero; ComputeExpressAdRect tests it before the call. A screen of 1440 x
// 2560 gives 2248 / 2560 * 1440, about 1264.5 units.
float AdCanvasWidth(glm::ivec2 screenPixels) {
    return kAdCanvasHeight / static_cast<float>(screenPixels.y) *
           static_cast<float>(screenPixels.x);
}

std::optional<ExpressAdRect> ComputeExpressAdRect(glm::vec2 size, glm::vec2 localPosition,
                                                  glm::ivec2 screenPixels) {
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return std::nullopt;
    const float widthScale = AdCanvasWidth(screenPixels);
    ExpressAdRect rect;
    rect.percentWidth = Thousandths(size.x / widthScale);
    rect.percentHeight = Thousandths(size.y / kAdCanvasHeight);
    // The local position counts from the canvas middle with y upward, while the result counts from
    // the left and top edges, so half the canvas is added to x and y is subtracted. On 1080 x 2248
    // pixels, a size of 540 x 562 at (0, -562) gives width 500, height 250, left 500 and top 750.
    rect.percentLeft = Thousandths((widthScale * 0.5f + localPosition.x) / widthScale);
    rect.percentTop = Thousandths((kAdCanvasHeight * 0.5f - localPosition.y) / kAdCanvasHeight);
    return rect;
}

glm::ivec2 AdScreenPixels() {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current();
    return ui ? ui->ScreenSize() : kNominalScreen;
}

std::optional<ExpressAdRect> MeasureExpressAd(const engine::ui::RectTransform& rect) {
    const glm::ivec2 pixels = AdScreenPixels();
    std::optional<ExpressAdRect> numbers =
        ComputeExpressAdRect(rect.Size(), glm::vec2(rect.LocalPosition()), pixels);
    if (!numbers)
        spdlog::error("The screen is {}x{} pixels; no express advertisement is shown", pixels.x,
                      pixels.y);
    return numbers;
}

void ExpressAdArea::SetRect(const ExpressAdRect& rect) {
    percentWidth = rect.percentWidth;
    percentHeight = rect.percentHeight;
    percentLeft = rect.percentLeft;
    percentTop = rect.percentTop;
}

bool ExpressAdArea::Calculation(const engine::Transform& screen) {
    const engine::Transform* page = screen.FindChild(kAdPageName);
    // A missing child and a child without a rectangle both end as null here and share the error
    // below.
    const engine::ui::RectTransform* rect = page ? engine::ui::RectOf(page->Owner()) : nullptr;
    if (!rect) {
        spdlog::error("Screen '{}' has no \"{}\" rectangle; no express advertisement is shown",
                      screen.Owner().Name(), kAdPageName);
        return false;
    }
    const std::optional<ExpressAdRect> numbers = MeasureExpressAd(*rect);
    if (numbers) SetRect(*numbers);
    return numbers.has_value();
}

void ExpressAdArea::OpenExpressAd() const {
    // The request takes top and left first, unlike the field order of ExpressAdRect. All four are
    // plain integers, so the compiler would not catch a swap.
    PavorGame::OpenAdExpress(percentTop, percentLeft, percentWidth, percentHeight);
    PavorGame::CloseAdBanner();
}

void ExpressAdArea::CloseExpressAd() const {
    PavorGame::ClostExpressAd();
    PavorGame::OpenAdNativeBanner(kNativeBannerHeight);
}

void ExpressAdArea::OnScreenDisabled() const {
    if (!engine::Java::IsInstalled()) return;
    CloseExpressAd();
}

// True means the advertisement was requested, not that it is on screen: PavorGame drops the
// request when the bridge component is absent.
bool ExpressAdArea::OnScreenEnabled(const engine::Transform& screen) {
    if (!Calculation(screen)) return false;
    OpenExpressAd();
    return true;
}

}  // namespace AndroidInvoke
