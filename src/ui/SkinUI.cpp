/*
 * Fills the skin screen with a grid of pooled slots each time it is shown and gives them back when
 * it is hidden. OnEnable first spawns and places the slots, then sizes the scrolled content, then
 * settles loans and draws the slots, which it reaches through the list filled by the spawning.
 * That list keeps its length between openings, so an index without a slot yields null. The data
 * manager calls back through refreshSkinItem to take the tick off the skin no longer in use.
 */
#include "ui/SkinUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPools.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Template.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "ui/VOXA_SkinItem.h"

VOXA_DEFINE_COMPONENT(SkinUI)

using engine::Settings;
namespace Keys = SettingsKeys;

void SkinUI::Describe(engine::TypeBuilder<SkinUI>& type) {
    type.Field("dragBg", &SkinUI::dragBg)
        .Field("viewPort", &SkinUI::viewPort)
        .Field("skinSlider", &SkinUI::skinSlider)
        .Field("skinNum", &SkinUI::skinNum)
        .Field("closeBtn", &SkinUI::closeBtn)
        .Field("uiPoolName", &SkinUI::uiPoolName)
        .Method("Close", &SkinUI::Close);
}

void SkinUI::OnCreate() {
    // The data manager hides the old skin's tick through this screen whenever the skin in use
    // changes, from wherever it is changed.
    if (VOXA_DataManager* data = VOXA_DataManager::Instance()) {
        hookedData = data;
        engine::Ref<SkinUI> self(this);
        data->refreshSkinItem = [self](int oldIndex) {
            if (self) self->RefreshItemShow(oldIndex);
        };
    }
}

void SkinUI::OnDestroy() {
    // The manager may be going with the scene: only the one that holds the hook is touched.
    if (VOXA_DataManager* data = hookedData.Get()) data->refreshSkinItem = nullptr;
}

void SkinUI::OnStart() {
    engine::Ref<SkinUI> self(this);
    if (engine::ui::Button* button = closeBtn.Get())
        button->onClick.AddListener([self] {
            if (self) self->Close();
        });
}

void SkinUI::OnEnable() {
    // Done once: the slot list gets its fixed length here, and SpawnItems writes into it by index.
    if (!firstOpened) {
        firstOpened = true;
        glbMgr = VOXA_GlobalManager::Instance();
        itemNum = VOXA_SkinData::itemNum;
        items.assign(static_cast<std::size_t>(itemNum), {});
        skinItemTemplate = VOXA_ResourcesManager::CreateUI(kItemTemplate);
        if (!skinItemTemplate)
            spdlog::error("There is no skin slot template \"VOXA/Prefabs/UIPrefabs/{}\"",
                          kItemTemplate);
    }
    // Every skin of the catalogue counts as open; slots from this number up to itemNum have no
    // skin behind them.
    skinOpenLength = VOXA_SkinData::kSkinCount;
    if (engine::ui::Text* text = skinNum.Get())
        text->SetText(fmt::format("{0}/{1}", skinOpenLength, itemNum));
    if (engine::ui::Slider* slider = skinSlider.Get()) {
        slider->SetMaxValue(static_cast<float>(itemNum));
        slider->SetValue(static_cast<float>(skinOpenLength), false);
    }
    SpawnItems();
    FitContent();
    ShowItemStates();
}

void SkinUI::OnDisable() {
    DespawnItems();
    // A tips panel left open would come back with the next opening, over slots it knows nothing
    // of.
    if (engine::Transform* tips = GetTransform().FindChild(kTipsPanel))
        tips->Owner().SetActive(false);
}

// If the pool, the template or the content rectangle is missing, the list holds no slots and the
// later drawing skips them.
void SkinUI::SpawnItems() {
    engine::SpawnPool* pool = engine::SpawnPools::Find(uiPoolName);
    if (!pool || !skinItemTemplate || !dragBg) {
        spdlog::error("The skin screen cannot show its slots: {}",
                      !pool               ? fmt::format("no spawn pool named '{}'", uiPoolName)
                      : !skinItemTemplate ? std::string("no slot template")
                                          : std::string("no content rectangle"));
        return;
    }
    for (int i = 0; i < itemNum; ++i) {
        engine::SceneObject* item = pool->Spawn(*skinItemTemplate);
        if (!item) continue;
        // A pooled slot may have been used before, so parent, scale, name and index are all set
        // again.
        item->GetTransform().SetParent(dragBg.Get(), false);
        item->GetTransform().SetLocalScale(glm::vec3(1.0f));
        item->SetName("item" + std::to_string(i));
        if (auto* slot = item->GetComponent<VOXA_SkinItem>()) {
            slot->itemIndex = i;
        } else {
            spdlog::error("The skin slot template has no VOXA_SkinItem");
        }
        PlaceItem(*item, i);
        items[static_cast<std::size_t>(i)] = item;
    }
}

