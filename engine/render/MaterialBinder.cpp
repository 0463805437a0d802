/*
 * Walks the shader's own property list, so whatever a material sets beyond that list is never
 * sent, and resolves each entry to the material's value or a default, with textures taking units
 * in list order.
 */
#include "engine/render/MaterialBinder.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/render/Material.h"

namespace engine {

void BindMaterial(ShaderProgram& program, const ShaderInfo& shader, const Material* material,
                  TextureCache& textures, const std::shared_ptr<const Texture>& mainTexture) {
    int unit = 0;
    for (const ShaderProperty& p : shader.properties) {
        switch (p.kind) {
            case PropertyKind::Color: {
                const auto value = material ? material->GetColor(p.name) : std::nullopt;
                program.Set(p.name, value.value_or(p.fallback));
                break;
            }
            case PropertyKind::Float: {
                const auto value = material ? material->GetFloat(p.name) : std::nullopt;
                program.Set(p.name, value.value_or(p.fallback.x));
                break;
            }
            case PropertyKind::Texture: {
                std::shared_ptr<const Texture> texture;
                if (mainTexture && p.name == "_MainTex") {
                    texture = mainTexture;
                } else if (material) {
                    texture = material->TextureOf(p.name);
                }
                // The unit has to be selected before the bind, because glBindTexture acts on the
                // active unit. The sampler uniform then gets the same number: 0 for the first
                // texture property, 1 for the second.
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, texture ? textures.Get(texture) : textures.White());
                program.Set(p.name, unit);
                program.Set(std::string(p.name) + "On", texture ? 1.0f : 0.0f);
                ++unit;
                break;
            }
        }
    }
    // Leaves unit 0 active, so a later bind that selects no unit does not land on the last one
    // used here.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
