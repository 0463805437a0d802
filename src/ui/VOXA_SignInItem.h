#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

// One day of the sign-in panel: its card, the reward it pays and the tick of a signed day.
class VOXA_SignInItem : public engine::Component {
    VOXA_COMPONENT(VOXA_SignInItem, engine::Component)

public:
    static void Describe(engine::TypeBuilder<VOXA_SignInItem>& type);

    engine::Ref<engine::ui::RawImage> tickImage;
    engine::Ref<engine::SceneObject> content;  // the reward: picture and count
    engine::Ref<engine::ui::Image> itemImage;  // the card
    engine::Ref<engine::ui::Text> diamondNum;

    void SetDiamondNum(const std::string& text);
    // Puts `sprite` on the card at the picture's own size.
    void SetItemImage(std::shared_ptr<const engine::Sprite> sprite);
    void SetContentActive(bool active);
    void SetTickActive(bool active);

    // What the item shows now (tests and the state report).
    bool IsTicked() const;
    bool IsContentShown() const;
};
