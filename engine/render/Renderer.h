#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldCodecFwd.h"
#include "engine/render/Material.h"

namespace engine {

// A renderer's own copy of its material, made the first time it is asked for. A clone of the
// renderer gets a copy of the copy, so the two never change each other's look.
struct MaterialInstance {
    std::shared_ptr<Material> material;
    std::shared_ptr<const Material> madeFrom;  // the shared material it was copied from
};

template <>
struct FieldCodec<MaterialInstance> {
    static bool Read(const nlohmann::json& j, MaterialInstance& out, FieldReadContext&,
                     std::string& error);
    static nlohmann::json Write(const MaterialInstance&);
    static void Copy(MaterialInstance& dst, const MaterialInstance& src, const CloneMap&);
};

// Base of everything drawn with a material. `sharedMaterial` is the asset as loaded and may be
// shared by many renderers; material() gives this renderer a copy of its own the first time it
// is called (and again after sharedMaterial was replaced), so writing through it never changes
// the asset or the other renderers that use it.
// Data fields: sharedMaterial (a material's path), sortingOrder (draw order among transparent
// renderers, lower first).
class Renderer : public Component {
    VOXA_COMPONENT(Renderer, Component)

public:
    static void Describe(TypeBuilder<Renderer>& type);

    std::shared_ptr<const Material> sharedMaterial;
    int sortingOrder = 0;

    // This renderer's own material, made from the shared one on first use (from an empty
    // material of the renderer's default shader when there is no shared one).
    Material& material();
    // The same material as a shared handle, for handing it to another drawer (a UI image that
    // shows what this renderer shows, and keeps doing so as the material changes).
    std::shared_ptr<Material> MaterialHandle();
    // What is drawn: the renderer's own material when it has a current one, else the shared
    // one; null when neither exists (the renderer then draws with its default look).
    const Material* DrawnMaterial() const;
    bool HasMaterialInstance() const;
    // The shader used when no material is set.
    virtual std::string_view DefaultShader() const { return "Lit"; }

protected:
    Renderer() = default;

private:
    MaterialInstance instance_;
};

}  // namespace engine
