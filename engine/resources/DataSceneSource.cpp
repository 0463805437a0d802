/*
 * Translates between scene names and build indices, and fills a live scene from its data file.
 * Both lookups go through BuildList, which reads the JSON list on demand and keeps it for the life
 * of the object. Populate does not consult that list; it goes by path straight to the Resources
 * cache.
 */
#include "engine/resources/DataSceneSource.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneData.h"
#include "engine/resources/TreeReader.h"

namespace engine {
namespace {

std::vector<std::string> ReadBuildList(const std::string& path) {
    const std::optional<std::string> text = Assets::ReadText(path);
    if (!text) {
        spdlog::error("{}: no build list; no scene can be loaded by name or index", path);
        return {};
    }
    const std::optional<nlohmann::json> json = TreeReader::Parse(path, *text);
    if (!json) return {};
    // A list with a bad entry is refused whole: dropping one entry would shift every index after
    // it.
    if (!json->is_array() || !std::all_of(json->begin(), json->end(),
                                          [](const nlohmann::json& e) { return e.is_string(); })) {
        spdlog::error("{}: the build list must be a JSON array of scene names", path);
        return {};
    }
    std::vector<std::string> names;
    for (const nlohmann::json& e : *json) {
        std::string name = e.get<std::string>();
        if (std::find(names.begin(), names.end(), name) != names.end())
            spdlog::warn("{}: the scene \"{}\" is listed twice; its first index counts", path,
                         name);
        // A repeated name is still added so that later scenes keep their positions: with ["A",
        // "B", "A", "C"], "C" stays at 3, index 2 still names "A", and BuildIndexOf("A") answers
        // 0.
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

DataSceneSource::DataSceneSource(std::string folder) : folder_(std::move(folder)) {}

const std::vector<std::string>& DataSceneSource::BuildList() const {
    // The optional tells "not read yet" from "read but empty", so a broken list is not read and
    // reported again on each call.
    if (!buildList_) buildList_ = ReadBuildList(folder_ + "/BuildList.json");
    return *buildList_;
}

std::optional<std::string> DataSceneSource::NameOfBuildIndex(int buildIndex) const {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(buildIndex)];
}

int DataSceneSource::BuildIndexOf(const std::string& name) const {
    const auto& list = BuildList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool DataSceneSource::Populate(const std::string& name, Scene& scene) {
    // The local pointer keeps the data alive while it is copied, even if the cache lets go of it
    // meanwhile. The request carries no suffix: "VOXA/Scenes/LogoScene" finds
    // "LogoScene.scene.json" through the suffixes in AssetKind.
    std::shared_ptr<const SceneData> data = Resources::Load<SceneData>(folder_ + "/" + name);
    if (!data) return false;
    data->Populate(scene);
    return true;
}

}  // namespace engine
