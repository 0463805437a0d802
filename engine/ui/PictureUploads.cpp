/*
 * Walks an object tree depth first and asks for the upload of each Image's sprite texture and each
 * RawImage's texture, without checking whether an object is active.
 */
#include "engine/ui/PictureUploads.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace engine::ui {

void AskPictureUploadsUnder(UiSystem& ui, const SceneObject& root) {
    for (const auto& component : root.Components()) {
        // The texture is reached through the sprite, which an Image may lack.
        if (const Image* image = As<Image>(component.get()); image && image->sprite)
            ui.UploadsAhead().Ask(image->sprite->GetTexture());
        if (const RawImage* raw = As<RawImage>(component.get()))
            ui.UploadsAhead().Ask(raw->texture);
    }
    for (const Transform* child : root.GetTransform().Children())
        AskPictureUploadsUnder(ui, child->Owner());
}

}  // namespace engine::ui
