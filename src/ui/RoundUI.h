#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class MainUI;

// The lucky turntable: a wheel of six prizes (four diamond amounts and two skins lent for an
// hour). One spin a calendar day is free; further spins cost a rewarded video.
class RoundUI : public engine::Component {
    VOXA_COMPONENT(RoundUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<RoundUI>& type);

    static constexpr int kSectors = 6;

    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::Button> lotteryBtn;
    engine::Ref<engine::ui::Image> skin1;  // the skin of sector 1
    engine::Ref<engine::ui::Image> skin2;  // the skin of sector 4
    engine::Ref<MainUI> mainUI;            // shows the diamonds after a spin
    engine::Ref<engine::Transform> _dial;  // the wheel that turns
    engine::Ref<engine::ui::Text> _hintText;
    std::vector<engine::Ref<engine::SceneObject>> lights;  // one highlight per sector, 1 to 6
    bool _isPause = true;                                  // no spin is running
    int _cyclesNum = 10;                                   // whole turns per spin
    float _duration = 3.0f;
    std::vector<int> skinIndex;  // catalogue indices of the skins of sectors 1 and 4
    int m_diaNum = 0;

    void OnCreate() override;
    void OnEnable() override;

    // Hides the turntable.
    void CloseCurrentPage();
    // The spin button: today's free spin, else a rewarded video first.
    void Lottery();
    // Spins to a sector drawn at random; nothing while a spin is running.
    void TurnTurntable();
    // Spins to `sector` (1 to 6) and gives its prize when the wheel stops.
    void SpinTo(int sector);
    // Chooses the two skins to offer: the first two not owned, after "Normal".
    void GetLimitSkin();
    // After a watched video: the splash advertisement, unless the channel wants none.
    void OpenAdSplash();

    // The wheel's turn for `sector`: whole turns and the sector's sixth of a circle, in degrees.
    float SpinAngle(int sector) const;
    // The sector at the pointer for a dial turned `zDegrees` about its centre.
    static int SectorAtPointer(float zDegrees);

private:
    void ShowResult(int sector);
    void LightsOff();
    MainUI* FindMainUI();
};
