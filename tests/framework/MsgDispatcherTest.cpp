/*
 * Exercises the static table that maps a message name to a list of receiver and callback pairs:
 * registering, removing, sending, and what happens when objects die or the list changes during a
 * send. Handlers append to the one list behind Calls(), and tests compare Callers() with the
 * expected names in order. Table and list both outlive a test, so the fixture empties them before
 * each one. HandlerCount tells a name without a list (nullopt) from a list with no entries (0).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "framework/IMsgReceiver.h"
#include "framework/LogicMsgNames.h"
#include "framework/VOXA_MsgDispatcher.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;

namespace {

struct Call {
    std::string who;
    // Kept only to compare addresses, and null where the handler does not note it. Do not
    // dereference it after the send: arguments written inline in the call are gone by then.
    const MsgParams* params;
};

// One list serves every handler here, including the free function, which has no object to record
// into. The function-local static is built on first use.
std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

std::vector<std::string> Callers() {
    std::vector<std::string> names;
    for (const Call& c : Calls())
        names.push_back(c.who);
    return names;
}

// Notes every call with its object's name; some calls also change the table while it is sent.
class Listener : public engine::Component, public IMsgReceiver {
    VOXA_COMPONENT(Listener, engine::Component)

public:
    void OnMsg(const MsgParams& p) { Calls().push_back({Owner().Name(), &p}); }
    void OnOther(const MsgParams& p) { Calls().push_back({Owner().Name() + ".other", &p}); }
    // Records first, then takes the victim's entry out while the send that called this is still
    // running. Receiver, name and callback must all equal those used at registration, or nothing
    // is removed.
    void RemoveVictim(const MsgParams& p) {
        OnMsg(p);
        VOXA_MsgDispatcher::RemoveRegisterLogicMsg(victim, "M",
                                                   LogicMsgCallback(victim, &Listener::OnMsg));
    }
    // Adds an entry while the list is being sent. On a later send the same registration is a
    // duplicate, so late still has one entry.
    void RegisterLate(const MsgParams& p) {
        OnMsg(p);
        VOXA_MsgDispatcher::RegisterLogicMsg(late, "M", LogicMsgCallback(late, &Listener::OnMsg));
    }
    // Removes the very entry being run. The callback has to name RemoveSelf, because that is the
    // method it was registered with.
    void RemoveSelf(const MsgParams& p) {
        OnMsg(p);
        VOXA_MsgDispatcher::RemoveRegisterLogicMsg(this, "M",
                                                   LogicMsgCallback(this, &Listener::RemoveSelf));
    }

    // Neither pointer is owned; set them before a message reaches RemoveVictim or RegisterLate.
    Listener* victim = nullptr;
    Listener* late = nullptr;
};

VOXA_DEFINE_COMPONENT(Listener)

Listener& MakeListener(const std::string& name) {
    return SceneObject::Create(name).AddComponent<Listener>();
}

// Builds a new callback on each call. Removal and duplicate checks still match, because callbacks
// compare by target and method and not by identity.
LogicMsgCallback OnMsgOf(Listener& l) {
    return LogicMsgCallback(&l, &Listener::OnMsg);
}

void FreeHandler(const MsgParams&) {
    Calls().push_back({"free", nullptr});
}

// The start-up component of a game scene: registers itself when it is created.
class LoaderLike : public engine::Component, public IMsgReceiver {
    VOXA_COMPONENT(LoaderLike, engine::Component)

public:
    // Not reset between tests, so compare with its current value and not with a fixed number.
    static inline int generation = 0;
    void OnCreate() override {
        // The number is fixed at creation, so the recorded name tells an old loader from its
        // successor: starting from 0, two loads give loader1 and loader2.
        mine = ++generation;
        VOXA_MsgDispatcher::RegisterLogicMsg(this, LogicMsgNames::SetBgm,
                                             LogicMsgCallback(this, &LoaderLike::SetBGVolume));
    }
    void SetBGVolume(const MsgParams&) {
        Calls().push_back({"loader" + std::to_string(mine), nullptr});
    }
    int mine = 0;
};

VOXA_DEFINE_COMPONENT(LoaderLike)

class LoaderScene : public engine::SceneSource {
public:
    // Build index 1, named Game, is the sole scene; BuildIndexOf is the reverse lookup and gives
    // -1 for other names.
    std::optional<std::string> NameOfBuildIndex(int i) const override {
        return i == 1 ? std::optional<std::string>("Game") : std::nullopt;
    }
    int BuildIndexOf(const std::string& name) const override { return name == "Game" ? 1 : -1; }
    bool Populate(const std::string&, engine::Scene& scene) override {
        // Each load makes a new loader, whose OnCreate adds its own entry to the table.
        scene.CreateObject("Loader").AddComponent<LoaderLike>();
        return true;
    }
};

// Not an engine object, so its lifetime cannot be followed.
struct LooseReceiver : IMsgReceiver {};

}  // namespace

class MsgDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        VOXA_MsgDispatcher::Clear();
        Calls().clear();
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the table is emptied
    // while the world still exists.
    void TearDown() override { VOXA_MsgDispatcher::Clear(); }
    voxa::test::TestWorld world;
};

TEST_F(MsgDispatcherTest, DuplicateRegistrationIsLoggedAndKeptOnce) {
    Listener& a = MakeListener("A");
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, LogicMsgNames::SetBgm, OnMsgOf(a));
    // Shows that the first registration is silent, so the text found below must come from the
    // second.
    EXPECT_FALSE(world.Log().Contains("已经注册"));
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, LogicMsgNames::SetBgm, OnMsgOf(a));
    EXPECT_TRUE(world.Log().Contains("EVENTNAME_SET_BGM已经注册"));
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(LogicMsgNames::SetBgm), 1u);
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, LogicMsgNames::SetBgm, {0.5f});
    EXPECT_EQ(Callers(), (std::vector<std::string>{"A"}));
}

TEST_F(MsgDispatcherTest, NewestRegistrationIsCalledFirstAndAllShareTheArguments) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, "M", OnMsgOf(a));
    VOXA_MsgDispatcher::RegisterLogicMsg(&b, "M", OnMsgOf(b));
    VOXA_MsgDispatcher::RegisterLogicMsg(&b, "M", LogicMsgCallback(&FreeHandler));
    const MsgParams params{std::string("This is a test"), 1};
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, "M", params);
    ASSERT_EQ(Callers(), (std::vector<std::string>{"free", "B", "A"}));
    // Entry 0 is the free handler, which stores null. The two methods must have received the
    // caller's own object, not a copy.
    EXPECT_EQ(Calls()[1].params, &params);
    EXPECT_EQ(Calls()[2].params, &params);
}

TEST_F(MsgDispatcherTest, CallbacksAreEqualOnlyForTheSameTargetAndOperation) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    EXPECT_EQ(OnMsgOf(a), OnMsgOf(a));
    EXPECT_FALSE(OnMsgOf(a) == OnMsgOf(b));
    EXPECT_FALSE(OnMsgOf(a) == LogicMsgCallback(&a, &Listener::OnOther));
    EXPECT_EQ(LogicMsgCallback(&FreeHandler), LogicMsgCallback(&FreeHandler));
    EXPECT_FALSE(LogicMsgCallback(&FreeHandler) == OnMsgOf(a));

    // One callback under two receivers, and two callbacks of one receiver, are separate entries.
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, "M", OnMsgOf(a));
    VOXA_MsgDispatcher::RegisterLogicMsg(&b, "M", OnMsgOf(a));
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, "M", LogicMsgCallback(&a, &Listener::OnOther));
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount("M"), 3u);
    EXPECT_FALSE(world.Log().Contains("已经注册"));
}

TEST_F(MsgDispatcherTest, EmptyNamesUnknownNamesAndAbsentCallbacksDoNothing) {
    Listener& a = MakeListener("A");
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, "", OnMsgOf(a));
    // An absent callback leaves no list behind, which is why the count below is nullopt and not 0.
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, "M", LogicMsgCallback());
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, "", {});
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, "Nobody", {});
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(""), std::nullopt);
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount("M"), std::nullopt);
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount("Nobody"), std::nullopt);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MsgDispatcherTest, RemovalStopsOnlyThatRegistration) {
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    VOXA_MsgDispatcher::RegisterLogicMsg(&a, "M", OnMsgOf(a));
    VOXA_MsgDispatcher::RegisterLogicMsg(&b, "M", OnMsgOf(b));
    // Name and callback match an entry but the receiver does not, so both entries stay.
    VOXA_MsgDispatcher::RemoveRegisterLogicMsg(&b, "M", OnMsgOf(a));  // never registered
    // The pair exists, but not under this name.
    VOXA_MsgDispatcher::RemoveRegisterLogicMsg(&a, "Other", OnMsgOf(a));
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount("M"), 2u);
    VOXA_MsgDispatcher::RemoveRegisterLogicMsg(&a, "M", OnMsgOf(a));
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, "M", {});
    EXPECT_EQ(Callers(), (std::vector<std::string>{"B"}));

    // A list once made stays, even when empty.
    VOXA_MsgDispatcher::RemoveRegisterLogicMsg(&b, "M", OnMsgOf(b));
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount("M"), 0u);
}

TEST_F(MsgDispatcherTest, AfterASceneReloadOnlyTheNewReceiverIsCalled) {
    LoaderScene source;
    world.Engine().Scenes().SetSource(&source);
    world.Engine().Scenes().LoadScene(1);
    world.Step();
    world.Engine().Scenes().LoadScene(1);
    world.Step();
    const std::string newest = "loader" + std::to_string(LoaderLike::generation);
    // The first loader died without unregistering, and its entry stays in the list until a send
    // meets it.
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(LogicMsgNames::SetBgm), 2u);

    VOXA_MsgDispatcher::SendLogicMsg(nullptr, LogicMsgNames::SetBgm, {1.0f});
    EXPECT_EQ(Callers(), (std::vector<std::string>{newest}));
    // The send dropped the dead loader's entry, taking the count from 2 to 1.
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount(LogicMsgNames::SetBgm), 1u);
}

TEST_F(MsgDispatcherTest, DestroyedCallbackTargetIsNotCalled) {
    Listener& receiver = MakeListener("Receiver");
    Listener& target = MakeListener("Target");
    // Receiver and callback target are different objects. The receiver lives on, so only the end
    // of the target can stop this call.
    VOXA_MsgDispatcher::RegisterLogicMsg(&receiver, "M", OnMsgOf(target));
    engine::DestroyImmediate(&target.Owner());
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, "M", {});
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MsgDispatcherTest, ChangesMadeDuringASendAreSafe) {
    Listener& victim = MakeListener("Victim");
    Listener& self = MakeListener("Self");
    Listener& adder = MakeListener("Adder");
    Listener& remover = MakeListener("Remover");
    Listener& late = MakeListener("Late");
    remover.victim = &victim;
    adder.late = &late;
    // The order matters: newest first gives Remover, Adder, Self, Victim. So the removal hits an
    // entry not yet reached, and Self leaves the list while an older entry still follows it.
    VOXA_MsgDispatcher::RegisterLogicMsg(&victim, "M", OnMsgOf(victim));
    VOXA_MsgDispatcher::RegisterLogicMsg(&self, "M",
                                         LogicMsgCallback(&self, &Listener::RemoveSelf));
    VOXA_MsgDispatcher::RegisterLogicMsg(&adder, "M",
                                         LogicMsgCallback(&adder, &Listener::RegisterLate));
    VOXA_MsgDispatcher::RegisterLogicMsg(&remover, "M",
                                         LogicMsgCallback(&remover, &Listener::RemoveVictim));

    VOXA_MsgDispatcher::SendLogicMsg(nullptr, "M", {});
    // The removed older entry is skipped and nobody is called twice; the late one waits.
    EXPECT_EQ(Callers(), (std::vector<std::string>{"Remover", "Adder", "Self"}));
    // Four were registered; Victim and Self went and Late came, which leaves 3.
    EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount("M"), 3u);

    Calls().clear();
    VOXA_MsgDispatcher::SendLogicMsg(nullptr, "M", {});
    // Late is now the newest and comes first. Adder tries to register it again during this send,
    // which is a duplicate and changes nothing.
    EXPECT_EQ(Callers(), (std::vector<std::string>{"Late", "Remover", "Adder"}));
}

// A registration lasts as long as its receiver, so one whose receiver's end cannot be followed
// is refused, loudly, rather than kept for ever or dropped unheard by the next send.
TEST_F(MsgDispatcherTest, RegistrationWithoutAnEngineObjectAsReceiverIsRefused) {
    LooseReceiver loose;
    const struct {
        const char* what;
        IMsgReceiver* receiver;
        const char* reason;
    } cases[] = {{"no receiver", nullptr, "it has no receiver"},
                 {"not an engine object", &loose, "not an engine object"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the error found below belongs to this registration and not to
        // the one before.
        world.Log().Clear();
        VOXA_MsgDispatcher::RegisterLogicMsg(c.receiver, "M", LogicMsgCallback(&FreeHandler));
        EXPECT_TRUE(world.Log().Contains(c.reason, spdlog::level::err));
        // A refused registration does not even create the list. The next case relies on this too,
        // as the table is not cleared between cases.
        EXPECT_EQ(VOXA_MsgDispatcher::HandlerCount("M"), std::nullopt);
    }
}

// Uses no fixture, since converting values needs neither a world nor the table.
TEST(MsgValueTest, ConversionsForHandlersAndLogs) {
    EXPECT_EQ(MsgValueAsFloat(MsgValue(0.25f)), 0.25f);
    EXPECT_EQ(MsgValueAsFloat(MsgValue(1)), 1.0f);
    // Text is not parsed as a number, even when it reads like one; a handler gets nullopt and must
    // cope with it.
    EXPECT_EQ(MsgValueAsFloat(MsgValue(std::string("0.5"))), std::nullopt);
    EXPECT_EQ(MsgValueText(MsgValue(std::string("This is a test"))), "This is a test");
    EXPECT_EQ(MsgValueText(MsgValue(1)), "1");
    EXPECT_EQ(MsgValueText(MsgValue(0.5f)), "0.5");
}
