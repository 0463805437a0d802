#pragma once

#include <chrono>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/FrameReport.h"

namespace engine {

class Engine;
class DataSceneSource;
class Window;

// Runs the game: settings store, assets, engine, window and renderer (unless headless), the frame
// loop, and the state report on exit. With a screenshot path it draws offscreen for the frames
// asked for (one by default, unless a frame driver runs) and writes the last one as a PNG.
class Application {
public:
    explicit Application(AppOptions options);
    ~Application();

    // Adds a named section to the --state report; `section` runs after the last frame, and a
    // section that answers null is left out.
    void AddStateSection(std::string name, std::function<nlohmann::json()> section);

    // Lets `driver` play the run, frame by frame. A headless run whose driver takes screenshots
    // draws offscreen; without --frames, a driver's run lasts until the driver stops it.
    void SetFrameDriver(std::unique_ptr<FrameDriver> driver);

    // Runs until the player quits, the game asks to quit, or the frame count is reached.
    // `onStart` runs once the engine exists and before the first scene loads. Answers the exit
    // code of the process.
    int Run(const std::function<void(Engine&)>& onStart = {});

private:
    void SeedRandom() const;
    class DriverControl;

    // The size of the window, or of a headless run's offscreen pictures. A headless run plays on
    // one screen whether it draws or not, so that taking pictures never changes its game.
    glm::ivec2 WindowSize() const;
    // A headless run that draws nothing plays on the screen --window-size names, as drawn.
    void PlayOnWindowSizeWithoutDrawing(Engine& engine) const;

    bool Prepare();
    // `offscreen`: the hidden window a headless run draws into for its driver's screenshots.
    int RunHeadless(Engine& engine, Window* offscreen = nullptr);
    int RunWindowedLoop(Engine& engine, Window& window);
    int RunScreenshot(Engine& engine, Window& window);
    bool FrameLimitReached(const Engine& engine) const;
    bool KeepsRunning(const Engine& engine) const;
    void DriveFrame(DriverControl& control, Engine& engine);
    void ReportFrame(Engine& engine, std::chrono::steady_clock::time_point frameStart);
    void NoteFrameShown();
    nlohmann::json StateReport(const Engine& engine, const std::string& sceneName) const;
    nlohmann::json StateSections() const;

    AppOptions options_;
    std::unique_ptr<DataSceneSource> sceneSource_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> stateSections_;
    std::unique_ptr<FrameDriver> driver_;
    std::optional<int> driverExitCode_;         // set when the driver stopped the run
    std::unique_ptr<FrameReport> frameReport_;  // with --frame-report
    bool firstFrameShown_ = false;
};

// Where the shipped assets are when --assets is not given: "assets" beside the executable, else
// the source tree's assets folder of a developer build.
std::filesystem::path DefaultAssetsDir();

}  // namespace engine
