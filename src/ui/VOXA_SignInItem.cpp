/*
 * Puts texts, pictures and visibility onto the parts of one sign-in day. A setter whose part is
 * not wired does nothing, and the two queries answer false then. No sign-in state is kept here:
 * the queries read back the scene objects that the setters switched.
 */
#include "ui/VOXA_SignInItem.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

VOXA_DEFINE_COMPONENT(VOXA_SignInItem)

void VOXA_SignInItem::Describe(engine::TypeBuilder<VOXA_SignInItem>& type) {
    type.Field("tickImage", &VOXA_SignInItem::tickImage)
        .Field("content", &VOXA_SignInItem::content)
        .Field("itemImage", &VOXA_SignInItem::itemImage)
        .Field("diamondNum", &VOXA_SignInItem::diamondNum);
}

void VOXA_SignInItem::SetDiamondNum(const std::string& text) {
    if (engine::ui::Text* label = diamondNum.Get()) label->SetText(text);
}

void VOXA_SignInItem::SetItemImage(std::shared_ptr<const engine::Sprite> sprite) {
    engine::ui::Image* image = itemImage.Get();
    if (!image) return;
    // A null sprite is reported but still assigned below, so an earlier card picture does not stay
    // up.
    if (!sprite) spdlog::warn("Sign-in item {}: no card picture to show", Owner().Name());
    image->sprite = std::move(sprite);
    // Tests the image's sprite because the parameter has been moved from; without a picture there
    // is no native size to take.
    if (image->sprite) image->SetNativeSize();
}

void VOXA_SignInItem::SetContentActive(bool active) {
    if (engine::SceneObject* object = content.Get()) object->SetActive(active);
}

void VOXA_SignInItem::SetTickActive(bool active) {
    if (engine::ui::RawImage* tick = tickImage.Get()) tick->Owner().SetActive(active);
}

bool VOXA_SignInItem::IsTicked() const {
    const engine::ui::RawImage* tick = tickImage.Get();
    return tick && tick->Owner().ActiveSelf();
}

bool VOXA_SignInItem::IsContentShown() const {
    const engine::SceneObject* object = content.Get();
    return object && object->ActiveSelf();
}
