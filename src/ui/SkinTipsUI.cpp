/*
 * Shows one skin's picture and how it is won, and lends a locked one in return for a rewarded
 * video. Init takes the ownership state from the skin's slot on the skin screen. A completed video
 * leads through a short delay to UnlockSkin, which records the loan, puts the skin in use, redraws
 * its slot and closes the panel.
 */
#include "ui/SkinTipsUI.h"

#include <spdlog/spdlog.h>

#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "ui/SkinUI.h"
#include "ui/VOXA_SkinItem.h"

VOXA_DEFINE_COMPONENT(SkinTipsUI)

using AndroidInvoke::PavorGame;
using ItemShowType = VOXA_SkinData::ItemShowType;

namespace {

constexpr float kRewardDelaySec = 0.1f;

void ShowObject(engine::Component* part, bool shown) {
    if (part) part->Owner().SetActive(shown);
}

}  // namespace

void SkinTipsUI::Describe(engine::TypeBuilder<SkinTipsUI>& type) {
    type.Field("descText", &SkinTipsUI::descText)
        .Field("closeBtn", &SkinTipsUI::closeBtn)
        .Field("hasGet", &SkinTipsUI::hasGet)
        .Field("icon", &SkinTipsUI::icon)
        .Field("limitSkinBtn", &SkinTipsUI::limitSkinBtn)
        .Method("UnlockSkin", &SkinTipsUI::UnlockSkin)
        .Method("OnLimitSkinBtnClicked", &SkinTipsUI::OnLimitSkinBtnClicked)
        .Method("Close", &SkinTipsUI::Close);
}

void SkinTipsUI::OnStart() {
    engine::Ref<SkinTipsUI> self(this);
    if (engine::ui::Button* button = limitSkinBtn.Get())
        button->onClick.AddListener([self] {
            if (self) self->OnLimitSkinBtnClicked();
        });
    if (engine::ui::Button* button = closeBtn.Get())
        button->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

// The slot's state is read as it stands, so the slot has to be up to date before this call. An
// index outside the catalogue leaves the earlier skin in place.
void SkinTipsUI::Init(int idx) {
    glbMgr = VOXA_GlobalManager::Instance();
    if (idx < 0 || idx >= VOXA_SkinData::kSkinCount) {
        spdlog::error("The skin tips panel has no skin {} to show", idx);
        return;
    }
    const VOXA_SkinItem* item = SkinUI::ItemAt(idx);
    curIndex = idx;
    // Without the screen's slot the skin is shown as locked: the panel then offers the video
    // rather than claiming an ownership nobody has checked.
    curItemType = item ? item->curType : static_cast<int>(ItemShowType::NoGet);
    hasGetSkin = curItemType == static_cast<int>(ItemShowType::HasGet);
    ShowObject(hasGet.Get(), hasGetSkin);
    const std::string& skin = VOXA_SkinData::skinName[static_cast<std::size_t>(idx)];
    if (engine::ui::RawImage* picture = icon.Get())
        picture->texture = VOXA_ResourcesManager::CreateTextureObj("choose_skin_" + skin);
    if (engine::ui::Text* text = descText.Get())
        text->SetText(VOXA_SkinData::conditionsChn[static_cast<std::size_t>(idx)]);
    // The offer needs both a ready video and a skin not owned; it is decided here once and not
    // updated while the panel stays open.
    ShowObject(limitSkinBtn.Get(), PavorGame::IsAdReady() && !hasGetSkin);
}

void SkinTipsUI::OnLimitSkinBtnClicked() {
    engine::Ref<SkinTipsUI> self(this);
    // Fixed at the press, because another Init may change curIndex before the answer comes.
    const int skinIndex = curIndex;
    PavorGame::OpenAd([self, skinIndex](const std::string& answer) {
        // Tested before the panel reference, so the toast appears even if the panel has gone.
        if (answer != "success") {
            PavorGame::ShowToast(kNoVideoToast);
            return;
        }
        if (!self) return;
        // Invoke is given only a method name and a delay, so the index waits in this field.
        self->videoSkinIndex = skinIndex;
        self->Invoke("UnlockSkin", kRewardDelaySec);
    });
}

void SkinTipsUI::UnlockSkin() {
    const int index = videoSkinIndex;
    // Cleared at once, so a repeated call without a new video finds -1 and returns.
    videoSkinIndex = -1;
    if (index < 0 || index >= VOXA_SkinData::kSkinCount) return;
    const std::string& skin = VOXA_SkinData::skinName[static_cast<std::size_t>(index)];
    AndroidInvoke::AdPlacement::AfterRewardGranted();
    if (LocalDataMgr* local = LocalDataMgr::Instance()) local->SetVideoSkinTime(skin);
    engine::Settings::SetInt(SettingsKeys::SkinUnlockShow(skin), 1);
    // Changing the skin in use makes the manager hide the old slot's tick through SkinUI's hook;
    // the new slot is redrawn after that.
    if (VOXA_DataManager* data = VOXA_DataManager::Instance()) data->SetCurrentSkinIndex(index);
    if (VOXA_SkinItem* item = SkinUI::ItemAt(index)) {
        item->HasGetShow();
        item->RefreshState();
    }
    spdlog::info("Skin {} is lent for an hour", skin);
    Close();
}

void SkinTipsUI::Close() {
    Owner().SetActive(false);
}
