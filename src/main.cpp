// voxa: the game's executable.
#include <CLI/CLI.hpp>

#include "engine/app/Application.h"
#include "game/GameComponents.h"

int main(int argc, char** argv) {
    CLI::App cli{"VOXA: drop the ball through the tower"};
    engine::AppOptions options;
    engine::AddEngineOptions(cli, options);
    CLI11_PARSE(cli, argc, argv);

    engine::Application app(std::move(options));
    return app.Run([](engine::Engine&) { RegisterGameComponents(); });
}
