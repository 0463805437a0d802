#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {

// The shape of a tween's progress over time: the standard Penner curves. The names are also data
// (a screen may name its ease), so each has one entry in the name table.
enum class Ease {
    Linear,
    OutQuad,
    InQuad,
    InOutQuad,
    InOutCirc,
    OutCirc,
    InCirc,
    InOutSine,
    OutSine,
    InSine,
    OutBack,
    InBack,
    InOutBack,
};

// What a tween uses when nothing else is asked for: a quadratic ease-out.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for time fraction `t` (clamped to [0, 1]); 0 at 0 and exactly 1 at 1. The
// Back curves overshoot in between.
float Evaluate(Ease ease, float t);

struct EaseName {
    Ease ease;
    std::string_view name;
};
// Every ease with its name ("Linear", "OutQuad", "InOutCirc", ...).
std::span<const EaseName> EaseNames();
std::string_view NameOf(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
