/*
 * Keeps a renderer's own material in step with the shared one it was copied from. The copy counts
 * as current only while madeFrom equals sharedMaterial, so after sharedMaterial is replaced,
 * drawing uses the new asset until material() copies again. The codec carries the copy into clones
 * but keeps it out of saved data.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/resources/AssetField.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Renderer)

bool FieldCodec<MaterialInstance>::Read(const nlohmann::json& j, MaterialInstance& out,
                                        FieldReadContext&, std::string& error) {
    // Null is what Write produces, so a written renderer reads back without error.
    if (j.is_null()) return true;
    error = "a renderer's own material is made at run time; give sharedMaterial instead";
    return false;
}

nlohmann::json FieldCodec<MaterialInstance>::Write(const MaterialInstance&) {
    return nullptr;
}

void FieldCodec<MaterialInstance>::Copy(MaterialInstance& dst, const MaterialInstance& src,
                                        const CloneMap&) {
    dst.material = src.material ? std::make_shared<Material>(*src.material) : nullptr;
    // The same pointer is kept, so the copy stays current while the clone has the same
    // sharedMaterial.
    dst.madeFrom = src.madeFrom;
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("sharedMaterial", &Renderer::sharedMaterial)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("materialInstance", &Renderer::instance_);
}

bool Renderer::HasMaterialInstance() const {
    // The first test matters when there is no shared material: both pointers are then null and
    // compare equal before any copy exists.
    return instance_.material && instance_.madeFrom == sharedMaterial;
}

Material& Renderer::material() {
    if (!HasMaterialInstance()) {
        // Replacing the old copy ends references from earlier calls, unless a MaterialHandle still
        // holds it.
        instance_.material =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                           : std::make_shared<Material>("Default", std::string(DefaultShader()));
        instance_.madeFrom = sharedMaterial;
    }
    return *instance_.material;
}

std::shared_ptr<Material> Renderer::MaterialHandle() {
    material();
    return instance_.material;
}

const Material* Renderer::DrawnMaterial() const {
    if (HasMaterialInstance()) return instance_.material.get();
    return sharedMaterial.get();
}

}  // namespace engine
