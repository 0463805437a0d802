// voxa: the game's executable.
#include <CLI/CLI.hpp>

#include "devtools/DevtoolsComponents.h"
#include "engine/app/Application.h"
#include "engine/pool/SpawnPools.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/GameComponents.h"

int main(int argc, char** argv) {
    CLI::App cli{"VOXA: drop the ball through the tower"};
    engine::AppOptions options;
    engine::AddEngineOptions(cli, options);
    CLI11_PARSE(cli, argc, argv);

    engine::Application app(std::move(options));
    app.AddStateSection("towerDemo", DevtoolsState);
    return app.Run([](engine::Engine&) {
        RegisterGameComponents();
        RegisterDevtoolsComponents();
        // The spawn pools find their templates where the game's object pool caches them.
        engine::SpawnPools::SetDefaultResolver(&VOXA_WObjectPool::GetTemplate);
    });
}
