/*
 * Defines a marker component with no fields or methods of its own.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/ComponentDefinition.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(RectMask2D)

}  // namespace engine::ui
