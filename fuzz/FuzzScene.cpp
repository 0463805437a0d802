// Scene files: read, and a scene that reads is copied into a scene of its own that no engine
// runs, so that its objects are made and wired but none of its components starts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/resources/SceneData.h"
#include "fuzz/FuzzComponents.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    voxa::fuzz::RegisterFuzzComponents();
    engine::AssetFile file{"VOXA/Scenes/Fuzz", "VOXA/Scenes/Fuzz.scene.json",
                           std::string(reinterpret_cast<const char*>(data), size)};
    const std::shared_ptr<const engine::SceneData> read = engine::SceneData::Read(file);
    if (!read) return 0;
    engine::Scene scene("Fuzz", -1, nullptr);
    read->Populate(scene);
    return 0;
}
