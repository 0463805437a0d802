#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One row of the rank list: background, crown (top three) or rank number, avatar in its frame,
// name and score. The player's own row is one as well.
class VOXA_RankListItem : public engine::Component {
    VOXA_COMPONENT(VOXA_RankListItem, engine::Component)

public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    static void Describe(engine::TypeBuilder<VOXA_RankListItem>& type);

    engine::Ref<engine::ui::Image> boxImage;  // row background
    engine::Ref<engine::ui::Image> crownRank;
    engine::Ref<engine::ui::Text> numRank;
    engine::Ref<engine::ui::Image> avatar;  // inside the frame: hidden with it
    engine::Ref<engine::ui::Image> avatarFrame;
    engine::Ref<engine::ui::Text> userName;
    engine::Ref<engine::ui::Text> userScore;

    // The background in white, or, without a sprite, no background at all.
    void SetBoxImage(const SpritePtr& sprite);
    void DisableAllInfo();
    void SetNumRank(const std::string& text);
    void SetCrownRank(const SpritePtr& sprite);
    void EnableCrownRank(bool isEnable);
    void EnableNumRank(bool isEnable);
    void SetUserAvatar(const SpritePtr& sprite);
    void SetUserName(const std::string& text);
    void SetScore(const std::string& text);
};
