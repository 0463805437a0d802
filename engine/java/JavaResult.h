#pragma once

#include <optional>
#include <string>

#include "engine/java/JavaValue.h"

namespace engine {

// What the caller expects the Java method to return; part of the method's signature.
enum class JavaResultKind { Void, Bool, String };

// The outcome of one Java call. A failure (no such class, object or method, a Java exception,
// a result of another kind) has ok false, a description in `error`, and was logged already.
struct JavaResult {
    bool ok = false;
    JavaValue value;  // null for void methods, for failures and for a null String
    std::string error;

    static JavaResult Success(JavaValue value = {}) { return {true, std::move(value), {}}; }
    static JavaResult Failure(std::string error) { return {false, {}, std::move(error)}; }

    // The boolean answer; false when the call failed or answered something else.
    bool AsBool() const;
    // The string answer; none when the call failed or answered null.
    std::optional<std::string> AsString() const;
};

}  // namespace engine
