/*
 * Sets up one run of the game, puts it through one of three frame loops and reports how it ended.
 * Run opens a window unless nothing is drawn, lets Prepare install the settings and mount the
 * assets, builds the engine, loads the first scene and enters the windowed, screenshot or headless
 * loop. The loops share KeepsRunning and DriveFrame: a frame driver acts between stepping and
 * presenting, and its stop request comes back through driverExitCode_. The driver and the frame
 * report finish while the engine still lives; only then does it shut down and the state report get
 * printed.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <iostream>
#include <random>
#include <thread>
#include <utility>

#include "engine/app/EngineModules.h"
#include "engine/app/FramePacer.h"
#include "engine/app/LargeBlocks.h"
#include "engine/app/Letterbox.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Assets.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/settings/SettingsStore.h"
#include "engine/settings/WriteJournal.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Game time per frame where the wall clock must not matter: 600 frames are 10 seconds of play,
// however fast they run.
constexpr double kHeadlessFrameSec = 1.0 / 60.0;

// The switch has no default, so a compiler can warn about an enumerator without a name; a value
// outside the enum falls through to "?".
const char* SettingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
        case SettingType::String:
            return "string";
    }
    return "?";
}

// Follows Linux's link to the running binary, so the answer does not depend on where the program
// was started. If the link cannot be read, the current directory stands in.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::string SceneChoices(const std::vector<std::string>& scenes) {
    if (scenes.empty()) return "the build list names no scene";
    std::string text = "the scenes are:";
    // Comparing addresses finds the first element itself, so a later scene with an equal name
    // still gets its comma: "a" and "b" give "the scenes are: a, b".
    for (const std::string& name : scenes)
        text += (&name == &scenes.front() ? " " : ", ") + name;
    return text;
}

}  // namespace

glm::ivec2 Application::WindowSize() const {
    // A headless run's pictures show the screen it plays on without them.
    if (options_.headless && !options_.windowSizeGiven) return ui::UiSystem::kHeadlessScreen;
    return {options_.windowWidth, options_.windowHeight};
}

// Needs the UI system, so Run calls this after InstallEngineModules; without that system it does
// nothing.
void Application::PlayOnWindowSizeWithoutDrawing(Engine& engine) const {
    if (!options_.headless || !options_.windowSizeGiven) return;
    ui::UiSystem* ui = engine.GetSystem<ui::UiSystem>();
    if (!ui) return;
    // The part a drawn run would draw into, letterboxed the same way.
    const glm::ivec4 viewport = LetterboxViewport(WindowSize());
    ui->SetScreenSize({viewport.z, viewport.w});
}

// The application as its frame driver sees it during one run.
class Application::DriverControl : public FrameControl {
public:
    // The window is null in a run that draws nothing. The control owns none of the three and lives
    // as a local of one loop, which they outlast.
    DriverControl(Application& app, Engine& engine, Window* window)
        : app_(app), engine_(engine), window_(window) {}

    // The current frame is still presented, as the loop looks at the code when it next asks
    // KeepsRunning. That asks whether a code is set, not its value, so Stop(0) ends the run too.
    void Stop(int exitCode) override { app_.driverExitCode_ = exitCode; }
    Image CaptureFrame() override {
        // The qualified name reaches the free function, which this method of the same name would
        // otherwise hide.
        return window_ ? engine::CaptureFrame(window_->DrawableSize()) : Image{};
    }
    nlohmann::json StateReport() const override {
        nlohmann::json report = app_.StateReport(engine_, engine_.Scenes().ActiveScene().Name());
        // A section replaces a built-in entry of the same name, as it does in the report printed
        // on exit.
        report.update(app_.StateSections());
        return report;
    }

private:
    Application& app_;
    Engine& engine_;
    Window* window_;
};

// Without a source folder compiled in, the path beside the executable is answered even if it does
// not exist, so that the mount error in Prepare can name it.
std::filesystem::path DefaultAssetsDir() {
    const auto beside = ExecutableDir() / "assets";
    if (std::filesystem::is_directory(beside)) return beside;
#ifdef VOXA_SOURCE_ASSETS_DIR
    return VOXA_SOURCE_ASSETS_DIR;
#else
    return beside;
#endif
}

Application::Application(AppOptions options) : options_(std::move(options)) {}

// Defined here because the header only forward-declares DataSceneSource, and destroying its
// unique_ptr needs the complete type.
Application::~Application() = default;

void Application::SetFrameDriver(std::unique_ptr<FrameDriver> driver) {
    driver_ = std::move(driver);
}

// Sections are kept in the order added. If two share a name, StateSections lets the later one win
// unless it answers null.
void Application::AddStateSection(std::string name, std::function<nlohmann::json()> section) {
    stateSections_.emplace_back(std::move(name), std::move(section));
}

// A player's game draws fresh numbers each start (a new install's guest number among them);
// headless and screenshot runs keep the fixed default so that they repeat without --seed.
void Application::SeedRandom() const {
    // A given seed wins in every kind of run, headless and screenshot runs included.
    if (options_.seed) {
        Random::Global().Seed(*options_.seed);
    } else if (!options_.headless && !options_.screenshot) {
        const std::uint32_t seed = std::random_device{}();
        Random::Global().Seed(seed);
        spdlog::info("Random seed {} (run again with --seed {} to repeat it)", seed, seed);
    }
}

// Runs before the engine exists, so the random numbers, settings and assets are in place for its
// modules and scenes. False, when the assets cannot be mounted, makes Run answer 1.
bool Application::Prepare() {
    SeedRandom();
    if (options_.fontPath) ui::SetDefaultFontPath(*options_.fontPath);

    const auto dataDir = options_.dataDir.value_or(DefaultDataDir());
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dataDir / "settings.db");
    if (options_.traceWrites) {
        std::shared_ptr<WriteJournal> journal = WriteJournal::Open(*options_.traceWrites);
        // Without a journal the run goes on untraced. The listener holds a shared pointer by
        // value, which keeps the journal open as long as the store may call it.
        if (journal)
            store->SetCommitListener([journal](std::string_view key, const SettingValue& value) {
                journal->Note(key, value);
            });
    }
    // Ownership of the store leaves this function here, so the listener has to be attached before.
    Settings::Install(std::move(store));

    const auto assetsDir = options_.assetsDir.value_or(DefaultAssetsDir());
    if (!Assets::Mount(assetsDir)) {
        spdlog::error("Cannot mount the assets at '{}'", assetsDir.string());
        return false;
    }
    return true;
}

int Application::Run(const std::function<void(Engine&)>& onStart) {
    // Before the window: what opening it logs goes to standard error and into the report.
    InitLogging();
    KeepLargeBlocksOutOfTheHeap();
    std::unique_ptr<Window> window;
    // A driver's screenshots need pictures even in a headless run: it then draws offscreen.
    const bool drawsHeadless = options_.headless && driver_ && driver_->NeedsPictures();
    const bool offscreen = options_.screenshot || drawsHeadless;
    if (drawsHeadless) spdlog::info("Headless run with screenshots: drawing offscreen");
    if (!options_.headless || drawsHeadless) {
        // A screenshot needs no display: Mesa draws into an offscreen surface.
        if (offscreen) PreferOffscreenVideoDriver();
        std::string error;
        const glm::ivec2 size = WindowSize();
        window = Window::Open("VOXA", size.x, size.y, error);
        if (!window && drawsHeadless) {
            std::cerr << "voxa: cannot draw offscreen for the screenshots (" << error << ")\n";
            return 2;
        }
        if (!window) {
            std::cerr << "voxa: no display to open a window on (" << error
                      << "); to run without one: voxa --headless --frames 600\n";
            return 2;
        }
    }
    if (!Prepare()) return 1;
    sceneSource_ = std::make_unique<DataSceneSource>();
    // A mistyped scene name is caught before the engine is built, and the message lists the valid
    // ones. A negative index means the name is not in the build list.
    if (options_.scene && sceneSource_->BuildIndexOf(*options_.scene) < 0) {
        std::cerr << "voxa: there is no scene '" << *options_.scene << "'; "
                  << SceneChoices(sceneSource_->BuildList()) << "\n";
        return 2;
    }

    // Declared after the window, so on each way out the engine is destroyed first, while the
    // window and its context still exist.
    Engine engine;
    RegisterEngineComponents();
    InstallEngineModules(engine,
                         window && !offscreen ? SoundOutput::DeviceIfAny : SoundOutput::Silent);
    if (!window) PlayOnWindowSizeWithoutDrawing(engine);
    if (window) {
        // The callbacks keep a plain pointer, which holds because the window outlives the engine.
        // They ask for the size and viewport on each call, so a resized window needs no extra
        // notice.
        Window* w = window.get();
        InstallRender(engine, w->Context(), [w] { return w->DrawableSize(); }).SetViewport([w] {
            return w->Viewport();
        });
    }
    // The engine gets a plain pointer; the source is a member of the application and so outlives
    // the local engine.
    engine.Scenes().SetSource(sceneSource_.get());
    if (onStart) onStart(engine);
    if (options_.scene)
        engine.Scenes().LoadScene(*options_.scene);
    else if (sceneSource_->NameOfBuildIndex(0))
        engine.Scenes().LoadScene(0);
    // Carries out the load requested above before the first frame is stepped. With no scene given
    // and an empty build list there is no request.
    engine.Scenes().ApplyPendingLoad();
    if (options_.frameReport) {
        frameReport_ = std::make_unique<FrameReport>();
        if (!frameReport_->Open(*options_.frameReport, options_.reportEverySec)) return 1;
        engine.SetMeasuringCosts(true);
    }

    int exitCode = 0;
    // The screenshot loop comes first, so a headless run that draws for its driver and also has a
    // screenshot path writes the PNG. A headless run without that path steps at fixed times, with
    // or without a window.
    if (window && options_.screenshot)
        exitCode = RunScreenshot(engine, *window);
    else if (window && !drawsHeadless)
        exitCode = RunWindowedLoop(engine, *window);
    else
        exitCode = RunHeadless(engine, window.get());
    if (driver_) driver_->RunEnded(engine);
    if (frameReport_) frameReport_->Finish(engine);

    // Copied now because the report is built after the shutdown, when the scene is gone.
    const std::string sceneName = engine.Scenes().ActiveScene().Name();
    // The sections read the scene, which shutting down takes away; problems of the shutdown
    // itself still reach the report.
    nlohmann::json sections = options_.printState ? StateSections() : nlohmann::json::object();
    engine.Shutdown();
    // Nothing draws text any more: the font's faces close before SDL goes.
    ui::Font::ResetDefault();
    if (options_.printState) {
        nlohmann::json report = StateReport(engine, sceneName);
        report.update(sections);
        std::cout << report.dump(2) << std::endl;
    }
    return exitCode;
}

// A negative count means no limit. Zero is reached at once, so no frame runs.
bool Application::FrameLimitReached(const Engine& engine) const {
    return options_.frames >= 0 && engine.GetTime().frameCount >= options_.frames;
}

bool Application::KeepsRunning(const Engine& engine) const {
    return !engine.QuitRequested() && !FrameLimitReached(engine) && !driverExitCode_;
}

void Application::DriveFrame(DriverControl& control, Engine& engine) {
    if (driver_) driver_->AfterFrame(engine, control);
}

void Application::NoteFrameShown() {
    // Start-up timing (tools/startup) reads this line as it is written.
    if (std::exchange(firstFrameShown_, true)) return;
    spdlog::info("The first frame is shown");
    // Without the flush the line could wait in a buffer and the timing would read it late.
    spdlog::default_logger()->flush();
}

// Called after presenting and before any pacing sleep: the time includes a swap that waits for the
// display, but not the sleep.
void Application::ReportFrame(Engine& engine, std::chrono::steady_clock::time_point frameStart) {
    if (!frameReport_) return;
    frameReport_->AfterFrame(
        engine,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
}

int Application::RunHeadless(Engine& engine, Window* offscreen) {
    DriverControl control(*this, engine, offscreen);
    // A fixed frame time makes headless runs repeatable for a seed.
    while (KeepsRunning(engine)) {
        // False from PumpEvents ends the run, in the other two loops as well.
        if (offscreen && !offscreen->PumpEvents()) break;
        const auto frameStart = std::chrono::steady_clock::now();
        engine.Step(kHeadlessFrameSec);
        // Has to come before Present: the driver may read the picture back, and a swap leaves the
        // back buffer undefined.
        DriveFrame(control, engine);
        if (offscreen) offscreen->Present();
        ReportFrame(engine, frameStart);
    }
    return driverExitCode_.value_or(0);
}

int Application::RunScreenshot(Engine& engine, Window& window) {
    DriverControl control(*this, engine, &window);
    // Fixed frame times, as in headless runs, so that a seed gives the same picture; no pacing.
    // A driver's run lasts until the driver stops it unless the frames are given.
    const int frames = options_.frames >= 0 ? options_.frames : (driver_ ? -1 : 1);
    Image last;
    while (KeepsRunning(engine) && (frames < 0 || engine.GetTime().frameCount < frames)) {
        if (!window.PumpEvents()) break;
        engine.Step(kHeadlessFrameSec);
        // Each frame is captured, since a quit or the driver can make any of them the last.
        last = CaptureFrame(window.DrawableSize());
        DriveFrame(control, engine);
        window.Present();
    }
    // Reached with --frames 0, or when the run ends before its first step. The exit code is then
    // 1, whatever the driver asked for.
    if (last.Empty()) {
        spdlog::error("No frame was drawn for the screenshot '{}'", options_.screenshot->string());
        return 1;
    }
    if (!WritePng(*options_.screenshot, last)) return 1;
    spdlog::info("Screenshot of frame {} written to '{}'", engine.GetTime().frameCount,
                 options_.screenshot->string());
    return driverExitCode_.value_or(0);
}

int Application::RunWindowedLoop(Engine& engine, Window& window) {
    using Clock = FramePacer::Clock;
    FramePacer pacer;
    pacer.SetSwapRate(window.SetVsync(true));
    DriverControl control(*this, engine, &window);
    auto last = Clock::now();
    while (KeepsRunning(engine)) {
        if (!window.PumpEvents()) break;
        // An unfocused game is paused but still handles events about 20 times a second. Moving
        // `last` along keeps the pause out of the first step after focus returns.
        if (!window.HasFocus() && !engine.RunInBackground()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            continue;
        }
        const auto frameStart = Clock::now();
        // Measured from frame start to frame start, so the swap and the pacing sleep count as game
        // time.
        engine.Step(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        DriveFrame(control, engine);
        window.Present();
        NoteFrameShown();
        ReportFrame(engine, frameStart);
        // No deadline means going straight on, either without a target rate or because the swap
        // does the waiting.
        if (const auto next = pacer.Deadline(engine.TargetFrameRate(), frameStart))
            std::this_thread::sleep_until(*next);
    }
    return driverExitCode_.value_or(0);
}

nlohmann::json Application::StateReport(const Engine& engine, const std::string& sceneName) const {
    nlohmann::json report;
    report["frames"] = engine.GetTime().frameCount;
    report["scene"] = sceneName;
    nlohmann::json settings = nlohmann::json::object();
    for (const SettingEntry& e : Settings::Current().All()) {
        nlohmann::json value;
        // Stores whichever type the variant holds, so a number stays a number in the JSON.
        std::visit([&value](const auto& v) { value = v; }, e.value);
        settings[e.key] = {{"type", SettingTypeName(e.type)}, {"value", value}};
    }
    report["settings"] = std::move(settings);
    nlohmann::json problems = nlohmann::json::array();
    for (const LogLine& line : RecordedProblems())
        problems.push_back(
            {{"level", spdlog::level::to_string_view(line.level).data()}, {"text", line.text}});
    const ProblemCounts counted = CountedProblems();
    // The list can be shorter than the count: 120 counted with 100 listed reports 20. The size has
    // to be read before the list is moved into the report below.
    if (const std::size_t all = counted.warnings + counted.errors; all > problems.size())
        report["problemsNotListed"] = all - problems.size();
    report["problems"] = std::move(problems);
    return report;
}

nlohmann::json Application::StateSections() const {
    // A section with nothing to say (null) is left out, so a report names only what ran.
    nlohmann::json sections = nlohmann::json::object();
    for (const auto& [name, section] : stateSections_)
        if (nlohmann::json value = section(); !value.is_null()) sections[name] = std::move(value);
    return sections;
}

}  // namespace engine
