#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Local wall-clock date and time, to the microsecond.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// The source of the local date and time. The game reads "now" only through it, so that tests
// can move the clock across an hour or a midnight.
class Clock {
public:
    static LocalDateTime Now();
    static std::chrono::year_month_day Today();

    // Replaces the system clock (tests); Reset goes back to it.
    static void Set(std::function<LocalDateTime()> source);
    // The clock reads `start` now and runs on from it at the pace of real time (a player's
    // "what if it were tomorrow"), or, given `elapsedSec`, by the seconds it answers since
    // (a headless run's own time, so that the run repeats however long it takes).
    static void RunFrom(LocalDateTime start, std::function<double()> elapsedSec = {});
    static void Reset();

    // Builds a local date-time from its parts.
    static LocalDateTime Make(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                              int second = 0);
    // "YYYY-MM-DD HH:MM:SS", and back; nullopt for text that is not of that form.
    static std::string Format(LocalDateTime t);
    static std::optional<LocalDateTime> Parse(const std::string& text);
};

// A fixed clock that a test moves by hand; installs itself while it lives.
class ManualClock {
public:
    explicit ManualClock(LocalDateTime start);
    ~ManualClock();
    void Set(LocalDateTime t) { now_ = t; }
    void Advance(std::chrono::microseconds d) { now_ += d; }
    LocalDateTime Now() const { return now_; }

private:
    LocalDateTime now_;
};

}  // namespace engine
