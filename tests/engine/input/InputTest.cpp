/*
 * Tests pointer, back key and text input, first through the Inject calls and then from hand-built
 * SDL events. Both ways queue input that becomes readable only when the next Step latches it, so
 * each test sends, steps and then reads. Within a frame the latched state stays fixed for every
 * reader. The SDL half also checks the translation: pixel coordinates with the origin at the
 * bottom left, one owner of the pointer at a time, and duplicates of one physical press filtered
 * out.
 */
#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

using engine::EditKey;
using engine::Input;
using engine::TextEvent;

namespace {

// The outer two are edges that last one frame, while held is the state after the last event of the
// frame. They are independent, so a quick tap gives down and up without held.
struct Edges {
    bool down, held, up;
    friend bool operator==(const Edges&, const Edges&) = default;
};

// Googletest finds this operator through the namespace of Edges and uses it to print both sides of
// a failed comparison.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{down " << e.down << ", held " << e.held << ", up " << e.up << "}";
}

Edges Now() {
    return {Input::GetPointerDown(), Input::PointerHeld(), Input::GetPointerUp()};
}

// Records what a component sees in its update, to show that every reader of a frame sees the
// frame's latched state.
class PointerWatcher : public engine::Component {
    VOXA_COMPONENT(PointerWatcher, engine::Component)
public:
    std::vector<Edges> seen;
    // Adds one entry per frame, so the index in the list is the number of the step.
    void OnUpdate() override { seen.push_back(Now()); }
};

VOXA_DEFINE_COMPONENT(PointerWatcher)

}  // namespace

class InputTest : public ::testing::Test {
protected:
    voxa::test::TestWorld world;
    // Needs the engine of world and therefore has to be declared after it.
    engine::InputSystem& input = engine::InstallInput(world.Engine());
};

TEST_F(InputTest, PointerEdgesFollowTheFrames) {
    auto& watcher = engine::SceneObject::Create("W").AddComponent<PointerWatcher>();
    world.Step();
    Input::InjectPointerDown({10, 20});
    world.Step();
    Input::InjectPointerMove({30, 20});
    world.Step();
    world.Step();
    Input::InjectPointerUp({35, 25});
    world.Step();
    world.Step();
    // One entry for each of the six steps: idle, press, move, nothing new, release, idle. A move
    // changes no edge, and held is already false in the frame of the release.
    const std::vector<Edges> expected{{false, false, false}, {true, true, false},
                                      {false, true, false},  {false, true, false},
                                      {false, false, true},  {false, false, false}};
    EXPECT_EQ(watcher.seen, expected);
    // The release carries a position of its own, which replaces that of the last move and stays
    // readable afterwards.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(35, 25));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreBothSeen) {
    Input::InjectPointerDown({5, 5});
    Input::InjectPointerUp({5, 5});
    world.Step();
    // Both edges survive although the pointer is up again by the time of the latch, so a tap
    // shorter than a frame is not lost.
    EXPECT_EQ(Now(), (Edges{true, false, true}));
    world.Step();
    EXPECT_EQ(Now(), (Edges{false, false, false}));

    // Released and pressed again between two frames: still held, both edges seen.
    Input::InjectPointerDown({1, 1});
    world.Step();
    Input::InjectPointerUp({1, 1});
    Input::InjectPointerDown({2, 2});
    world.Step();
    EXPECT_EQ(Now(), (Edges{true, true, true}));
    // The position is that of the last event before the latch, not of the first.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(2, 2));
}

TEST_F(InputTest, PositionMovesDuringAFrameOnlyAtTheNextLatch) {
    Input::InjectPointerDown({0, 0});
    world.Step();
    Input::InjectPointerMove({100, 0});
    // No step lies between the move and this read, so the old position still holds.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(0, 0));
    world.Step();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 0));
}

TEST_F(InputTest, BackKeyCountsForOneFrame) {
    Input::InjectBack();
    world.Step();
    EXPECT_TRUE(Input::BackPressed());
    // There is no release event for the back key; the press expires by itself with the next latch.
    world.Step();
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(InputTest, TextEventsKeepTheirOrderAndAreTakenOnce) {
    Input::InjectText("你好");
    Input::InjectEditKey(EditKey::Backspace);
    Input::InjectText("a");
    EXPECT_TRUE(Input::TakeTextEvents().empty());  // not before the next frame
    world.Step();
    const std::vector<TextEvent> expected{
        TextEvent::Typed("你好"), TextEvent::Edit(EditKey::Backspace), TextEvent::Typed("a")};
    // Typed text and editing keys share one queue. Kept apart, the backspace between the two texts
    // could be applied to the wrong character.
    EXPECT_EQ(Input::TakeTextEvents(), expected);
    EXPECT_TRUE(Input::TakeTextEvents().empty());
    world.Step();
    EXPECT_TRUE(Input::TakeTextEvents().empty());  // untaken text does not pile up either
}

// A suite of its own, since googletest does not allow TEST and TEST_F under one suite name. No
// input system is installed here, so the injected press goes nowhere and all reads give their idle
// values.
TEST(InputWithoutSystemTest, ReadsAsNoInput) {
    voxa::test::TestWorld world;
    Input::InjectPointerDown({1, 1});
    world.Step();
    EXPECT_EQ(Now(), (Edges{false, false, false}));
    EXPECT_FALSE(Input::BackPressed());
}

// ---- SDL translation ---------------------------------------------------------------------------

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The default which of 0 stands for an ordinary mouse; SDL marks mouse events it made from touches
// with SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, counted from the top left,
// unlike the whole numbers of mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Text(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    // Typed and composed text lie in different members of the event union, so the type decides
    // which buffer is filled.
    char* out = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
    // Copies at most one byte less than the buffer holds; the event was zeroed, so the last byte
    // stays as the terminator.
    std::strncpy(out, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return e;
}

}  // namespace

