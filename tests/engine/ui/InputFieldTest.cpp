// Typing into an input field: whole characters, a limit, an input method's composition.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace voxa::test {
namespace {

using engine::EditKey;
using engine::ui::InputField;

// What the field reported. A base listed before the world's, so that it outlives the world:
// the world's end ends an editing still going on, and the field reports that too.
struct FieldReports {
    std::vector<std::string> changes_, ended_;
};

class InputFieldTest : public FieldReports, public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::SceneObject& o = Rect("Name", {0, 0}, {600, 100});
        o.AddComponent<engine::ui::Image>();
        engine::SceneObject& label = Rect("Text", {0, 0}, {560, 80}, &o);
        text_ = &label.AddComponent<engine::ui::Text>();
        engine::SceneObject& hint = Rect("Placeholder", {0, 0}, {560, 80}, &o);
        placeholder_ = &hint.AddComponent<engine::ui::Text>();
        placeholder_->text = "请输入名字";
        field_ = &o.AddComponent<InputField>();
        field_->textComponent = text_;
        field_->placeholder = placeholder_;
        field_->onValueChanged.AddListener([this](const std::string& t) { changes_.push_back(t); });
        field_->onEndEdit.AddListener([this](const std::string& t) { ended_.push_back(t); });
        field_->SetText("");
    }

    void Type(const std::string& utf8) {
        engine::Input::InjectText(utf8);
        world_.Step();
    }
    void Key(EditKey k) {
        engine::Input::InjectEditKey(k);
        world_.Step();
    }

    InputField* field_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    engine::ui::Text* placeholder_ = nullptr;
};

TEST_F(InputFieldTest, TypingNeedsTheFieldSelectedAndEditsWholeCharacters) {
    Type("ignored");
    EXPECT_EQ(field_->GetText(), "");
    EXPECT_TRUE(placeholder_->IsEnabled());

    Tap({0, 0});
    ASSERT_TRUE(field_->IsFocused());
    Type("玩家");
    Type("A1");
    EXPECT_EQ(field_->GetText(), "玩家A1");
    EXPECT_EQ(text_->text, "玩家A1");
    EXPECT_FALSE(placeholder_->IsEnabled());

    Key(EditKey::Backspace);
    Key(EditKey::Backspace);
    Key(EditKey::Backspace);  // one Chinese character: three bytes at once
    EXPECT_EQ(field_->GetText(), "玩");
    Key(EditKey::Home);
    Type("小");
    Key(EditKey::End);
    Key(EditKey::Left);
    Key(EditKey::Delete);
    EXPECT_EQ(field_->GetText(), "小");
    EXPECT_EQ(field_->CaretPosition(), 3u);
    EXPECT_EQ(changes_.back(), "小");

    Key(EditKey::Enter);
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"小"}));
    Type("x");
    EXPECT_EQ(field_->GetText(), "小");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    field_->characterLimit = 4;
    Tap({0, 0});
    Type("钻石不足啊");
    EXPECT_EQ(field_->GetText(), "钻石不足");
    Key(EditKey::Backspace);
    Type("ab");
    EXPECT_EQ(field_->GetText(), "钻石不a");
    field_->SetText("一二三四五六");
    EXPECT_EQ(field_->GetText(), "一二三四");
}

TEST_F(InputFieldTest, BrokenTextAndControlCharactersNeverGetIn) {
    Tap({0, 0});
    Type(std::string("a\xE4\xB8") + "\n\tb");  // a cut-off character, a newline and a tab
    EXPECT_EQ(field_->GetText(), "ab");
    field_->SetText(std::string("\xFF") + "好");
    EXPECT_EQ(field_->GetText(), "好");
}

TEST_F(InputFieldTest, AnInputMethodsCompositionShowsUntilItIsCommitted) {
    Tap({0, 0});
    Type("我");
    engine::Input::InjectText("");  // nothing typed: nothing changes
    world_.Step();
    engine::InputSystem::Current()->Typed(engine::TextEvent::Composing("ni"));
    world_.Step();
    EXPECT_EQ(field_->GetText(), "我");
    EXPECT_EQ(text_->text, "我ni");
    Type("你");
    EXPECT_EQ(field_->GetText(), "我你");
    EXPECT_EQ(text_->text, "我你");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditing) {
    Tap({0, 0});
    Type("abc");
    Tap({0, 800});
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"abc"}));
}

// A read-only field takes the selection but not the text. Hidden while selected it lets the
// selection go, so that once it is back and editable a press starts the editing.
TEST_F(InputFieldTest, AFieldHiddenWhileSelectedIsSelectedAnewWhenItIsBack) {
    field_->readOnly = true;
    Tap({0, 0});
    ASSERT_EQ(ui_->Selected(), field_);
    EXPECT_FALSE(field_->IsFocused());

    field_->Owner().SetActive(false);
    world_.Step();
    EXPECT_EQ(ui_->Selected(), nullptr);

    field_->Owner().SetActive(true);
    field_->readOnly = false;
    Tap({0, 0});
    EXPECT_TRUE(field_->IsFocused());
    Type("好");
    EXPECT_EQ(field_->GetText(), "好");
}

}  // namespace
}  // namespace voxa::test
