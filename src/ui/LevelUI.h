#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/timer/TimerHandle.h"

namespace engine {
class SceneObject;
class Sprite;
namespace ui {
class Button;
class Image;
class RawImage;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class VOXA_CutSceneController;
class VOXA_GameController;
class VOXA_GlobalManager;
class VOXA_PlayerBall;
class VOXA_ResourcesManager;

// The level HUD: the screen over the tower while a level is played, in every mode. It shows the
// title, the score, the diamonds held, the progress through the floors, the story's remaining
// time, the girl's floor and the mission text; it flies the diamond box that pays diamonds for a
// video, shows the banner of a skin just earned, answers the revive offer's two buttons, and
// opens the pause screen from its button and the back key.
class LevelUI : public engine::Component {
    VOXA_COMPONENT(LevelUI, engine::Component)

public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    static void Describe(engine::TypeBuilder<LevelUI>& type);

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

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

    // Titles, plates, progress, music, background and its effect for the current mode.
    void InitLevelInfo();
    void SetLevelTxt(const std::string& levelNum);
    void SetBgTexture(const std::string& bgStr);
    void SetGirlIndicator();

    // The widgets' actions.
    void OnPauseBtnClicked();
    void GetDiamondByVideo();
    void CloseGetPrizeUI();
    void OnReviveConfirm();
    void VideoResButtonClick();
    void OnReviveCancel();

    // The diamond box: flies across the top while a video is ready.
    void ShowDiamonBox(bool isResetPosition);
    void CheckBoxOnClick();
    // The box's video was watched: the prize.
    void GetBoxDia();
    // The revive video was watched.
    void Revive();
    void VideoRevive();

    void CheckSkinUnlockStatus();
    void CheckSkinUnlockDisplay();

    // Widgets and pictures, set on the layout.
    engine::Ref<engine::ui::RawImage> bgImg;
    engine::Ref<engine::ui::Button> pauseBtn;
    engine::Ref<engine::ui::Image> levelTitleBg;
    engine::Ref<engine::ui::Image> progressBarBg;
    engine::Ref<engine::ui::Image> sliderHandleImage;
    engine::Ref<engine::ui::Text> levelTxt;
    engine::Ref<engine::ui::Text> diamondNum;
    engine::Ref<engine::ui::Text> sumScore;
    engine::Ref<engine::ui::Text> remainTime;
    engine::Ref<engine::ui::Text> missionText;
    engine::Ref<engine::ui::Slider> indicator;
    engine::Ref<engine::SceneObject> revivePanel;
    engine::Ref<engine::ui::Text> prizeOfferText;
    engine::Ref<engine::ui::RectTransform> handleSlideArea;
    engine::Ref<engine::ui::RectTransform> girlIndicator;
    engine::Ref<engine::ui::RawImage> skinUnlockBg;
    engine::Ref<engine::ui::Image> skinUnlock;
    float countDownWarningTime = 3.0f;
    float missionTextDuration = 5.0f;
    engine::Ref<engine::ui::Button> diamondBoxBtn;
    int diaNum = 0;
    engine::TimerHandle timer1;  // the box's repeating check
    engine::TimerHandle timer2;  // the opened box's return
    std::vector<int> num{10, 20, 50, 100};
    engine::Ref<engine::SceneObject> GetPrizeUI;
    SpritePtr levelTitle_Universal;
    SpritePtr progressBar_Universal;
    SpritePtr sliderHandle_Universal;
    SpritePtr levelTitle_Story;
    SpritePtr progressBar_Story;
    SpritePtr sliderHandle_Story;
    glm::vec4 timerTextColor{1.0f};
    std::string bgName = "gamepage_background1";
    engine::Ref<engine::SceneObject> bgParObj;
    engine::Ref<VOXA_GlobalManager> globalManager;
    engine::Ref<VOXA_GameController> gameController;
    engine::Ref<VOXA_ResourcesManager> resourcesManager;
    std::map<std::string, SpritePtr> skinUnlockTextures;
    bool isTextureLoaded = false;
    bool isCountDownSfxPlayed = false;
    bool isMissionTextShowing = false;
    engine::Ref<engine::ui::Button> m_btnCloseByGetPrizeUI;
    engine::Ref<engine::ui::Text> m_txtDiaNumByGetPrizeUI;

    // Where the box flies: in from the left, across to the right, and where it waits hidden.
    static constexpr float kBoxHeight = 550.0f;
    static constexpr float kBoxStartX = -800.0f;
    static constexpr float kBoxEndX = 800.0f;
    static constexpr float kBoxParkedX = -600.0f;
    static constexpr float kBoxFlightSec = 20.0f;
    static constexpr float kBoxCheckSec = 21.0f;
    static constexpr float kBoxReturnSec = 60.0f;
    static constexpr double kSkinBannerRealSec = 2.0;
    static constexpr float kVideoAnswerDelaySec = 0.1f;

private:
    void InitEvent();
    void LoadTextures();
    // Has the pictures this screen and the screens after a run show late uploaded at the next
    // frame drawn, ahead of their first showing.
    void AskLateUploads();
    void ApplyModeLook(bool story);
    void StartBgEffect();
    // The background picture fills the screen keeping its proportions; the part that does not
    // fit is cut off evenly on both sides.
    void CoverScreenWithBg();
    void StartSkinBanner(const std::string& skinName);
    engine::Sequence SkinUnlockDisplay(std::string skinName);
    engine::Sequence MonitorSkinUnlock();
    engine::Sequence DisplayMissionText();
    void ParkDiamondBox();
    void ShowPrizeUI(int prize);
    void SetPlayState(bool playing);
    VOXA_PlayerBall* Ball() const;
};
