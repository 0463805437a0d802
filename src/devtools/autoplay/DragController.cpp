#include "devtools/autoplay/DragController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "level/VOXA_RotateCtrl.h"

namespace voxa::autoplay {

namespace {

// Where a thumb rests: the middle band of the screen, clear of the buttons along the edges.
constexpr float kBandLow = 0.3f;
constexpr float kBandHigh = 0.6f;
constexpr float kEdge = 0.1f;

float ScreenHeightPx(float widthPx) {
    if (const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current())
        return static_cast<float>(std::max(1, ui->ScreenSize().y));
    return 2.0f * widthPx;
}

}  // namespace

DragController::DragController(std::uint32_t seed, Options options)
    : options_(options), random_(seed) {}

double DragController::ExpectedAngle(const VOXA_RotateCtrl& rotate) const {
    return phase_ == Phase::Idle ? rotate.currentAngle : expected_;
}

void DragController::Step(VOXA_RotateCtrl& rotate, std::optional<double> target, int clearFrames) {
    // Outside play the tower ignores the finger: a finger still down lets go.
    if (!rotate.isRotate) {
        Release();
        return;
    }
    double turn = target ? *target - ExpectedAngle(rotate) : 0.0;
    if (phase_ != Phase::Idle) turn = FitOnScreen(rotate, turn);
    const bool wanted = target && std::abs(turn) > options_.toleranceDegrees;
    switch (phase_) {
        case Phase::Idle:
            if (wanted) Press(rotate, turn);
            return;
        case Phase::Pressed:
            if (!wanted) {
                if (--restFrames_ <= 0) Release();
                return;
            }
            if (clearFrames <= 0) {
                if (++heldFrames_ > options_.maxHoldFrames) Release();
                return;
            }
            phase_ = Phase::Moving;
            movesLeft_ = random_.Range(options_.minMoveFrames, options_.maxMoveFrames + 1);
            Move(rotate, turn, clearFrames);
            return;
        case Phase::Moving:
            if (!wanted || clearFrames <= 0) {
                Rest();
                return;
            }
            Move(rotate, turn, clearFrames);
            return;
    }
}

double DragController::FitOnScreen(const VOXA_RotateCtrl& rotate, double turn) const {
    // A whole turn more or less leaves the tower the same; the finger goes the way it has room.
    const double width = rotate.ScreenWidthPx();
    auto fits = [&](double degrees) {
        const double x = pointer_.x - degrees / rotate.DegreesPerPixel();
        return x >= 0.0 && x <= width;
    };
    if (fits(turn)) return turn;
    for (double other : {turn - 360.0, turn + 360.0})
        if (fits(other)) return other;
    return turn;
}

void DragController::Rest() {
    phase_ = Phase::Pressed;
    heldFrames_ = 0;
    restFrames_ = random_.Range(options_.minRestFrames, options_.maxRestFrames + 1);
}

void DragController::Press(const VOXA_RotateCtrl& rotate, double turn) {
    const float width = rotate.ScreenWidthPx();
    const float height = ScreenHeightPx(width);
    // Start where the whole drag stays on the screen.
    const float travel = static_cast<float>(-turn / rotate.DegreesPerPixel());
    const float low = std::max(kEdge * width, kEdge * width - travel);
    const float high = std::min((1.0f - kEdge) * width, (1.0f - kEdge) * width - travel);
    const float x = low <= high ? random_.Range(low, high) : 0.5f * width;
    pointer_ = {x, random_.Range(kBandLow * height, kBandHigh * height)};
    engine::Input::InjectPointerDown(pointer_);
    expected_ = rotate.currentAngle;
    Rest();
    ++drags_;
}

void DragController::Move(const VOXA_RotateCtrl& rotate, double turn, int clearFrames) {
    const double degreesPerPixel = rotate.DegreesPerPixel();
    // With one clear frame left (or none planned) the rest of the turn goes in this move.
    // A move that needs more than the tower counts per frame is cut and the drag goes on.
    const int share = std::max(1, clearFrames <= 1 ? 1 : movesLeft_);
    double dx = -turn / share / degreesPerPixel;
    const double most = rotate.maxRotateSpeed;
    dx = std::clamp(dx, -most, most);
    const double width = rotate.ScreenWidthPx();
    const double x = pointer_.x + dx;
    if (x < 0.0 || x > width) {
        // Lift the finger and put it down again where the rest of the turn fits.
        Release();
        return;
    }
    pointer_.x = static_cast<float>(x);
    engine::Input::InjectPointerMove(pointer_);
    expected_ -= dx * degreesPerPixel;
    movesLeft_ = std::max(1, movesLeft_ - 1);
}

void DragController::Release() {
    if (phase_ == Phase::Idle) return;
    engine::Input::InjectPointerUp(pointer_);
    phase_ = Phase::Idle;
}

}  // namespace voxa::autoplay
