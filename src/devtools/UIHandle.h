#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Text;
}

// The advertisement test panel of the developer scene "AdPanel": one button per kind of
// advertisement, each logging that it was pressed before it asks the SDK. The rewarded video's
// answers are appended to `txt`; the express advertisement is placed on the rectangle `adBox`
// with the same arithmetic as the game's screens, so a person can see whether the SDK puts it
// where the layout reserved it.
class UIHandle : public engine::Component {
    VOXA_COMPONENT(UIHandle, engine::Component)

public:
    static void Describe(engine::TypeBuilder<UIHandle>& type);

    void CallBanner();
    void CallNativeBanner();
    void CallInters();
    void CallNativeInters();
    void OpenAD();
    void OpenExpress();

    // The rewarded video's answer.
    void Callback(const std::string& str);

    engine::Ref<engine::ui::Text> txt;
    engine::Ref<engine::Transform> adBox;
    int percentWidth = 0;
    int percentHeight = 0;
    int percentLeft = 0;
    int percentTop = 0;

private:
    // Fills the four numbers from `adBox`, logging every input and result; false (logged)
    // without a rectangle to measure.
    bool Calculation();
};
