/*
 * Answers the local date and time from one replaceable function, or from the system clock while
 * none is set. RunFrom and ManualClock both install theirs through Set, so the latest one wins and
 * Reset drops whichever is there. Today is derived from Now and so follows the same clock.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::function<LocalDateTime()>& Source() {
    static std::function<LocalDateTime()> source;
    return source;
}

LocalDateTime SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // localtime_r gives whole seconds only; the fraction comes from the same `now`, so that both
    // belong to one instant.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()) % seconds(1);
    // std::tm counts years from 1900 and months from 0.
    return Clock::Make(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min,
                       local.tm_sec) +
           (micros.count() < 0 ? micros + seconds(1) : micros);
}

}  // namespace

LocalDateTime Clock::Now() {
    return Source() ? Source()() : SystemNow();
}

std::chrono::year_month_day Clock::Today() {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(Now())};
}

void Clock::Set(std::function<LocalDateTime()> source) {
    Source() = std::move(source);
}

void Clock::RunFrom(LocalDateTime start, std::function<double()> elapsedSec) {
    if (elapsedSec) {
        // `elapsedSec` must answer the total since the start, not the step since the last call:
        // from 23:59:50, an answer of 15.5 reads as 00:00:05.5 on the next day.
        Set([start, elapsedSec = std::move(elapsedSec)] {
            return start + std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::duration<double>(elapsedSec()));
        });
        return;
    }
    // The steady clock keeps the pace even when the system's time is changed during the run.
    const auto began = std::chrono::steady_clock::now();
    Set([start, began] {
        return start + std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - began);
    });
}

void Clock::Reset() {
    Source() = nullptr;
}

LocalDateTime Clock::Make(int year, unsigned month, unsigned day, int hour, int minute,
                          int second) {
    using namespace std::chrono;
    // The parts are not checked here; Parse does that before it calls Make.
    const local_days date{std::chrono::year{year} / std::chrono::month{month} /
                          std::chrono::day{day}};
    return LocalDateTime{date.time_since_epoch()} + hours(hour) + minutes(minute) + seconds(second);
}

std::string Clock::Format(LocalDateTime t) {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    // The fraction of a second is cut off, not rounded, so Format followed by Parse loses it.
    const hh_mm_ss<seconds> hms{floor<seconds>(t - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                       hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

std::optional<LocalDateTime> Clock::Parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // Exactly six conversions must succeed. The closing %c catches anything after the seconds:
    // "2024-05-01 08:30:00x" counts seven and is refused, as is a text that ends early.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    // The calendar check refuses days that do not exist, such as 2023-02-29.
    const std::chrono::year_month_day ymd{std::chrono::year{y} / mo / d};
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    return Make(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, s);
}

ManualClock::ManualClock(LocalDateTime start) : now_(start) {
    // The closure holds `this`, so the object must stay where it is for as long as it is the
    // source.
    Clock::Set([this] { return now_; });
}

ManualClock::~ManualClock() {
    // Goes back to the system clock, not to a source that was set before this object.
    Clock::Reset();
}

}  // namespace engine
