#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Where scenes come from: the build list (names by index) and how to fill a scene by name.
// engine/resources provides the one that reads scene data files.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual std::optional<std::string> NameOfBuildIndex(int buildIndex) const = 0;
    virtual int BuildIndexOf(const std::string& name) const = 0;
    // Fills `scene` with the objects of the named scene; false when it does not exist or is
    // broken (the source logs why).
    virtual bool Populate(const std::string& name, Scene& scene) = 0;
};

// The loaded scenes: the active one, and one that holds the objects kept across loads.
// Loading replaces the active scene at the end of the frame.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene& ActiveScene() { return *active_; }
    Scene& KeptScene() { return *kept_; }
    std::array<Scene*, 2> LoadedScenes() const { return {active_.get(), kept_.get()}; }

    void SetSource(SceneSource* source) { source_ = source; }
    SceneSource* Source() const { return source_; }

    // Requests a load at the end of the frame; the last request of a frame wins.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    bool HasPendingLoad() const { return pending_.has_value(); }

    // Carries out a requested load: every object of the active scene is destroyed (with its
    // callbacks), then the new scene is built.
    void ApplyPendingLoad();
    // Replaces the active scene by an empty one with the given name.
    void ResetActive(std::string name, int buildIndex);
    // Destroys both scenes' objects with their callbacks (engine shutdown).
    void DestroyAll();

private:
    struct Request {
        std::string name;
        int buildIndex = -1;
    };

    Engine& engine_;
    SceneSource* source_ = nullptr;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::optional<Request> pending_;
};

}  // namespace engine
