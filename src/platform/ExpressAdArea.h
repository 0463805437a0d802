#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace AndroidInvoke {

// The four numbers the SDK places the express advertisement with, in thousandths of the screen:
// left and width of its width, top and height of its height. Left and top place the reserved
// rectangle's pivot, measured from the screen's left and top edges.
struct ExpressAdRect {
    int percentWidth = 0;
    int percentHeight = 0;
    int percentLeft = 0;
    int percentTop = 0;
    friend bool operator==(const ExpressAdRect&, const ExpressAdRect&) = default;
};

// The layouts are made for a canvas this many units tall, whatever the screen.
inline constexpr float kAdCanvasHeight = 2248.0f;

// The canvas's width in units on a screen of `screenPixels`: the height is fixed, so the width
// follows the screen's aspect.
float AdCanvasWidth(glm::ivec2 screenPixels);

// The SDK's numbers for a rectangle of `size` units whose pivot sits at `localPosition` from the
// middle of a full-screen canvas, on a screen of `screenPixels`. Single precision, truncated
// toward zero, as the SDK's own arithmetic expects. Empty for a screen without pixels.
std::optional<ExpressAdRect> ComputeExpressAdRect(glm::vec2 size, glm::vec2 localPosition,
                                                  glm::ivec2 screenPixels);

// The screen's size in pixels as the user interface sees it: the window's drawable, or the
// nominal 1080 x 2248 of a run without a window.
glm::ivec2 AdScreenPixels();

// The SDK's numbers for `rect` on the screen as it is now; empty (logged) on a screen without
// pixels.
std::optional<ExpressAdRect> MeasureExpressAd(const engine::ui::RectTransform& rect);

// The express-ad area of a screen (pause and revive panels, win and fail screens, the video
// start page): the screen's child "AdPage" marks where the advertisement goes. A screen calls
// OnScreenEnabled and OnScreenDisabled from its own enable and disable; the numbers are worked
// out afresh at each opening, so a new screen size or rotation is picked up then.
class ExpressAdArea {
public:
    static constexpr const char* kAdPageName = "AdPage";

    // Fills the four numbers from the child "AdPage" of `screen`. Without one (or on a screen
    // without pixels) the error is logged, the numbers stay as they were and the answer is false.
    bool Calculation(const engine::Transform& screen);
    // The express advertisement in the area, then the banner closed.
    void OpenExpressAd() const;
    // The express advertisement closed, then the native banner back.
    void CloseExpressAd() const;

    // Calculation, then OpenExpressAd; a screen without its area asks for nothing.
    bool OnScreenEnabled(const engine::Transform& screen);
    // CloseExpressAd, unless the SDK has gone already: the application shuts it down before it
    // takes the screens down, and a screen still open then has nothing left to close.
    void OnScreenDisabled() const;

    ExpressAdRect Rect() const { return {percentWidth, percentHeight, percentLeft, percentTop}; }
    void SetRect(const ExpressAdRect& rect);

    int percentWidth = 0;
    int percentHeight = 0;
    int percentLeft = 0;
    int percentTop = 0;
};

}  // namespace AndroidInvoke
