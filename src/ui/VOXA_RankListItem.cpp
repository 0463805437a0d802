/*
 * Fills one row of the rank list part by part, skipping a part whose reference is empty. Avatar,
 * name and score setters also show their part, while the rank number and the crown are filled by
 * one call and shown or hidden by another. A row is therefore reused by calling DisableAllInfo
 * first, then setting its texts and pictures and enabling the rank mark it needs.
 */
#include "ui/VOXA_RankListItem.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

VOXA_DEFINE_COMPONENT(VOXA_RankListItem)

namespace {

void Show(engine::Component* part, bool shown) {
    if (part) part->Owner().SetActive(shown);
}

}  // namespace

void VOXA_RankListItem::Describe(engine::TypeBuilder<VOXA_RankListItem>& type) {
    type.Field("boxImage", &VOXA_RankListItem::boxImage)
        .Field("crownRank", &VOXA_RankListItem::crownRank)
        .Field("numRank", &VOXA_RankListItem::numRank)
        .Field("avatar", &VOXA_RankListItem::avatar)
        .Field("avatarFrame", &VOXA_RankListItem::avatarFrame)
        .Field("userName", &VOXA_RankListItem::userName)
        .Field("userScore", &VOXA_RankListItem::userScore);
}

// Without a sprite the image turns transparent through an alpha of 0, and its object stays active.
void VOXA_RankListItem::SetBoxImage(const SpritePtr& sprite) {
    engine::ui::Image* box = boxImage.Get();
    if (!box) return;
    box->sprite = sprite;
    box->color = sprite ? glm::vec4(1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
}

// The background is not touched here; SetBoxImage alone governs it.
void VOXA_RankListItem::DisableAllInfo() {
    Show(crownRank.Get(), false);
    Show(numRank.Get(), false);
    Show(avatarFrame.Get(), false);
    Show(userName.Get(), false);
    Show(userScore.Get(), false);
}

void VOXA_RankListItem::SetNumRank(const std::string& text) {
    if (engine::ui::Text* number = numRank.Get()) number->SetText(text);
}

// Changes the picture only; a crown hidden by DisableAllInfo stays hidden until
// EnableCrownRank(true).
void VOXA_RankListItem::SetCrownRank(const SpritePtr& sprite) {
    if (engine::ui::Image* crown = crownRank.Get()) crown->sprite = sprite;
}

void VOXA_RankListItem::EnableCrownRank(bool isEnable) {
    Show(crownRank.Get(), isEnable);
}

void VOXA_RankListItem::EnableNumRank(bool isEnable) {
    Show(numRank.Get(), isEnable);
}

// The frame is shown even when the sprite is null.
void VOXA_RankListItem::SetUserAvatar(const SpritePtr& sprite) {
    if (engine::ui::Image* picture = avatar.Get()) picture->sprite = sprite;
    Show(avatarFrame.Get(), true);
}

void VOXA_RankListItem::SetUserName(const std::string& text) {
    if (engine::ui::Text* name = userName.Get()) name->SetText(text);
    Show(userName.Get(), true);
}

void VOXA_RankListItem::SetScore(const std::string& text) {
    if (engine::ui::Text* score = userScore.Get()) score->SetText(text);
    Show(userScore.Get(), true);
}
