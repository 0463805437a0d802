#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Asks `ui` to upload the pictures of the images and raw images at and below `root`, shown or
// hidden, ahead of their first draw: a screen built now and shown minutes later. Texts are left
// out: they are rendered when they show.
void AskPictureUploadsUnder(UiSystem& ui, const SceneObject& root);

}  // namespace engine::ui
