#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <limits>

namespace engine {

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    explicit Sink(spdlog::level::level_enum minimum,
                  std::size_t capacity = std::numeric_limits<std::size_t>::max())
        : minimum(minimum), capacity(capacity) {}

    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (msg.level < minimum) return;
        ++(msg.level >= spdlog::level::err ? counts.errors : counts.warnings);
        if (lines.size() < capacity)
            lines.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
    }
    void flush_() override {}

    std::vector<LogLine> Snapshot() {
        std::lock_guard lock(mutex_);
        return lines;
    }
    ProblemCounts Counts() {
        std::lock_guard lock(mutex_);
        return counts;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        lines.clear();
        counts = {};
    }

    spdlog::level::level_enum minimum;
    std::size_t capacity;
    std::vector<LogLine> lines;
    ProblemCounts counts;
};

namespace {

std::shared_ptr<LogCapture::Sink>& ProblemSink() {
    // A game that warns every frame for hours keeps only the first lines, and counts them all.
    static auto sink =
        std::make_shared<LogCapture::Sink>(spdlog::level::warn, kRecordedProblemLines);
    return sink;
}

// Where captures come and go. The logger's own sink list is not guarded, so a capture that
// joined or left it while another thread logs (an SDK answering during a test's tear-down) could
// break that thread's call; the distributing sink takes its own lock for both.
std::shared_ptr<spdlog::sinks::dist_sink_mt>& CaptureHub() {
    static auto hub = std::make_shared<spdlog::sinks::dist_sink_mt>();
    return hub;
}

}  // namespace

void InitLogging(bool quiet) {
    static std::once_flag once;
    std::call_once(once, [quiet] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        if (quiet) console->set_level(spdlog::level::warn);
        auto logger = std::make_shared<spdlog::logger>(
            "voxa", spdlog::sinks_init_list{console, ProblemSink(), CaptureHub()});
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    });
}

std::vector<LogLine> RecordedProblems() {
    return ProblemSink()->Snapshot();
}

ProblemCounts CountedProblems() {
    return ProblemSink()->Counts();
}

LogCapture::LogCapture() : sink_(std::make_shared<Sink>(spdlog::level::trace)) {
    InitLogging();
    spdlog::default_logger()->set_level(spdlog::level::trace);
    CaptureHub()->add_sink(sink_);
}

LogCapture::~LogCapture() {
    CaptureHub()->remove_sink(sink_);
}

std::vector<LogLine> LogCapture::Lines() const {
    return sink_->Snapshot();
}

bool LogCapture::Contains(const std::string& fragment, spdlog::level::level_enum level) const {
    const auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level >= level && l.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogCapture::Count(spdlog::level::level_enum level) const {
    const auto lines = Lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace engine
