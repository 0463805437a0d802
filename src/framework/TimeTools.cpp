#include "framework/TimeTools.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>

namespace {

// A part in plain decimal when its test holds, else behind a "0". The tests are not always on
// the part itself (some look at the seconds that remain), so the caller decides.
std::string Part(int value, bool plain) {
    return plain ? fmt::format("{}", value) : fmt::format("0{}", value);
}

// Count-downs can overshoot by a frame; a negative count shows as zero rather than as "0-1".
int NonNegative(int totalSeconds, const char* formatter) {
    if (totalSeconds >= 0) return totalSeconds;
    spdlog::warn("TimeTools::{} got {} seconds; showing 0", formatter, totalSeconds);
    return 0;
}

}  // namespace

std::string TimeTools::FormatTime(int totalSeconds) {
    const int s = NonNegative(totalSeconds, "FormatTime");
    const int h = s / 3600;
    const int r = s - h * 3600;
    const int m = r / 60;
    const int sec = s - h * 3600 - m * 60;
    return fmt::format("{}小时{}分{}秒", Part(h, s >= 36000), Part(m, r >= 600),
                       Part(sec, sec >= 10));
}

std::string TimeTools::FormatTwoTime(int totalSeconds) {
    const int s = NonNegative(totalSeconds, "FormatTwoTime");
    const int m = s / 60;
    const int sec = s - m * 60;
    return fmt::format("{}分{}秒", Part(m, s >= 600), Part(sec, sec >= 10));
}

std::string TimeTools::FormatDayTime(int totalSeconds) {
    const int s = NonNegative(totalSeconds, "FormatDayTime");
    const int d = s / 86400;
    const int h = s / 3600 - d * 24;
    const int r = s - h * 3600 - d * 86400;
    const int m = r / 60;
    const int sec = s - h * 3600 - m * 60 - d * 86400;
    return fmt::format("{}天{}小时{}分{}秒", Part(d, s >= 864000), Part(h, h >= 10),
                       Part(m, r >= 600), Part(sec, sec >= 10));
}

float TimeTools::GetBetweenSec(engine::LocalDateTime dayone, engine::LocalDateTime daytwo) {
    const std::chrono::duration<double> span = dayone - daytwo;
    return static_cast<float>(std::abs(span.count()));
}
