// voxa: the game's executable.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>

#include "devtools/DevtoolsComponents.h"
#include "devtools/ScriptOption.h"
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/pool/SpawnPools.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/GameComponents.h"
#include "game/GameLaunch.h"
#include "game/GameStateReport.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PlatformComponents.h"

namespace {

// The seconds a headless run has played, in its frames' fixed time: the clock given by --clock
// keeps to them, so a run reads the same dates and times however long its frames take to draw.
// Never back: before the engine runs and after it has gone, the last reading holds.
std::function<double()> HeadlessRunSeconds() {
    return [last = 0.0]() mutable {
        if (const engine::Engine* engine = engine::Engine::CurrentOrNull())
            last = std::max(last, engine->GetTime().realTime);
        return last;
    };
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"VOXA: drop the ball through the tower"};
    engine::AppOptions options;
    engine::AddEngineOptions(cli, options);
    // The desktop stands in for the phone's SDK; these say what it answers.
    AndroidInvoke::DesktopSdkOptions sdk;
    std::string videoReady = "yes";
    cli.add_option("--video-ready", videoReady, "Whether the SDK has a rewarded video ready")
        ->check(CLI::IsMember({"yes", "no"}));
    cli.add_option("--channel", sdk.channel, "The advertising channel the SDK names");
    // The game's own options: a run that starts as soon as the game scene is up.
    std::string mode;
    std::optional<int> level;
    cli.add_option("--mode", mode, "Start a run at once in this mode, as the menu's button would")
        ->check(CLI::IsMember({"level", "infinite", "story"}));
    cli.add_option("--level", level, "Store N as the highest level reached before the game starts")
        ->check(CLI::Range(1, 1000000));
    bool autoplay = false;
    cli.add_flag("--autoplay", autoplay,
                 "With --mode: a bot plays the run through injected drags (varied by --seed)")
        ->needs("--mode");
    std::string clock;
    cli.add_option("--clock", clock,
                   "Start the local clock at \"YYYY-MM-DD HH:MM:SS\" (the day of sign-ins, free "
                   "spins and lent skins); it runs on from there, in a headless run at the "
                   "pace of its frames")
        ->check([](const std::string& text) {
            return engine::Clock::Parse(text) ? std::string{}
                                              : "expected a date and time as YYYY-MM-DD HH:MM:SS";
        });
    ScriptOption script;
    script.AddTo(cli);
    CLI11_PARSE(cli, argc, argv);
    sdk.videoReady = videoReady == "yes";
    if (!clock.empty()) {
        const engine::LocalDateTime start = *engine::Clock::Parse(clock);
        if (options.headless)
            engine::Clock::RunFrom(start, HeadlessRunSeconds());
        else
            engine::Clock::RunFrom(start);
    }
    // Headless runs step faster than the clock: the SDK's answers keep to the frames' time.
    sdk.answersInFrameTime = options.headless;
    const bool stopAtScriptEnd = options.frames < 0;
    // The bot's drags vary with the game's seed, so that --seed repeats a whole run.
    const std::optional<std::uint32_t> autoplaySeed =
        autoplay ? std::optional<std::uint32_t>(options.seed.value_or(0)) : std::nullopt;
    GameLaunch::SetRequest({GameLaunch::ModeFromOption(mode), level, autoplaySeed});

    engine::Application app(std::move(options));
    app.AddStateSection("towerDemo", DevtoolsState);
    app.AddStateSection("uiGallery", UiGalleryState);
    app.AddStateSection("sdkGallery", SdkGalleryState);
    app.AddStateSection("game", GameStateReport);

    // The script plays the player's part; the desktop SDK exists once the engine runs.
    std::shared_ptr<AndroidInvoke::DesktopSdkHost> sdkHost;
    ScriptHooks scriptHooks;
    scriptHooks.setVideoReady = [&sdkHost](bool ready) {
        if (sdkHost) sdkHost->SetVideoReady(ready);
    };
    if (!script.Drive(app, std::move(scriptHooks), stopAtScriptEnd))
        return ScriptRunner::kFailedStepExitCode;

    return app.Run([&sdk, &sdkHost](engine::Engine& engine) {
        RegisterGameComponents();
        RegisterDevtoolsComponents();
        RegisterPlatformComponents();
        sdkHost = AndroidInvoke::InstallDesktopSdk(engine, sdk);
        // The spawn pools find their templates where the game's object pool caches them.
        engine::SpawnPools::SetDefaultResolver(&VOXA_WObjectPool::GetTemplate);
    });
}