// Positions are measured from the top centre of the content, with y falling downwards. If there
// were 3 columns, slot 4 would get column 1 and row 1: x is 0, and y lies the padding plus one and
// a half cell heights below the top.
void SkinUI::PlaceItem(engine::SceneObject& item, int index) const {
    engine::ui::RectTransform* rect = engine::ui::RectOf(item);
    if (!rect) return;
    const int column = index % kGridColumns;
    const int row = index / kGridColumns;
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    const float x = (static_cast<float>(column) - (kGridColumns - 1) * 0.5f) * kCellWidth;
    const float y = -(kGridPadding + (static_cast<float>(row) + 0.5f) * kCellHeight);
    rect->SetAnchoredPosition({x, y});
}

void SkinUI::FitContent() const {
    engine::ui::RectTransform* content = dragBg.Get();
    if (!content) return;
    // The content reaches from the top of the view down past the last row, so the view scrolls
    // exactly as far as the grid goes.
    const int rows = (itemNum + kGridColumns - 1) / kGridColumns;
    // The row count above is rounded up: 10 slots in 3 columns would make 4 rows. The padding
    // counts twice, once above and once below the grid.
    const float height = static_cast<float>(rows) * kCellHeight + 2.0f * kGridPadding;
    // Only the bottom edge moves: with the top at 0 and a height of 900 it goes to -900.
    content->SetOffsetMin({content->OffsetMin().x, content->OffsetMax().y - height});
}

void SkinUI::ShowItemStates() {
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    LocalDataMgr* local = LocalDataMgr::Instance();
    // Every loan is settled before any slot is drawn: taking back the skin in use puts the first
    // skin on the ball, and its slot must show the tick whichever slot came first.
    for (int i = 0; i < skinOpenLength; ++i) {
        const std::string& skin = VOXA_SkinData::skinName[static_cast<std::size_t>(i)];
        const std::string shownKey = Keys::SkinUnlockShow(skin);
        // A skin met for the first time gets the flag 0; UnlockSkin of the tips panel sets it to 1
        // for a loan.
        if (!Settings::HasKey(shownKey)) Settings::SetInt(shownKey, 0);
        if (local && local->CheckVideoSkin(skin)) {
            local->SetVideoSkinDeadline(skin, "");
            Settings::SetInt(shownKey, 0);
            // The fallback goes through the manager, so its hook also takes the tick off the slot
            // that loses the skin.
            if (data && data->CurrentSkinIndex() == i) data->SetCurrentSkinIndex(0);
        }
    }
    for (int i = 0; i < skinOpenLength; ++i) {
        if (VOXA_SkinItem* item = Item(i)) {
            item->SetIcon(VOXA_SkinData::skinName[static_cast<std::size_t>(i)]);
            item->RefreshState();
        }
    }
    // With 12 slots and 10 skins this marks slots 11 and 10; with equal counts it does nothing.
    for (int i = itemNum - 1; i >= skinOpenLength; --i) {
        if (VOXA_SkinItem* item = Item(i)) {
            item->NoSaleShow();
            item->RefreshState();
        }
    }
}

void SkinUI::DespawnItems() {
    if (items.empty()) return;
    engine::SpawnPool* pool = engine::SpawnPools::Find(uiPoolName);
    for (engine::Ref<engine::SceneObject>& ref : items) {
        if (engine::SceneObject* item = ref.Get(); item && pool) pool->Despawn(*item);
        // Only the references are cleared, not the list, because the next SpawnItems needs its
        // length.
        ref.Reset();
    }
}

void SkinUI::RefreshItemShow(int index) {
    // The manager may call while the screen is hidden; there is no slot then and nothing happens.
    if (VOXA_SkinItem* item = Item(index)) item->HideTick();
}

void SkinUI::Close() {
    Owner().SetActive(false);
}

VOXA_SkinItem* SkinUI::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    engine::SceneObject* item = items[static_cast<std::size_t>(index)].Get();
    return item ? item->GetComponent<VOXA_SkinItem>() : nullptr;
}

// Lets the tips panel reach a slot without holding the screen: the way leads through the resources
// manager, and the result is null when a link is missing or the slots have been given back.
VOXA_SkinItem* SkinUI::ItemAt(int index) {
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    const engine::SceneObject* screen = resources ? resources->skinUIGO.Get() : nullptr;
    const SkinUI* skinUI = screen ? screen->GetComponent<SkinUI>() : nullptr;
    return skinUI ? skinUI->Item(index) : nullptr;
}
