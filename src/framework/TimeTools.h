#pragma once

#include <string>

#include "engine/core/Clock.h"

// Clock texts for count-down displays, and the distance between two date-times.
class TimeTools {
public:
    // "HH小时MM分SS秒"; hours are not limited to 23.
    static std::string FormatTime(int totalSeconds);
    // "MM分SS秒"; minutes are not limited to 59.
    static std::string FormatTwoTime(int totalSeconds);
    // "DD天HH小时MM分SS秒".
    static std::string FormatDayTime(int totalSeconds);
    // |dayone - daytwo| in seconds, fractions kept.
    static float GetBetweenSec(engine::LocalDateTime dayone, engine::LocalDateTime daytwo);
};
