/*
 * Decides which state a skin slot is in and turns that state into visible parts. SetIcon and
 * SetShow choose among the state methods, which write flags to the settings store and set curType
 * but touch no scene object; RefreshState must follow to bring the flags onto the parts. A click
 * acts on the slot's type and then refreshes the slot itself.
 */
#include "ui/VOXA_SkinItem.h"

#include <spdlog/spdlog.h>

#include "data/CSVReader.h"
#include "data/SettingsKeys.h"
#include "data/UserInfo.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "ui/SkinTipsUI.h"

VOXA_DEFINE_COMPONENT(VOXA_SkinItem)

using engine::Settings;
namespace Keys = SettingsKeys;

namespace {

// Suffixes put after the owner's name to form a flag's key: an object named item3 keeps its mask
// flag under item3_Mask. A renamed object therefore reads and writes other flags.
constexpr std::string_view kMask = "_Mask";
constexpr std::string_view kLock = "_Lock";
constexpr std::string_view kTick = "_Tick";
constexpr std::string_view kBall = "_Ball";
constexpr std::string_view kCome = "_Come";

// What the catalogue's conditions are measured against, as stored now.
SkinCondition::Progress StoredProgress() {
    SkinCondition::Progress progress;
    // Without a stored level the field keeps the default that Progress gives it.
    if (Settings::HasKey(Keys::HighestLevel))
        progress.highestLevel = Settings::GetInt(Keys::HighestLevel);
    const std::string best = UserInfo::Load().score_all;
    if (!best.empty()) progress.iniHighScore = CSVReader::ParseInt(best);
    return progress;
}

void Show(const engine::Ref<engine::SceneObject>& part, bool shown) {
    if (engine::SceneObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void VOXA_SkinItem::Describe(engine::TypeBuilder<VOXA_SkinItem>& type) {
    type.Field("itemMask", &VOXA_SkinItem::itemMask)
        .Field("itemLock", &VOXA_SkinItem::itemLock)
        .Field("itemTick", &VOXA_SkinItem::itemTick)
        .Field("itemBall", &VOXA_SkinItem::itemBall)
        .Field("itemCome", &VOXA_SkinItem::itemCome)
        .Field("iconBall", &VOXA_SkinItem::iconBall)
        .Field("curType", &VOXA_SkinItem::curType)
        .Field("itemIndex", &VOXA_SkinItem::itemIndex)
        .Method("OnItemClick", &VOXA_SkinItem::OnItemClick);
}

void VOXA_SkinItem::OnEnable() {
    glbMgr = VOXA_GlobalManager::Instance();
    // Without a resources manager, tipsObj keeps what it held before.
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        tipsObj = resources->skinTipsGO;
}

void VOXA_SkinItem::OnStart() {
    auto* button = Owner().GetComponent<engine::ui::Button>();
    if (!button) {
        spdlog::error("The skin item '{}' has no button; it cannot be chosen", Owner().Name());
        return;
    }
    // The listener holds a Ref and tests it at each click, so a click that finds it empty does
    // nothing.
    engine::Ref<VOXA_SkinItem> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnItemClick();
    });
}

// Returns a reference, so the answer for an index out of range has to be a static string. The
// state methods test for that empty name before they write an unlock mark.
const std::string& VOXA_SkinItem::SkinName() const {
    static const std::string none;
    if (itemIndex < 0 || itemIndex >= VOXA_SkinData::kSkinCount) return none;
    return VOXA_SkinData::skinName[static_cast<std::size_t>(itemIndex)];
}

void VOXA_SkinItem::WriteFlag(std::string_view part, int value) const {
    Settings::SetInt(Owner().Name() + std::string(part), value);
}

// A flag that was never written counts as hidden, as does any value other than 1.
bool VOXA_SkinItem::FlagShown(std::string_view part) const {
    const std::string key = Owner().Name() + std::string(part);
    return Settings::HasKey(key) && Settings::GetInt(key) == 1;
}

// Needs itemIndex set beforehand: the unlock mark is read here under the given name, but the state
// methods write it under SkinName(), which goes by the index.
void VOXA_SkinItem::SetIcon(const std::string& name) {
    if (name.empty()) return;
    if (engine::ui::Image* icon = iconBall.Get())
        icon->sprite = VOXA_ResourcesManager::CreateSpriteObj("choose_skin_" + name);
    const auto& conditions = VOXA_SkinData::GetSkinConditions();
    const auto found = conditions.find(name);
    if (found == conditions.end()) {
        spdlog::error("The skin item '{}' names '{}', which is not in the catalogue",
                      Owner().Name(), name);
        NoGetShow();
        return;
    }
    const std::optional<SkinCondition> condition = SkinCondition::Parse(found->second);
    if (!condition) {
        NoGetShow();  // Parse has said why
        return;
    }
    if (condition->kind == SkinCondition::Kind::Owned) {
        ChooseShow();
        return;
    }
    // A skin whose condition is not met may still be owned for a while (lent for a video, won
    // on the turntable) or for good (the win screen's gift).
    const bool owned =
        condition->IsMet(StoredProgress()) || Settings::GetInt(Keys::SkinUnlockShow(name)) == 1;
    // HasGetShow stores the mark as 1, so a skin whose condition was met once stays owned on later
    // calls even if the progress then reads lower, until something sets the mark back to 0.
    if (owned)
        HasGetShow();
    else
        NoGetShow();
}

void VOXA_SkinItem::SetShow(ItemShowType type) {
    switch (type) {
        case ItemShowType::HasGet:
            HasGetShow();
            break;
        case ItemShowType::NoGet:
            NoGetShow();
            break;
        default:
            NoSaleShow();
            break;
    }
}

void VOXA_SkinItem::HasGetShow() {
    const VOXA_DataManager* data = VOXA_DataManager::Instance();
    // Without a data manager no slot counts as in use.
    const bool inUse = data && data->CurrentSkinIndex() == itemIndex;
    WriteFlag(kMask, 0);
    WriteFlag(kLock, 0);
    WriteFlag(kTick, inUse ? 1 : 0);
    WriteFlag(kBall, 1);
    WriteFlag(kCome, 0);
    if (!SkinName().empty()) Settings::SetInt(Keys::SkinUnlockShow(SkinName()), 1);
    curType = static_cast<int>(ItemShowType::HasGet);
}

// Also withdraws the skin: with its mark at 0, a later SetIcon finds it owned only through the
// catalogue or a met condition.
void VOXA_SkinItem::NoGetShow() {
    WriteFlag(kMask, 1);
    WriteFlag(kLock, 1);
    WriteFlag(kBall, 1);
    WriteFlag(kCome, 0);
    if (!SkinName().empty()) Settings::SetInt(Keys::SkinUnlockShow(SkinName()), 0);
    curType = static_cast<int>(ItemShowType::NoGet);
}

// Writes no unlock mark, unlike the other state methods.
void VOXA_SkinItem::NoSaleShow() {
    WriteFlag(kMask, 1);
    WriteFlag(kLock, 0);
    WriteFlag(kBall, 0);
    WriteFlag(kCome, 1);
    curType = static_cast<int>(ItemShowType::NoSale);
}

// Differs from HasGetShow in leaving the tick flag as stored.
void VOXA_SkinItem::ChooseShow() {
    WriteFlag(kMask, 0);
    WriteFlag(kLock, 0);
    WriteFlag(kBall, 1);
    WriteFlag(kCome, 0);
    if (!SkinName().empty()) Settings::SetInt(Keys::SkinUnlockShow(SkinName()), 1);
    curType = static_cast<int>(ItemShowType::HasGet);
}

void VOXA_SkinItem::RefreshState() {
    Show(itemMask, FlagShown(kMask));
    Show(itemLock, FlagShown(kLock));
    Show(itemBall, FlagShown(kBall));
    Show(itemCome, FlagShown(kCome));
    const VOXA_DataManager* data = VOXA_DataManager::Instance();
    // Compared with the index in use now, not with the stored tick flag, so the tick is right even
    // if the choice changed after the flags were written.
    Show(itemTick, data && data->CurrentSkinIndex() == itemIndex);
}

// Hides the object only; the next RefreshState shows the tick again if this slot is still the one
// in use.
void VOXA_SkinItem::HideTick() {
    Show(itemTick, false);
}

void VOXA_SkinItem::OnItemClick() {
    switch (CurType()) {
        case ItemShowType::NoGet:
            ShowTips();
            break;
        case ItemShowType::HasGet:
            if (VOXA_DataManager* data = VOXA_DataManager::Instance()) {
                // Has to come before RefreshState below, which asks the manager for the index
                // again to place the tick.
                data->SetCurrentSkinIndex(itemIndex);
                spdlog::info("The skin in use is now {} ({})", itemIndex, SkinName());
            }
            ChooseShow();
            ShowTips();
            break;
        case ItemShowType::NoSale:
            break;
    }
    // ChooseShow changed only the stored flags and curType; the slot's objects catch up here.
    RefreshState();
}

void VOXA_SkinItem::ShowTips() {
    engine::SceneObject* tips = tipsObj.Get();
    // The panel can be non-null only when tips is, so the check below covers both.
    SkinTipsUI* panel = tips ? tips->GetComponent<SkinTipsUI>() : nullptr;
    if (!panel) {
        spdlog::error("The skin screen has no tips panel to show skin {}", itemIndex);
        return;
    }
    tips->SetActive(true);
    panel->Init(itemIndex);
}
