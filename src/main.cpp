// voxa: the game's executable.
#include <CLI/CLI.hpp>

#include "devtools/DevtoolsComponents.h"
#include "engine/app/Application.h"
#include "engine/pool/SpawnPools.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/GameComponents.h"
#include "platform/DesktopSdk.h"
#include "platform/PlatformComponents.h"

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
    CLI11_PARSE(cli, argc, argv);
    sdk.videoReady = videoReady == "yes";
    // Headless runs step faster than the clock: the SDK's answers keep to the frames' time.
    sdk.answersInFrameTime = options.headless;

    engine::Application app(std::move(options));
    app.AddStateSection("towerDemo", DevtoolsState);
    return app.Run([&sdk](engine::Engine& engine) {
        RegisterGameComponents();
        RegisterDevtoolsComponents();
        RegisterPlatformComponents();
        AndroidInvoke::InstallDesktopSdk(engine, sdk);
        // The spawn pools find their templates where the game's object pool caches them.
        engine::SpawnPools::SetDefaultResolver(&VOXA_WObjectPool::GetTemplate);
    });
}
