#pragma once

#include <string>

#include "data/VOXA_SkinData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Image;
}
class VOXA_GlobalManager;

// One slot of the skin screen: a skin of the catalogue (owned or locked) or an empty slot that
// announces more skins. Its state lives in the settings store as one flag per part under the
// item's object name ("item7_Mask" ...), so that the grid is rebuilt from the store at every
// opening; RefreshState shows the parts whose flags are 1.
class VOXA_SkinItem : public engine::Component {
    VOXA_COMPONENT(VOXA_SkinItem, engine::Component)

public:
    using ItemShowType = VOXA_SkinData::ItemShowType;

    static void Describe(engine::TypeBuilder<VOXA_SkinItem>& type);

    void OnEnable() override;
    void OnStart() override;

    engine::Ref<engine::SceneObject> itemMask;  // dark shade over a locked or empty slot
    engine::Ref<engine::SceneObject> itemLock;
    engine::Ref<engine::SceneObject> itemTick;  // the skin on the ball
    engine::Ref<engine::SceneObject> itemBall;  // the skin's picture
    engine::Ref<engine::SceneObject> itemCome;  // "more to come" badge of an empty slot
    engine::Ref<engine::ui::Image> iconBall;
    int curType = static_cast<int>(ItemShowType::NoGet);
    int itemIndex = 0;  // catalogue index and slot number
    engine::Ref<VOXA_GlobalManager> glbMgr;
    engine::Ref<engine::SceneObject> tipsObj;  // the tips panel

    ItemShowType CurType() const { return static_cast<ItemShowType>(curType); }

    // Shows the skin's picture and settles whether it is owned: by its catalogue condition, or
    // by a loan, a prize or a gift recorded in "SkinUnlockShow_<skin>". Nothing for "".
    void SetIcon(const std::string& name);
    void SetShow(ItemShowType type);
    void HasGetShow();
    void NoGetShow();
    void NoSaleShow();
    void ChooseShow();
    // Shows each part whose stored flag is 1; the tick follows the skin in use.
    void RefreshState();
    void HideTick();

    void OnItemClick();
    void ShowTips();

private:
    // The skin this slot shows; empty for an empty slot.
    const std::string& SkinName() const;
    void WriteFlag(std::string_view part, int value) const;
    bool FlagShown(std::string_view part) const;
};
