#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Hands a material's properties to a shader's uniforms by name ("_Color" to uniform _Color),
// taking each property the shader reads from the material, or the shader's fallback when the
// material has none. A texture property "_X" binds its texture and sets the uniform "_XOn" to 1
// (0 when the material names no texture or it cannot be loaded). `mainTexture`, when given,
// replaces the material's "_MainTex" (a sprite's picture).
void BindMaterial(ShaderProgram& program, const ShaderInfo& shader, const Material* material,
                  TextureCache& textures,
                  const std::shared_ptr<const Texture>& mainTexture = nullptr);

}  // namespace engine
