/*
 * Reads one object tree into a scene of its own and clones it on demand; the reader must succeed
 * in both ReadRoot and Finish before a Template is made.
 */
#include "engine/resources/Template.h"

#include "engine/resources/TreeReader.h"

namespace engine {

Template::Template(std::string path, std::unique_ptr<Scene> scene, SceneObject& root)
    : path_(std::move(path)), scene_(std::move(scene)), root_(&root) {}

std::shared_ptr<const Template> Template::Read(const AssetFile& file) {
    const std::optional<nlohmann::json> json = TreeReader::Parse(file.path, file.data);
    if (!json) return nullptr;
    auto scene = std::make_unique<Scene>(std::string(file.request), -1, nullptr);
    // Has to be a named local: a temporary would be gone before ReadRoot, while this one lasts
    // until Read returns.
    TreeReader::Including guard{std::string(file.request)};
    TreeReader reader(file.path, *scene, TreeReader::References::FromRoot);
    SceneObject* root = reader.ReadRoot(*json);
    if (!root || !reader.Finish()) return nullptr;
    return std::shared_ptr<const Template>(
        new Template(std::string(file.request), std::move(scene), *root));
}

SceneObject& Template::Instantiate(Transform* parent) const {
    return Clone(*root_, parent);
}

}  // namespace engine
