// Template files naming the game's own components (screens, floors, the ball, the managers):
// read with every engine and game component registered, and copied under a hidden holder so that
// none of them starts.
#include <cstddef>
#include <cstdint>

#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/render/EffectsComponents.h"
#include "engine/resources/Assets.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/FuzzTemplateCopy.h"
#include "game/GameComponents.h"
#include "platform/PlatformComponents.h"

namespace {

engine::Engine& World() {
    static engine::Engine* engine = [] {
        // Templates include the shipped ones by path.
        engine::Assets::Mount(VOXA_FUZZ_ASSETS_DIR);
        engine::RegisterEngineComponents();
        engine::RegisterEffectsComponents();
        RegisterGameComponents();
        RegisterPlatformComponents();
        return new engine::Engine();  // lives as long as the fuzzer
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    World();
    voxa::fuzz::ReadAndCopyTemplate(data, size);
    return 0;
}
