/*
 * Checks JSON values against the kind that is expected and copies them out, or builds a message
 * with the place, the expected kind and the value found. ParseObject turns text into an object,
 * ExpectKind and the ReadValue overloads check single values, and Report hands the message on. The
 * checks write to error only on a mismatch, so it must be empty beforehand if the caller tests it
 * afterwards.
 */
#include "engine/json/JsonReader.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>

namespace engine::json_detail {
namespace {

constexpr std::size_t kQuotedTextLimit = 40;

std::string Where(const std::string& where) {
    return where.empty() ? "the text" : "'" + where + "'";
}

std::string Shown(const nlohmann::json& j) {
    // By default dump throws on invalid UTF-8; replacing bad bytes lets an error message be built
    // for such values too.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kQuotedTextLimit) text = text.substr(0, kQuotedTextLimit) + "...";
    return text;
}

}  // namespace

std::string KindError(const nlohmann::json& j, const char* expected, const std::string& where) {
    // Null has its own wording, as type name and value would otherwise read "null null".
    if (j.is_null()) return fmt::format("{} must be {}, not null", Where(where), expected);
    return fmt::format("{} must be {}, not {} {}", Where(where), expected, j.type_name(), Shown(j));
}

std::string RangeError(const nlohmann::json& j, const std::string& where) {
    return fmt::format("{} is out of range: {}", Where(where), Shown(j));
}

void ExpectKind(const nlohmann::json& j, nlohmann::json::value_t kind, const std::string& where,
                std::string& error) {
    if (j.type() == kind) return;
    // Anything but object is worded as "an array", so pass only those two kinds.
    error = KindError(j, kind == nlohmann::json::value_t::object ? "an object" : "an array", where);
}

bool WholeFromFloat(double value, std::int64_t& out) {
    // Beyond 2^53 a double no longer tells whole numbers apart.
    constexpr double kExactLimit = 9007199254740992.0;
    // 3.0 passes and 3.5 does not. NaN and infinities are refused, and the limit keeps the cast
    // within the range of int64.
    if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) > kExactLimit)
        return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

void ReadValue(const nlohmann::json& j, std::string& out, const std::string& where,
               std::string& error) {
    if (j.is_string())
        out = j.get_ref<const std::string&>();
    else
        error = KindError(j, "a string", where);
}

void ReadValue(const nlohmann::json& j, bool& out, const std::string& where, std::string& error) {
    if (j.is_boolean())
        out = j.get<bool>();
    else
        error = KindError(j, "true or false", where);
}

void ReadValue(const nlohmann::json& j, double& out, const std::string& where, std::string& error) {
    // Integers count as well: 3 is read as 3.0.
    if (j.is_number())
        out = j.get<double>();
    else
        error = KindError(j, "a number", where);
}

// Takes a value of any kind, null included, and never sets error.
void ReadValue(const nlohmann::json& j, nlohmann::json& out, const std::string&, std::string&) {
    out = j;
}

bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        // A parse failure leaves out unchanged, but a text such as [1] has already replaced it
        // when the object check returns false.
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        error = fmt::format("not JSON: {}", e.what());
        return false;
    }
    if (out.is_object()) return true;
    error = KindError(out, "an object", "");
    return false;
}

void Report(const char* recordName, const std::string& message, std::string* error) {
    // A caller that passes a string gets the message and nothing is logged.
    if (error)
        *error = message;
    else
        spdlog::error("Cannot read {} from JSON: {}", recordName, message);
}

}  // namespace engine::json_detail
