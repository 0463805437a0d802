#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

// Scenes from the packaged content: the build list "<folder>/BuildList.json" (a JSON array of
// scene names; the position of a name is its build index) and one scene file per name,
// "<folder>/<name>.scene.json" (see SceneData.h). The build list is read on first use; a missing
// or broken list is reported once and counts as empty.
class DataSceneSource : public SceneSource {
public:
    explicit DataSceneSource(std::string folder = "VOXA/Scenes");

    std::optional<std::string> NameOfBuildIndex(int buildIndex) const override;
    int BuildIndexOf(const std::string& name) const override;
    bool Populate(const std::string& name, Scene& scene) override;

    const std::vector<std::string>& BuildList() const;

private:
    std::string folder_;
    mutable std::optional<std::vector<std::string>> buildList_;
};

}  // namespace engine
