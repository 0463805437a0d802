#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace engine {

class Engine;
class DataSceneSource;
class Window;

// Runs the game: settings store, assets, engine, window and renderer (unless headless), the frame
// loop, and the state report on exit. With a screenshot path it draws offscreen for the frames
// asked for (one by default) and writes the last one as a PNG.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    // Adds a named section to the --state report; `section` runs after the last frame, and a
    // section that answers null is left out.
    void AddStateSection(std::string name, std::function<nlohmann::json()> section);

    // Runs until the player quits, the game asks to quit, or the frame count is reached.
    // `onStart` runs once the engine exists and before the first scene loads. Answers the exit
    // code of the process.
    int Run(const std::function<void(Engine&)>& onStart = {});

private:
    void SeedRandom() const;
    bool Prepare();
    void RunHeadless(Engine& engine);
    int RunWindowedLoop(Engine& engine, Window& window);
    int RunScreenshot(Engine& engine, Window& window);
    bool FrameLimitReached(const Engine& engine) const;
    nlohmann::json StateReport(const Engine& engine, const std::string& sceneName) const;
    nlohmann::json StateSections() const;

    AppOptions options_;
    std::unique_ptr<DataSceneSource> sceneSource_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> stateSections_;
};

// Where the shipped assets are when --assets is not given: "assets" beside the executable, else
// the source tree's assets folder of a developer build.
std::filesystem::path DefaultAssetsDir();

}  // namespace engine
