#pragma once

#include <spdlog/spdlog.h>

#include <cstdlib>

namespace voxa::fuzz {

// Bad input is logged as an error by design: a fuzzer run prints nothing of it unless asked
// (VOXA_FUZZ_LOG=1), so that the log does not slow it down or bury a crash report.
inline void QuietLog() {
    static const bool once = [] {
        if (!std::getenv("VOXA_FUZZ_LOG")) spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)once;
}

}  // namespace voxa::fuzz
