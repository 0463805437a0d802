#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

// The feedback panel: a title and a description the player types, a submit and a close
// button. The texts go nowhere: submitting thanks the player and keeps them; closing empties
// both fields and hides the panel.
class PanelFeedback : public engine::Component {
    VOXA_COMPONENT(PanelFeedback, engine::Component)

public:
    static constexpr const char* kSubmittedToast = "提交成功";
    static constexpr const char* kEmptyToast = "请填写反馈内容";

    static void Describe(engine::TypeBuilder<PanelFeedback>& type);

    void OnStart() override;

    // A form with neither a title nor a description is not taken: the player is asked to fill
    // it in instead.
    void Submit();
    void OnExit();

    engine::Ref<engine::ui::Button> submitBtn;
    engine::Ref<engine::ui::Button> closeBtn;
    engine::Ref<engine::ui::InputField> titelTxt;
    engine::Ref<engine::ui::InputField> descriptionTxt;

private:
    void FindParts();
};
