#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonObjectReader;

// A record type declared with VOXA_JSON_RECORD.
template <typename T>
concept JsonRecord = requires(JsonObjectReader& reader, T& record) {
    VoxaJsonFields(reader, record);
    { VoxaJsonRecordName(static_cast<const T*>(nullptr)) } -> std::convertible_to<const char*>;
};

namespace json_detail {

// Each reader leaves `out` as it was and sets `error` when the value is of the wrong kind.
void ReadValue(const nlohmann::json& j, std::string& out, const std::string& where,
               std::string& error);
void ReadValue(const nlohmann::json& j, bool& out, const std::string& where, std::string& error);
void ReadValue(const nlohmann::json& j, double& out, const std::string& where, std::string& error);
void ReadValue(const nlohmann::json& j, nlohmann::json& out, const std::string& where,
               std::string& error);
void ExpectKind(const nlohmann::json& j, nlohmann::json::value_t kind, const std::string& where,
                std::string& error);
std::string KindError(const nlohmann::json& j, const char* expected, const std::string& where);
std::string RangeError(const nlohmann::json& j, const std::string& where);
// A float that holds a whole number exactly (such as 3.0) counts as one.
bool WholeFromFloat(double value, std::int64_t& out);

template <std::floating_point T>
void ReadValue(const nlohmann::json& j, T& out, const std::string& where, std::string& error) {
    double value = out;
    ReadValue(j, value, where, error);
    if (error.empty()) out = static_cast<T>(value);
}

// Fractions and numbers beyond the field's range are errors, never truncated.
template <std::integral T>
requires(!std::same_as<T, bool>) void ReadValue(const nlohmann::json& j, T& out,
                                                const std::string& where, std::string& error) {
    const auto assign = [&](auto value) {
        if (std::in_range<T>(value))
            out = static_cast<T>(value);
        else
            error = RangeError(j, where);
    };
    std::int64_t whole = 0;
    if (j.is_number_unsigned())
        assign(j.get<std::uint64_t>());
    else if (j.is_number_integer())
        assign(j.get<std::int64_t>());
    else if (j.is_number_float() && WholeFromFloat(j.get<double>(), whole))
        assign(whole);
    else
        error = KindError(j, "a whole number", where);
}

template <JsonRecord T>
void ReadValue(const nlohmann::json& j, T& out, const std::string& where, std::string& error);

template <typename T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out, const std::string& where,
               std::string& error);

}  // namespace json_detail

// Fills the fields of one record from the members of a JSON object. Missing members, and
// members that are null, leave their fields as they are; the first member of the wrong kind
// stops the reading with an error.
class JsonObjectReader {
public:
    JsonObjectReader(const nlohmann::json& object, const std::string& where, std::string& error)
        : object_(object), where_(where), error_(error) {}

    template <typename T>
    void Field(const char* name, T& field) {
        if (!error_.empty()) return;
        const auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return;
        json_detail::ReadValue(*it, field, where_.empty() ? name : where_ + "." + name, error_);
    }

private:
    const nlohmann::json& object_;
    const std::string& where_;
    std::string& error_;
};

namespace json_detail {

template <JsonRecord T>
void ReadValue(const nlohmann::json& j, T& out, const std::string& where, std::string& error) {
    ExpectKind(j, nlohmann::json::value_t::object, where, error);
    if (!error.empty()) return;
    JsonObjectReader reader(j, where, error);
    VoxaJsonFields(reader, out);
}

// The array replaces the vector's elements; null elements stay default values.
template <typename T>
void ReadValue(const nlohmann::json& j, std::vector<T>& out, const std::string& where,
               std::string& error) {
    ExpectKind(j, nlohmann::json::value_t::array, where, error);
    if (!error.empty()) return;
    std::vector<T> elements(j.size());
    for (std::size_t i = 0; i < j.size() && error.empty(); ++i)
        if (!j[i].is_null())
            ReadValue(j[i], elements[i], where + "[" + std::to_string(i) + "]", error);
    if (error.empty()) out = std::move(elements);
}

// Parses `text`; true when it is a JSON object.
bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error);
void Report(const char* recordName, const std::string& message, std::string* error);

}  // namespace json_detail

// Reads an already parsed JSON object into `out`, like ReadJson.
template <JsonRecord T>
bool ReadJsonValue(const nlohmann::json& value, T& out, std::string* error = nullptr) {
    std::string message;
    T record = out;
    json_detail::ReadValue(value, record, "", message);
    if (!message.empty()) {
        json_detail::Report(VoxaJsonRecordName(static_cast<const T*>(nullptr)), message, error);
        return false;
    }
    out = std::move(record);
    return true;
}

// Reads JSON text holding an object into `out`, starting from the values `out` holds. On any
// error (not JSON, not an object, a member of the wrong kind) `out` is left unchanged and false
// is returned; the message goes to `error` when given, else to the log. Never throws.
template <JsonRecord T>
bool ReadJson(std::string_view text, T& out, std::string* error = nullptr) {
    nlohmann::json value;
    std::string message;
    if (!json_detail::ParseObject(text, value, message)) {
        json_detail::Report(VoxaJsonRecordName(static_cast<const T*>(nullptr)), message, error);
        return false;
    }
    return ReadJsonValue(value, out, error);
}

}  // namespace engine

#define VOXA_JSON_DETAIL_FIELD(field) voxaJsonReader.Field(#field, voxaJsonRecord.field);

// Declares the fields a record is read with, by name: VOXA_JSON_RECORD(GetTokenSsoid, ssoid,
// token). Use it in the record's own namespace. Fields may be strings, bool, numbers, records
// declared the same way, std::vector of these, or nlohmann::json (taken as it is).
#define VOXA_JSON_RECORD(Type, ...)                                                         \
    [[maybe_unused]] inline void VoxaJsonFields(::engine::JsonObjectReader& voxaJsonReader, \
                                                Type& voxaJsonRecord) {                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VOXA_JSON_DETAIL_FIELD, __VA_ARGS__))      \
    }                                                                                       \
    [[maybe_unused]] inline const char* VoxaJsonRecordName(const Type*) {                   \
        return #Type;                                                                       \
    }
