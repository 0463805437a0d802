/*
 * Maps a time fraction to an eased one through tweeny's curves, and converts between Ease values
 * and their names. Evaluate settles both ends itself and picks a curve by switch for what lies
 * between. Both name lookups scan one table, so a new ease needs an enumerator, a case in the
 * switch and a row in the table.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The size is deduced from the rows, so a forgotten row still compiles; NameOf then answers "?"
// for that ease.
constexpr std::array kNames{
    EaseName{Ease::Linear, "Linear"},       EaseName{Ease::OutQuad, "OutQuad"},
    EaseName{Ease::InQuad, "InQuad"},       EaseName{Ease::InOutQuad, "InOutQuad"},
    EaseName{Ease::InOutCirc, "InOutCirc"}, EaseName{Ease::OutCirc, "OutCirc"},
    EaseName{Ease::InCirc, "InCirc"},       EaseName{Ease::InOutSine, "InOutSine"},
    EaseName{Ease::OutSine, "OutSine"},     EaseName{Ease::InSine, "InSine"},
    EaseName{Ease::OutBack, "OutBack"},     EaseName{Ease::InBack, "InBack"},
    EaseName{Ease::InOutBack, "InOutBack"},
};

template <class Easing>
float Run(const Easing& easing, float t) {
    // Running from 0 to 1 makes the result the eased fraction itself: InQuad at 0.5 gives 0.25.
    return easing.run(t, 0.0f, 1.0f);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN counts as not started
    // Answered here so that rounding inside a curve can't leave the end slightly off 1.
    if (t >= 1.0f) return 1.0f;
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return Run(easing::linear, t);
        case Ease::OutQuad:
            return Run(easing::quadraticOut, t);
        case Ease::InQuad:
            return Run(easing::quadraticIn, t);
        case Ease::InOutQuad:
            return Run(easing::quadraticInOut, t);
        case Ease::InOutCirc:
            return Run(easing::circularInOut, t);
        case Ease::OutCirc:
            return Run(easing::circularOut, t);
        case Ease::InCirc:
            return Run(easing::circularIn, t);
        case Ease::InOutSine:
            return Run(easing::sinusoidalInOut, t);
        case Ease::OutSine:
            return Run(easing::sinusoidalOut, t);
        case Ease::InSine:
            return Run(easing::sinusoidalIn, t);
        case Ease::OutBack:
            return Run(easing::backOut, t);
        case Ease::InBack:
            return Run(easing::backIn, t);
        case Ease::InOutBack:
            return Run(easing::backInOut, t);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

std::span<const EaseName> EaseNames() {
    return kNames;
}

std::string_view NameOf(Ease ease) {
    for (const EaseName& e : kNames)
        if (e.ease == ease) return e.name;
    return "?";
}

// The match is exact, letter case included.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseName& e : kNames)
        if (e.name == name) return e.ease;
    return std::nullopt;
}

}  // namespace engine
