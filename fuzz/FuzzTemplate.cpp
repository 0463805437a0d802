// Template files: read, and a template that reads is copied into a live scene (its references
// remapped into the copy) under a hidden holder, so that none of its components starts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Template.h"
#include "fuzz/FuzzComponents.h"
#include "fuzz/FuzzLog.h"

namespace {

engine::Engine& World() {
    static auto* engine = new engine::Engine();  // lives as long as the fuzzer
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    voxa::fuzz::RegisterFuzzComponents();
    World();
    engine::AssetFile file{"VOXA/Prefabs/Fuzz", "VOXA/Prefabs/Fuzz.prefab.json",
                           std::string(reinterpret_cast<const char*>(data), size)};
    const std::shared_ptr<const engine::Template> read = engine::Template::Read(file);
    if (!read) return 0;
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.SetActive(false);
    read->Instantiate(&holder.GetTransform());
    engine::DestroyImmediate(&holder);
    return 0;
}
