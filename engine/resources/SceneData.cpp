/*
 * Turns a scene file into a private master scene and copies that master into live scenes. Read
 * checks the top level of the JSON, passes the object entries to one TreeReader and gives null at
 * the first problem, so a SceneData exists only for a file that was read completely.
 */
#include "engine/resources/SceneData.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/resources/TreeReader.h"

namespace engine {

SceneData::SceneData(std::string path, std::unique_ptr<Scene> scene)
    : path_(std::move(path)), scene_(std::move(scene)) {
    // Uses the member, since the parameter has been moved from and is null by now. The collected
    // pointers stay valid because scene_ owns the objects and lives as long as they do.
    for (SceneObject* root : scene_->Roots())
        roots_.push_back(root);
}

std::shared_ptr<const SceneData> SceneData::Read(const AssetFile& file) {
    const std::optional<nlohmann::json> json = TreeReader::Parse(file.path, file.data);
    if (!json) return nullptr;
    auto scene = std::make_unique<Scene>(std::string(file.request), -1, nullptr);
    TreeReader reader(file.path, *scene, TreeReader::References::FromSceneRoots);
    if (!json->is_object()) {
        reader.FailFile("a scene file must be a JSON object with \"objects\"");
        return nullptr;
    }
    for (const auto& [key, value] : json->items()) {
        if (key != "name" && key != "objects") {
            reader.FailFile(fmt::format("unknown key \"{}\"", key));
            return nullptr;
        }
    }
    // Only the type of "name" is checked; the scene is named after the request.
    if (auto name = json->find("name"); name != json->end() && !name->is_string()) {
        reader.FailFile("\"name\" must be a string");
        return nullptr;
    }
    auto objects = json->find("objects");
    if (objects == json->end() || !objects->is_array()) {
        reader.FailFile("\"objects\" must be an array of object entries");
        return nullptr;
    }
    for (std::size_t i = 0; i < objects->size(); ++i)
        if (!reader.ReadRoot((*objects)[i], i)) return nullptr;
    if (!reader.Finish()) return nullptr;
    // The constructor is private, so std::make_shared cannot be used here.
    return std::shared_ptr<const SceneData>(
        new SceneData(std::string(file.request), std::move(scene)));
}

void SceneData::Populate(Scene& scene) const {
    CloneTrees(roots_, scene);
}

}  // namespace engine