class SdlInputTest : public InputTest {
protected:
    void Send(const SDL_Event& e, float pixelsPerPoint = 1.0f) {
        engine::HandleSdlEvent(e, kWidth, kHeight, pixelsPerPoint);
    }
};

TEST_F(SdlInputTest, MouseCoordinatesAreFlippedToTheBottomLeft) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 0));
    world.Step();
    EXPECT_TRUE(Input::GetPointerDown());
    // SDL counts y from the top, so the result is the height minus y: 0 becomes 1920, and 1920
    // becomes 0 further down. The 960 of the release is the middle and maps to itself.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, kHeight));
    Send(MouseMotion(200, 1920));
    world.Step();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(200, 0));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 250, 960));
    world.Step();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(250, 960));
}

TEST_F(SdlInputTest, HighDensityMouseCoordinatesAreScaledToPixels) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), 2.0f);
    world.Step();
    // Scaling to pixels comes before the flip: 60 points are 120 pixels, and 1920 - 120 = 1800.
    // Flipping first would give (1920 - 60) * 2 = 3720, outside the window.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(200, kHeight - 120));
}

TEST_F(SdlInputTest, OtherButtonsAndSyntheticMouseEventsAreIgnored) {
    // Three kinds to ignore: another button, a mouse event made from a touch, and a touch event
    // made from the mouse. Accepting the last two would count one physical press twice.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    world.Step();
    EXPECT_EQ(Now(), (Edges{false, false, false}));
}

TEST_F(SdlInputTest, TouchIsScaledToPixelsAndTheFirstFingerOwnsThePointer) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger changes nothing
    world.Step();
    EXPECT_EQ(Now(), (Edges{true, true, false}));
    // A quarter of 1080 is 270, and a quarter of 1920 from the top is 1920 - 480 = 1440.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(270, 1440));
    Send(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    // Lifting a finger that does not own the pointer must not release it, so the up edge below
    // stays false.
    Send(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    Send(MouseMotion(5, 5));  // nor does the mouse while a finger holds the pointer
    Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f));
    world.Step();
    EXPECT_EQ(Now(), (Edges{false, true, false}));
    // The position comes from finger 7 alone: half of 1080 is 540, and 1920 - 0.75 * 1920 = 480.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(540, 480));
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
    world.Step();
    EXPECT_EQ(Now(), (Edges{false, false, true}));
}

TEST_F(SdlInputTest, EscapeAndAndroidBackAreTheBackKeyButNotTheirRepeats) {
    Send(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    world.Step();
    EXPECT_TRUE(Input::BackPressed());
    // Holding the key must not trigger back again and again, so events with the repeat flag are
    // dropped here, although they count for Backspace in text editing.
    Send(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true));
    world.Step();
    EXPECT_FALSE(Input::BackPressed());
    Send(Key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
    world.Step();
    EXPECT_TRUE(Input::BackPressed());
    Send(Key(SDL_SCANCODE_A, SDLK_a));
    world.Step();
    EXPECT_FALSE(Input::BackPressed());
}

TEST_F(SdlInputTest, TextCompositionAndEditingKeysBecomeTextEvents) {
    Send(Text(SDL_TEXTEDITING, "ni"));
    Send(Text(SDL_TEXTINPUT, "你"));
    Send(Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, true));  // held: repeats count
    Send(Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER));
    Send(Key(SDL_SCANCODE_A, SDLK_a));  // typed letters come as text input, not as keys
    world.Step();
    // Five events went in and four come out, in the order sent: the letter key leaves no entry,
    // and the keypad Enter becomes the same edit key as the main one would.
    const std::vector<TextEvent> expected{TextEvent::Composing("ni"), TextEvent::Typed("你"),
                                          TextEvent::Edit(EditKey::Backspace),
                                          TextEvent::Edit(EditKey::Enter)};
    EXPECT_EQ(Input::TakeTextEvents(), expected);
}

TEST_F(SdlInputTest, LosingFocusReleasesAHeldPointer) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    world.Step();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    world.Step();
    // Losing focus counts as a release, because the real one may go to another window and the
    // pointer would then stay held.
    EXPECT_EQ(Now(), (Edges{false, false, true}));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));  // the late release is not a second one
    world.Step();
    EXPECT_EQ(Now(), (Edges{false, false, false}));
}
