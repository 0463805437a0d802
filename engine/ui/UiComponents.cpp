/*
 * Registers the UI's component classes, from RectTransform and Canvas to the widgets, one
 * RegisterComponent call per class. A new UI component class needs its header and its own line
 * here to be registered along with them.
 */
#include "engine/ui/UiComponents.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ShrinkToFitWidth.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

void RegisterUiComponents() {
    RegisterComponent<RectTransform>();
    RegisterComponent<Canvas>();
    RegisterComponent<RectMask2D>();
    RegisterComponent<ShrinkToFitWidth>();
    RegisterComponent<Graphic>();
    RegisterComponent<Image>();
    RegisterComponent<RawImage>();
    RegisterComponent<Text>();
    RegisterComponent<Selectable>();
    RegisterComponent<Button>();
    RegisterComponent<Toggle>();
    RegisterComponent<ToggleGroup>();
    RegisterComponent<Slider>();
    RegisterComponent<ScrollRect>();
    RegisterComponent<InputField>();
}

}  // namespace engine::ui
