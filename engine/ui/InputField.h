#pragma once

#include <string>
#include <vector>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;
class Text;

// A line of text the player types into. A press on it selects it: it then takes the keyboard's
// text through SDL's text input (so an input method can compose Chinese), shows a blinking caret
// and the text still being composed, and edits by whole characters (a backspace removes one
// character, however many bytes it has). characterLimit counts characters (0: no limit). Enter
// or a press elsewhere ends the editing (onEndEdit). The placeholder shows while it is empty.
//
// Data fields: Selectable's, text, characterLimit, textComponent, placeholder, caretColor,
// multiLine, readOnly, onValueChangedCalls, onEndEditCalls.
class InputField : public Selectable, public ISelectHandler {
    VOXA_COMPONENT(InputField, Selectable)

public:
    static void Describe(TypeBuilder<InputField>& t);
    void OnFieldsLoaded() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    std::string text;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    glm::vec4 caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    bool multiLine = false;
    bool readOnly = false;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    std::vector<PersistentCall> onValueChangedCalls;
    std::vector<PersistentCall> onEndEditCalls;

    const std::string& GetText() const { return text; }
    // Replaces the text (made valid UTF-8 and cut to the limit); listeners hear a change.
    void SetText(std::string value, bool notify = true);
    bool IsFocused() const { return focused_; }
    // The caret as a byte offset into the text (always on a character boundary).
    std::size_t CaretPosition() const { return caret_; }
    const std::string& Composition() const { return composition_; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const TextEvent& e) override;

private:
    void Insert(std::string_view typed);
    void Changed(bool notify);
    void Refresh();
    void PlaceCaret();
    Graphic* Caret();

    bool focused_ = false;
    std::size_t caret_ = 0;
    std::string composition_;
    double blinkStart_ = 0.0;
    Ref<Graphic> caretImage_;
};

}  // namespace engine::ui
