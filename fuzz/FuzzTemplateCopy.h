#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/resources/Template.h"

namespace voxa::fuzz {

// Reads `data` as a template file and, when it reads, copies it into the live scene under a
// hidden holder (so that none of its components starts), then destroys the copy.
inline void ReadAndCopyTemplate(const std::uint8_t* data, std::size_t size) {
    engine::AssetFile file{"VOXA/Prefabs/Fuzz", "VOXA/Prefabs/Fuzz.prefab.json",
                           std::string(reinterpret_cast<const char*>(data), size)};
    const std::shared_ptr<const engine::Template> read = engine::Template::Read(file);
    if (!read) return;
    engine::SceneObject& holder = engine::SceneObject::Create("Holder");
    holder.SetActive(false);
    read->Instantiate(&holder.GetTransform());
    engine::DestroyImmediate(&holder);
}

}  // namespace voxa::fuzz
