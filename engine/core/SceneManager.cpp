/*
 * Replaces the active scene when a load is applied, next to a second scene whose objects outlive
 * the change. A request is only stored at first; applying it resolves name and build index through
 * the source, destroys the old roots, installs an empty scene and has the source fill it. The
 * request is checked before the old scene is touched, so a refused load leaves that scene in
 * place.
 */
#include "engine/core/SceneManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("Untitled", -1, &engine)),
      kept_(std::make_unique<Scene>("KeptAcrossLoads", -1, &engine)) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& name) {
    pending_ = Request{name, -1};
}

void SceneManager::LoadScene(int buildIndex) {
    pending_ = Request{{}, buildIndex};
}

namespace {

void DestroyRoots(Scene& scene) {
    // Roots() returns a copy, which this loop needs because destroying a root erases it from the
    // scene's own list.
    for (SceneObject* root : scene.Roots())
        DestroyImmediate(root);
}

}  // namespace

void SceneManager::ApplyPendingLoad() {
    if (!pending_) return;
    // Taken out and cleared before any callback can run, so a load requested from an OnDestroy
    // stays pending for the next call.
    Request request = std::move(*pending_);
    pending_.reset();
    if (!source_) {
        spdlog::error("Cannot load a scene: no scene source is set");
        return;
    }
    if (request.name.empty()) {
        std::optional<std::string> name = source_->NameOfBuildIndex(request.buildIndex);
        if (!name) {
            spdlog::error(
                "Cannot load the scene at build index {}: the build list has no such entry",
                request.buildIndex);
            return;
        }
        request.name = *name;
    }
    const int buildIndex = source_->BuildIndexOf(request.name);
    if (buildIndex < 0) {
        spdlog::error("Cannot load the scene '{}': it is not in the build list", request.name);
        return;
    }
    ResetActive(request.name, buildIndex);
    if (!source_->Populate(request.name, *active_))
        spdlog::error("The scene '{}' could not be built; it stays empty", request.name);
    spdlog::info("Loaded scene '{}'", request.name);
}

void SceneManager::ResetActive(std::string name, int buildIndex) {
    // The objects are destroyed here because the Scene destructor would drop them without their
    // callbacks.
    DestroyRoots(*active_);
    active_ = std::make_unique<Scene>(std::move(name), buildIndex, &engine_);
}

void SceneManager::DestroyAll() {
    DestroyRoots(*active_);
    DestroyRoots(*kept_);
}

}  // namespace engine
