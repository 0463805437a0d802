#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class LevelUI;
class SignInUI;
class VideoStartUI;
class VOXA_GlobalManager;
class VOXA_GradientBgController;
class VOXA_MatColorManager;

// The main menu: starts a run in one of the three modes and opens the side screens. It shows the
// diamonds held (with a red hint while today's sign-in is still to do), pays 10 diamonds for a
// rewarded video, plays the menu music over a rain effect and takes the back key to leave.
class MainUI : public engine::Component {
    VOXA_COMPONENT(MainUI, engine::Component)

public:
    enum class MainBtnType { classicalBtn = 0, infinBtn = 1, storyBtn = 2 };

    static void Describe(engine::TypeBuilder<MainUI>& type);

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    // Widgets of the menu's own layout.
    engine::Ref<engine::ui::Button> ReturnBtn;
    engine::Ref<engine::ui::Text> diamondNum;
    engine::Ref<engine::ui::Button> classicalBtn;
    engine::Ref<engine::ui::Button> infinBtn;
    engine::Ref<engine::ui::Button> storyBtn;
    engine::Ref<engine::ui::Button> settingBtn;
    engine::Ref<engine::ui::Button> btnVideo;
    engine::Ref<engine::ui::Button> tipsBtn;
    engine::Ref<engine::ui::Button> skinBtn;
    engine::Ref<engine::ui::Button> rankBtn;
    engine::Ref<engine::ui::Button> signInBtn;
    engine::Ref<engine::SceneObject> signInHint;
    // The screens it opens stand beside it under the user-interface root; they are found by
    // name when the menu first shows.
    engine::Ref<engine::SceneObject> rankUI;
    engine::Ref<engine::SceneObject> skinUI;
    engine::Ref<engine::SceneObject> HelpUI;
    engine::Ref<engine::SceneObject> settingUI;
    engine::Ref<SignInUI> signInUI;
    engine::Ref<LevelUI> levelUI;
    engine::Ref<VideoStartUI> videoStartUI;
    engine::Ref<engine::ui::Button> roundBtn;
    engine::Ref<VOXA_GradientBgController> bgController;
    engine::Ref<engine::SceneObject> uiParticleParent;  // "ParticleCamera": the cut scenes' masks
    engine::Ref<engine::SceneObject> bgEffectParent;    // "BgEffectCamera": the rain goes here
    engine::Ref<engine::SceneObject> bgEffect;          // the rain while the menu shows
    bool isFirstIn = true;
    engine::Ref<VOXA_GlobalManager> globalManager;
    engine::Ref<VOXA_MatColorManager> colorMgr;
    int m_diamondNum = 0;
    engine::Ref<engine::ui::Button> m_btnMore;
    engine::Ref<engine::ui::Button> m_btnProtocol;
    engine::Ref<engine::ui::Button> m_btnPrivacy;
    engine::Ref<engine::ui::Button> m_btnFeedBack;
    engine::Ref<engine::SceneObject> m_feedBackUI;

    static constexpr int kVideoDiamonds = 10;
    static constexpr float kRewardDelaySec = 0.1f;
    static constexpr const char* kRainEffect = "Background_Rain";
    static constexpr const char* kEffectPool = "Particles";
    static constexpr const char* kMoreGamesChannel = "oppoAd";
    static constexpr const char* kNoVideoToast = "暂无视频广告，请稍后再试";
    static constexpr const char* kVideoRewardToast = "成功获得10个钻石";

    // Shows the stored "DiamondNum" as a plain number.
    void UpdateDiamondNum();
    // Back to the start: the logo scene again, and every manager made anew.
    void ReturnMainScene();
    // The lucky turntable, a panel of the menu.
    void OpenRoundUI();
    // The turntable button's pulse: up to 1.1 and back, over and over.
    void PlayTweenToBig();
    void PlayTweenToSmall();
    // A mode button: sets the mode, then the video start page when a video is ready, else the run.
    void OnBtnClick(MainBtnType type);

    // Today's date as the sign-in remembers it: year, month and day without leading zeros or
    // separators (25 December 2026 is "20261225").
    static std::string TodayText();

private:
    void FindScreens();
    void BindButtons();
    void InitializeUiEffect();
    void ReturnUiEffect();
    // Whether a screen beside the menu, or the menu's turntable, shows over it.
    bool OtherScreenShows() const;
    void ShowRainOnlyOverBareMenu();
    void StopPulse();
    void MonitorSignInStatus();
    void PlayMenuMusic();
    void ExpireLentSkins();
    void ShowScreen(const engine::Ref<engine::SceneObject>& screen, const char* name);
    void SignUIClick();
    void VedioClick();
    void GetDiamond();

    bool buttonsBound_ = false;
};
