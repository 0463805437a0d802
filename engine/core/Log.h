#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct LogLine {
    spdlog::level::level_enum level;
    std::string text;
};

// Sets up the game's logger (console output, and a record of every warning and error for the
// state report). Safe to call more than once.
void InitLogging(bool quiet = false);

struct ProblemCounts {
    std::size_t warnings = 0;
    std::size_t errors = 0;
};

// The warnings and errors logged since start-up: the first kRecordedProblemLines of them.
inline constexpr std::size_t kRecordedProblemLines = 500;
std::vector<LogLine> RecordedProblems();
// How many warnings and errors were logged since start-up, all of them.
ProblemCounts CountedProblems();

// Captures every log line while it lives; tests read them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line at `level` or above contains `fragment`.
    bool Contains(const std::string& fragment,
                  spdlog::level::level_enum level = spdlog::level::trace) const;
    std::size_t Count(spdlog::level::level_enum level) const;
    void Clear();

    struct Sink;

private:
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
