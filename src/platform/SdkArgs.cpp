/*
 * Reads one argument of a listener call by position and falls back to an empty string or 0 instead
 * of throwing, so a handler gets a usable value whatever arrived.
 */
#include "platform/SdkArgs.h"

#include <spdlog/spdlog.h>

namespace AndroidInvoke {

std::string SdkArgs::String(const std::vector<engine::JavaValue>& args, std::size_t index,
                            const char* where) {
    if (index >= args.size()) {
        // Positions are logged counting from 1: index 1 appears as argument 2.
        spdlog::warn("{}: argument {} is missing; read as empty", where, index + 1);
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&args[index])) return *text;
    // A null is an ordinary way to send no text, so it reads as empty without a warning.
    if (!engine::IsNull(args[index]))
        spdlog::warn("{}: argument {} is not a string ({}); read as empty", where, index + 1,
                     engine::DescribeJavaValue(args[index]));
    return {};
}

int SdkArgs::Int(const std::vector<engine::JavaValue>& args, std::size_t index, const char* where) {
    if (index < args.size())
        if (const auto* value = std::get_if<std::int32_t>(&args[index])) return *value;
    spdlog::warn("{}: argument {} is not an int ({}); read as 0", where, index + 1,
                 index < args.size() ? engine::DescribeJavaValue(args[index]) : "missing");
    return 0;
}

}  // namespace AndroidInvoke
