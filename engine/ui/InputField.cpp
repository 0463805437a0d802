/*
 * Edits UTF-8 text while a Text component shows it, with any unfinished composition spliced in at
 * the caret. Selection turns editing on, events then change the text or move the caret, and
 * deselection turns editing off and reports the result. Edits go through Changed, which redraws
 * before it notifies, and Refresh brings the shown text, placeholder and caret into line with the
 * state. The caret is a byte offset into the text, whereas characterLimit counts code points.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(InputField)
namespace {

constexpr double kBlinkSec = 0.5;
constexpr float kCaretWidth = 4.0f;

// Text input is only started where SDL runs a video subsystem (not in headless runs).
void SetTextInput(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

double RealTime(const Component& c) {
    Engine* engine = c.GetEngine();
    return engine ? engine->GetTime().realTime : 0.0;
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& t) {
    t.Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("caretColor", &InputField::caretColor)
        .Field("multiLine", &InputField::multiLine)
        .Field("readOnly", &InputField::readOnly)
        .Field("onValueChangedCalls", &InputField::onValueChangedCalls)
        .Field("onEndEditCalls", &InputField::onEndEditCalls);
}

// Loaded text gets the same cleaning and limit as text set from code, but listeners are not told.
void InputField::OnFieldsLoaded() {
    SetText(text, false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused_)
        if (UiSystem* ui = UiSystem::Current(); ui && ui->Selected() == this) ui->Select(nullptr);
    // Focus may still be held if the field was not the system's selection; the edit is then ended
    // here, so text input does not stay on for a disabled field.
    if (focused_) OnDeselect();
}

void InputField::SetText(std::string value, bool notify) {
    std::string clean = utf8::Sanitize(value, !multiLine);
    if (characterLimit > 0)
        clean = std::string(utf8::FirstCodePoints(clean, static_cast<std::size_t>(characterLimit)));
    const bool changed = clean != text;
    text = std::move(clean);
    // Inserting past the end of a string throws, so the caret is pulled back when the new text is
    // shorter.
    if (caret_ > text.size()) caret_ = text.size();
    if (changed) Changed(notify);
    // Needed even when nothing changed: text that was already clean skips Changed and would not be
    // passed on to the text component here.
    Refresh();
}

void InputField::Changed(bool notify) {
    Refresh();
    if (!notify) return;
    InvokeAll(onValueChangedCalls, "onValueChanged");
    onValueChanged.Invoke(text);
}

void InputField::OnSelect() {
    // With focused_ left false, a read-only or non-interactable field ignores text events and
    // sends no onEndEdit.
    if (!interactable || readOnly) return;
    focused_ = true;
    caret_ = text.size();
    composition_.clear();
    blinkStart_ = RealTime(*this);
    SetTextInput(true);
    Refresh();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that causes another deselection meets the check
    // above and onEndEdit is not sent twice. An unfinished composition is dropped, not added to
    // the text.
    focused_ = false;
    composition_.clear();
    SetTextInput(false);
    Refresh();
    InvokeAll(onEndEditCalls, "onEndEdit");
    onEndEdit.Invoke(text);
}

void InputField::Insert(std::string_view typed) {
    std::string clean = utf8::Sanitize(typed, !multiLine);
    if (characterLimit > 0) {
        const std::size_t have = utf8::CountCodePoints(text);
        // The comparison comes first because the subtraction is unsigned and would wrap for text
        // already over the limit. With a limit of 5 and 4 code points present, typing "ab" inserts
        // only "a".
        const std::size_t room =
            have >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - have;
        clean = std::string(utf8::FirstCodePoints(clean, room));
    }
    if (clean.empty()) return;
    text.insert(caret_, clean);
    caret_ += clean.size();
    Changed(true);
}

void InputField::OnTextInput(const TextEvent& e) {
    if (!focused_) return;
    // Restarts the blink at its visible half, so the caret shows while the player types or moves
    // it.
    blinkStart_ = RealTime(*this);
    switch (e.kind) {
        case TextEvent::Kind::Text:
            composition_.clear();
            Insert(e.text);
            break;
        case TextEvent::Kind::Composition:
            // Kept apart from `text`, so neither the limit nor the listeners see it until it
            // arrives as a Text event. It is cleaned as a single line even in a multi-line field.
            composition_ = utf8::Sanitize(e.text, true);
            Refresh();
            break;
        case TextEvent::Kind::Key:
            switch (e.key) {
                case EditKey::Backspace:
                    if (caret_ > 0) {
                        // Steps by whole code points: a Chinese character of three bytes goes in
                        // one press and never leaves a broken sequence.
                        const std::size_t from = utf8::PreviousBoundary(text, caret_);
                        text.erase(from, caret_ - from);
                        caret_ = from;
                        Changed(true);
                    }
                    break;
                case EditKey::Delete:
                    if (caret_ < text.size()) {
                        text.erase(caret_, utf8::NextBoundary(text, caret_) - caret_);
                        Changed(true);
                    }
                    break;
                case EditKey::Left:
                    caret_ = utf8::PreviousBoundary(text, caret_);
                    break;
                case EditKey::Right:
                    caret_ = utf8::NextBoundary(text, caret_);
                    break;
                case EditKey::Home:
                    caret_ = 0;
                    break;
                case EditKey::End:
                    caret_ = text.size();
                    break;
                case EditKey::Enter:
                    // On a single line, Enter ends the edit. Clearing the selection through the UI
                    // system keeps its record in step; a field that is not selected there ends the
                    // edit itself.
                    if (multiLine) {
                        Insert("\n");
                    } else if (UiSystem* ui = UiSystem::Current(); ui && ui->Selected() == this) {
                        ui->Select(nullptr);
                    } else {
                        OnDeselect();
                    }
                    break;
            }
            // Arrow, Home and End keys do not pass through Changed, so this is what moves the
            // caret on screen.
            Refresh();
            break;
    }
}

void InputField::Refresh() {
    if (Text* shown = textComponent.Get()) {
        std::string display = text;
        // With text "ab", the caret at 1 and composition "x", the player sees "axb" while `text`
        // stays "ab".
        if (!composition_.empty()) display.insert(caret_, composition_);
        shown->text = std::move(display);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && composition_.empty());
    PlaceCaret();
}

Graphic* InputField::Caret() {
    if (Graphic* existing = caretImage_.Get()) return existing;
    Text* shown = textComponent.Get();
    if (!shown || !RectOf(shown->Owner())) return nullptr;
    Transform* parent = &shown->GetTransform();
    SceneObject* object = nullptr;
    // An existing child of that name is reused before a new one is made, so the text does not
    // collect several carets.
    if (Transform* found = parent->FindChild("Caret")) object = &found->Owner();
    if (!object) object = &CreateUiObject("Caret", parent);
    Image* image = object->GetComponent<Image>();
    if (!image) image = &object->AddComponent<Image>();
    // The caret lies over the text and would otherwise take pointer presses meant for what is
    // beneath it.
    image->raycastTarget = false;
    caretImage_ = image;
    return image;
}

void InputField::PlaceCaret() {
    // The caret is not created until the field first gains focus; after that, unfocused calls only
    // hide it.
    Graphic* caret = (focused_ || caretImage_) ? Caret() : nullptr;
    if (!caret) return;
    caret->SetEnabled(focused_);
    if (!focused_) return;
    Text* shown = textComponent.Get();
    RectTransform* box = RectOf(shown->Owner());
    RectTransform* rect = caret->Rect();
    caret->color = caretColor;
    const float height = std::min(box->Size().y, shown->fontSize * 1.2f);
    // The offset is into the displayed string, past the composition, so the shown text must be
    // updated first, as Refresh does.
    const float x = shown->CaretX(caret_ + composition_.size());
    // Alignments run in rows of three, so a value of 4 gives row 1, the middle.
    const int row = static_cast<int>(shown->alignment) / 3;  // upper, middle, lower
    // Measured up from the bottom edge to the caret's centre. A box 100 high with font size 40
    // gives a height of 48, so y is 76, 50 or 24.
    const float y = row == 0   ? box->Size().y - height * 0.5f
                    : row == 1 ? box->Size().y * 0.5f
                               : height * 0.5f;
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({kCaretWidth, height});
    rect->SetAnchoredPosition({x, y});
}

void InputField::OnUpdate() {
    if (!focused_) return;
    if (Graphic* caret = caretImage_.Get()) {
        // Visible for the first half of each one-second cycle: 0.3 s after the start it shows, at
        // 0.7 s it is hidden, at 1.2 s it shows again.
        const bool on = std::fmod(RealTime(*this) - blinkStart_, 2 * kBlinkSec) < kBlinkSec;
        if (caret->IsEnabled() != on) caret->SetEnabled(on);
    }
}

}  // namespace engine::ui
