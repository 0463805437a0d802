// Material files as the resource loader hands them over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Material.h"
#include "fuzz/FuzzLog.h"

// Copies the input into an in-memory material file and reads it; input that does not read ends the
// run early. For a material that reads, each listed colour, float and texture is looked up again
// by its own name, with the results dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    engine::AssetFile file{"VOXA/Materials/fuzz", "VOXA/Materials/fuzz.mat.json",
                           std::string(reinterpret_cast<const char*>(data), size)};
    const auto material = engine::Material::Read(file);
    if (!material) return 0;
    for (const auto& [name, colour] : material->Colors())
        (void)material->GetColor(name);
    for (const auto& [name, value] : material->Floats())
        (void)material->GetFloat(name);
    for (const auto& [name, path] : material->Textures())
        (void)material->GetTexture(name);
    return 0;
}
