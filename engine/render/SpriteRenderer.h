#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad in its object's XY plane, facing -Z, sized by the sprite's pixels per
// unit and placed by its pivot, tinted by `color`. Drawn in the transparent pass.
// Data fields (besides the renderer's): sprite (a sprite's path), color, flipX, flipY.
class SpriteRenderer : public Renderer {
    VOXA_COMPONENT(SpriteRenderer, Renderer)

public:
    static void Describe(TypeBuilder<SpriteRenderer>& type);
    std::string_view DefaultShader() const override { return "Sprite"; }

    std::shared_ptr<const Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
