/*
 * Reads and writes the preload list as JSON. Read checks the entries in turn, stops at the first
 * bad one with a message giving its index from 0, and replaces `out` only when the whole array has
 * passed. Write produces the same two keys that Read accepts.
 */
#include "engine/pool/SpawnPreload.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"

namespace engine {

bool FieldCodec<std::vector<SpawnPreload>>::Read(const nlohmann::json& j,
                                                 std::vector<SpawnPreload>& out, FieldReadContext&,
                                                 std::string& error) {
    if (!j.is_array()) {
        error = "expected an array of {\"template\": name, \"count\": n}";
        return false;
    }
    std::vector<SpawnPreload> read;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& entry = j[i];
        if (!entry.is_object()) {
            error = fmt::format("preload {}: expected {{\"template\": name, \"count\": n}}", i);
            return false;
        }
        for (const auto& [key, value] : entry.items()) {
            // A misspelt key is named in the message instead of showing up as a missing one.
            if (key != "template" && key != "count") {
                error = fmt::format("preload {}: unknown key \"{}\"", i, key);
                return false;
            }
        }
        const auto name = entry.find("template");
        if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
            error = fmt::format("preload {}: \"template\" must name a template", i);
            return false;
        }
        const auto count = entry.find("count");
        // The type is tested before the value is fetched, so 40.0 or "40" is refused rather than
        // converted. Comparing as long long lets 5000000000 be refused before the narrowing to int
        // below.
        if (count == entry.end() || !count->is_number_integer() || count->get<long long>() < 0 ||
            count->get<long long>() > 100000) {
            error = fmt::format("preload {}: \"count\" must be a whole number from 0 to 100000", i);
            return false;
        }
        read.push_back({name->get<std::string>(), count->get<int>()});
    }
    out = std::move(read);
    return true;
}

nlohmann::json FieldCodec<std::vector<SpawnPreload>>::Write(
    const std::vector<SpawnPreload>& preloads) {
    nlohmann::json j = nlohmann::json::array();
    for (const SpawnPreload& p : preloads)
        j.push_back({{"template", p.templateName}, {"count", p.count}});
    return j;
}

}  // namespace engine
