#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VOXA_CutSceneController;

// The level HUD: the screen over the tower while a level is played, in every mode.
class LevelUI : public engine::Component {
    VOXA_COMPONENT(LevelUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<LevelUI>& type);

    engine::Ref<VOXA_CutSceneController> cutSceneCtrl;  // plays the story's cut scenes

    // Shows the stored "DiamondNum" as a plain number.
    void UpdateDiamondNum();
    // The story's remaining time; red below the warning time.
    void UpdateRemainTime(float seconds);
    // Offers a revive for `revivePrize` diamonds (decimal text).
    void EnableRevivePanel(const std::string& revivePrize);
    // The story's mission text, shown once ever.
    void SetMissionTextStatus();
    // The banner of a skin just earned, unless it was shown before.
    void DisplaySkinUnlock(const std::string& skinName);
    void EnablePauseBtn(bool isEnable);
};
