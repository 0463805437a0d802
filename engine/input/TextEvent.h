#pragma once

#include <string>

namespace engine {

// Keys that edit a line of text rather than typing into it.
enum class EditKey { Backspace, Delete, Enter, Left, Right, Home, End };

// One piece of text input for the UI, in the order the player made them: typed text (UTF-8,
// possibly several characters, as an input method commits them), the text an input method is
// still composing (replaced by each new composition, cleared by the commit), or an editing key.
struct TextEvent {
    enum class Kind { Text, Composition, Key };
    Kind kind = Kind::Text;
    std::string text;                  // Text and Composition
    EditKey key = EditKey::Backspace;  // Key

    static TextEvent Typed(std::string utf8) { return {Kind::Text, std::move(utf8)}; }
    static TextEvent Composing(std::string utf8) { return {Kind::Composition, std::move(utf8)}; }
    static TextEvent Edit(EditKey k) { return {Kind::Key, {}, k}; }
    friend bool operator==(const TextEvent&, const TextEvent&) = default;
};

}  // namespace engine
