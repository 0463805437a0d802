/*
 * Runs the feedback form: OnStart finds the buttons and fields by their paths in the panel and
 * connects the buttons to Submit and OnExit. Submit only picks which toast to show, and OnExit
 * clears the fields and hides the panel.
 */
#include "ui/PanelFeedback.h"

#include <spdlog/spdlog.h>

#include <string>
#include <string_view>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/PavorGame.h"

VOXA_DEFINE_COMPONENT(PanelFeedback)

namespace {

// A missing object and an object without the component give the same log line and null; callers
// must check.
template <class T>
T* PartAt(engine::Component& panel, std::string_view path) {
    engine::Transform* part = panel.GetTransform().Find(path);
    T* found = part ? part->Owner().GetComponent<T>() : nullptr;
    if (!found) spdlog::error("PanelFeedback: the feedback panel has no '{}'", path);
    return found;
}

// A missing field counts as blank. Only spaces and tabs are skipped, so a lone line break counts
// as text.
bool IsBlank(const engine::Ref<engine::ui::InputField>& field) {
    if (!field) return true;
    const std::string& text = field->GetText();
    return text.find_first_not_of(" \t") == std::string::npos;
}

void Empty(const engine::Ref<engine::ui::InputField>& field) {
    if (field) field->SetText("", false);
}

}  // namespace

void PanelFeedback::Describe(engine::TypeBuilder<PanelFeedback>& type) {
    type.Method("Submit", &PanelFeedback::Submit).Method("OnExit", &PanelFeedback::OnExit);
}

void PanelFeedback::OnStart() {
    // Has to come first: the listeners below are added only to buttons already found.
    FindParts();
    engine::Ref<PanelFeedback> self(this);
    if (submitBtn)
        submitBtn->onClick.AddListener([self] {
            if (PanelFeedback* panel = self.Get()) panel->Submit();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (PanelFeedback* panel = self.Get()) panel->OnExit();
        });
}

void PanelFeedback::FindParts() {
    submitBtn = PartAt<engine::ui::Button>(*this, "bg/submitBtn");
    closeBtn = PartAt<engine::ui::Button>(*this, "bg/closeBtn");
    titelTxt = PartAt<engine::ui::InputField>(*this, "bg/titelTxt");
    descriptionTxt = PartAt<engine::ui::InputField>(*this, "bg/descriptionTxt");
}

void PanelFeedback::Submit() {
    if (IsBlank(titelTxt) && IsBlank(descriptionTxt)) {
        AndroidInvoke::PavorGame::ShowToast(kEmptyToast);
        return;
    }
    AndroidInvoke::PavorGame::ShowToast(kSubmittedToast);
}

void PanelFeedback::OnExit() {
    // Hiding the panel does not clear the fields, so they are emptied here for the next opening.
    Empty(titelTxt);
    Empty(descriptionTxt);
    Owner().SetActive(false);
}
