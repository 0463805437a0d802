// The lucky turntable in the game scene: one free spin a calendar day, paid spins after a
// watched video, the wheel stopping with the won sector under the pointer, and each prize.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/DesktopSdkHost.h"
#include "tests/ui/DailyRewardsWorld.h"
#include "ui/RoundUI.h"

namespace {

using engine::Settings;
namespace Keys = SettingsKeys;

// Has to outlast the turning yet end before the panel closes itself: the tests read the hint, the
// lights and the dial after this wait, and a further 1.0 s later the turntable is expected to be
// gone.
constexpr double kSpinWaitSec = 3.1;  // the spin's 3 s, and a little

// Runs the real turntable in a started game world and reads its dial, hint and button directly.
// Tests open the panel, start a spin by a click, Lottery() or SpinTo(), then run world time until
// the wheel has stopped. Lottery() draws the sector itself, while SpinTo() takes it from the test,
// so cases that need a given sector use the latter.
class RoundUITest : public ::testing::Test {
protected:
    // The returning player's settings are stored before Start(), so the game comes up with them.
    // Videos are off from the outset, which leaves the free spin as the one way to make the button
    // usable until a test turns them on.
    void SetUp() override {
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        ASSERT_TRUE(world.Start());
        world.Flow().Sdk().SetVideoReady(false);
    }

    RoundUI& round() { return world.Round(); }
    bool SpinButtonUsable() { return round().lotteryBtn->IsInteractable(); }
    float DialZ() { return round()._dial->LocalEulerAngles().z; }
    std::string Hint() { return round()._hintText->GetText(); }
    bool HintShown() { return round()._hintText->Owner().ActiveSelf(); }

    // The object of the dial whose centre stands highest on the screen: the one at the pointer.
    engine::SceneObject* UnderPointer(const std::set<std::string>& among) {
        // Stays null when no child of the dial has a name in the set, so callers must check the
        // result.
        engine::SceneObject* best = nullptr;
        float bestY = -1e9f;
        for (engine::Transform* child : round()._dial->Children()) {
            if (!among.contains(child->Owner().Name())) continue;
            glm::vec3 corners[4];
            engine::ui::RectOf(child->Owner())->WorldCorners(corners);
            // Corners 0 and 2 lie opposite each other, so their mean height is the rectangle's
            // centre however far the dial has turned it.
            const float y = (corners[0].y + corners[2].y) * 0.5f;
            if (y > bestY) {
                bestY = y;
                best = &child->Owner();
            }
        }
        return best;
    }

    // Every skin but "Normal" owned except those named.
    static void OwnAllBut(const std::set<std::string>& notOwned) {
        // Writes 0 as well as 1, so a skin won in an earlier round is taken back. The LimitSkin
        // entry of a lent skin is not touched here.
        for (int i = 1; i < VOXA_SkinData::kSkinCount; ++i) {
            const std::string& skin = VOXA_SkinData::skinName[static_cast<std::size_t>(i)];
            Settings::SetInt(Keys::SkinUnlockShow(skin), notOwned.contains(skin) ? 0 : 1);
        }
    }

    // Gets the skin from the path of the sprite's resource: "VOXA/Icons/choose_skin_Ninja" gives
    // "Ninja". A sprite with no known path, or with another prefix, gives "?", which matches none
    // of the expected names.
    static std::string IconSkin(const engine::ui::Image& icon) {
        const std::optional<std::string> path = engine::Resources::PathOf(icon.sprite.get());
        const std::string prefix = "VOXA/Icons/choose_skin_";
        return path && path->starts_with(prefix) ? path->substr(prefix.size()) : "?";
    }

    voxa::test::DailyRewardsWorld world;
};

TEST_F(RoundUITest, OneFreeSpinACalendarDayThenOnlyWithAVideo) {
    world.OpenTurntable();
    EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), 1);
    EXPECT_TRUE(SpinButtonUsable());
    const int diamonds = world.Diamonds();
    ASSERT_NO_FATAL_FAILURE(world.Click("RoundUI", "lotteryBtn"));
    EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), 0);
    // The spin stores the world's date, 5 January 2026, and later openings on that date grant no
    // new free spin.
    EXPECT_EQ(Settings::GetInt(Keys::Year), 2026);
    EXPECT_EQ(Settings::GetInt(Keys::Month), 1);
    EXPECT_EQ(Settings::GetInt(Keys::Day), 5);
    EXPECT_FALSE(SpinButtonUsable());
    EXPECT_FALSE(world.Flow().Sdk().View().videoShowing);  // free: no video asked for
    world.World().RunFor(kSpinWaitSec);
    EXPECT_TRUE(HintShown());
    EXPECT_FALSE(SpinButtonUsable());  // no video to pay with
    world.World().RunFor(1.0);
    EXPECT_FALSE(world.TurntableShown());  // it closes itself after the result
    // The sector is left to chance here, and a skin prize leaves the diamonds as they were, so the
    // balance can be held to no more than not falling.
    EXPECT_GE(world.Diamonds(), diamonds);

    // Later the same day: no free spin; usable only with a video ready.
    world.Clock().Advance(std::chrono::hours(14));
    world.OpenTurntable();
    EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), 0);
    EXPECT_FALSE(SpinButtonUsable());
    round().CloseCurrentPage();
    world.Flow().Sdk().SetVideoReady(true);
    world.OpenTurntable();
    EXPECT_TRUE(SpinButtonUsable());
    round().CloseCurrentPage();

    // Past midnight the free spin is back.
    world.Flow().Sdk().SetVideoReady(false);
    // 14 hours stay within the same day and one more crosses midnight, which works because the
    // world's clock starts between nine and ten in the morning: 9:30 becomes 23:30, then 0:30.
    // Videos were switched off just before, so the usable button must come from the free spin.
    world.Clock().Advance(std::chrono::hours(1));
    world.OpenTurntable();
    EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), 1);
    EXPECT_TRUE(SpinButtonUsable());
}

enum class VideoEnd { Watched, Closed };

// Runs the same paid spin for both ends of the video; GetParam() tells whether the reward was
// earned.
class PaidSpinTest : public RoundUITest, public ::testing::WithParamInterface<VideoEnd> {};

TEST_P(PaidSpinTest, APaidSpinTurnsTheWheelOnlyAfterAWatchedVideo) {
    // Storing the world's own date makes the day's free spin count as taken, so opening the panel
    // leaves LotteryFrequency at 0 and the click has to go through a video.
    Settings::SetInt(Keys::Year, 2026);
    Settings::SetInt(Keys::Month, 1);
    Settings::SetInt(Keys::Day, 5);
    world.Flow().Sdk().SetVideoReady(true);
    world.OpenTurntable();
    ASSERT_EQ(Settings::GetInt(Keys::LotteryFrequency), 0);
    const float restZ = DialZ();
    ASSERT_NO_FATAL_FAILURE(world.Click("RoundUI", "lotteryBtn"));
    ASSERT_TRUE(world.Flow().Sdk().View().videoShowing);
    world.World().RunFor(1.0);
    EXPECT_TRUE(round()._isPause);  // nothing turns while the video plays
    if (GetParam() == VideoEnd::Closed) world.Flow().Sdk().CloseVideo();
    const bool watched = GetParam() == VideoEnd::Watched;
    // Covers both cases: a closed video is gone at once, while a watched one is stepped until it
    // ends by itself.
    ASSERT_TRUE(world.StepUntil([&] { return !world.Flow().Sdk().View().videoShowing; }));
    // The SDK answers from another thread, so the answer is waited for here; the 0.4 s below then
    // covers the delays of 0.1 s and 0.2 s with 0.1 s to spare.
    world.Flow().Sdk().FlushAnswers();
    world.World().RunFor(0.4);  // the answer, the splash 0.1 s and the spin 0.2 s later
    EXPECT_EQ(!round()._isPause, watched);
    // Held in a local so that begin() and end() below belong to the same vector.
    const std::vector<std::string> toasts = world.Flow().Sdk().View().toasts;
    EXPECT_EQ(std::find(toasts.begin(), toasts.end(), "暂无视频广告，请稍后再试") != toasts.end(),
              !watched);
    world.World().RunFor(kSpinWaitSec);
    EXPECT_EQ(HintShown(), watched);
    EXPECT_EQ(DialZ() != restZ, watched);
}

INSTANTIATE_TEST_SUITE_P(Answers, PaidSpinTest,
                         ::testing::Values(VideoEnd::Watched, VideoEnd::Closed),
                         [](const auto& info) {
                             // Test names may hold just letters and digits, so the enum value is
                             // spelled out as a word.
                             return std::string(info.param == VideoEnd::Watched ? "Watched"
                                                                                : "Closed");
                         });

// Spins drawn at random until every sector has come up; each time the wheel must stop with
// the won prize under the pointer: the amount written there, or the skin whose picture is there.
TEST_F(RoundUITest, EverySectorGivesThePrizeThatStopsUnderThePointer) {
    // The dial's children that stand for prizes; UnderPointer ignores the rest, which might
    // otherwise stand higher.
    const std::set<std::string> prizes = {"amount2", "amount3", "amount5",
                                          "amount6", "skin1",   "skin2"};
    std::set<int> seen;
    // The cap of 200 seeds ends the loop even if some sector never comes up, and the count after
    // the loop then reports it.
    for (std::uint32_t seed = 1; seen.size() < 6 && seed < 200; ++seed) {
        // Set afresh for each seed because a won skin becomes owned. With three skins left to own,
        // both skin sectors have a different one to lend.
        OwnAllBut({"Tennis", "Basketball", "Football"});
        // Foretells the draw with a private generator of the same seed. The upper bound is
        // exclusive, so the result is 1 to 6.
        const int drawn = engine::Random(seed).Range(1, 7);
        if (seen.contains(drawn)) continue;
        SCOPED_TRACE(testing::Message() << "sector " << drawn);
        seen.insert(drawn);
        world.OpenTurntable();
        // Seeded after the panel has opened and right before the spin, so that Lottery()'s first
        // draw is the foretold one; a draw from the global generator in between would shift it.
        engine::Random::Global().Seed(seed);
        const int diamonds = world.Diamonds();
        // Has to follow OpenTurntable(), which settles the day's allowance and leaves no free spin
        // on a later opening the same day.
        Settings::SetInt(Keys::LotteryFrequency, 1);  // a free spin each time
        round().Lottery();
        world.World().RunFor(kSpinWaitSec);
        ASSERT_TRUE(round()._isPause);
        // The stop is checked in two independent ways: here from the dial's angle, and below from
        // where the prize objects really stand on the screen.
        EXPECT_EQ(RoundUI::SectorAtPointer(DialZ()), drawn);
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(round().lights[static_cast<std::size_t>(k - 1)]->ActiveSelf(), k == drawn);
        engine::SceneObject* shown = UnderPointer(prizes);
        ASSERT_NE(shown, nullptr);
        if (shown->Name().starts_with("amount")) {
            const int amount = std::stoi(shown->GetComponent<engine::ui::Text>()->GetText());
            EXPECT_EQ(world.Diamonds(), diamonds + amount);
            EXPECT_EQ(Hint(), "恭喜获得" + std::to_string(amount) + "钻石");
        } else {
            const std::string skin = IconSkin(*shown->GetComponent<engine::ui::Image>());
            EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(skin)), 1) << skin;
            // A won skin is lent, not given: besides the unlock flag it gets a LimitSkin entry,
            // and the diamonds stay as they were.
            EXPECT_FALSE(Settings::GetString(Keys::LimitSkin(skin)).empty()) << skin;
            EXPECT_EQ(world.Diamonds(), diamonds);
            EXPECT_EQ(Hint(), "限时皮肤解锁成功");
        }
        // Lets the panel close itself, so the next round opens it anew.
        world.World().RunFor(1.0);
        EXPECT_FALSE(world.TurntableShown());
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(RoundUITest, TheWheelTurnsTenTimesAndMoreTheLongWayWithAnEaseOut) {
    world.OpenTurntable();
    round().SpinTo(5);
    // The angle turned so far, unwrapped frame by frame.
    float turned = 0.0f;
    float last = DialZ();
    std::vector<float> steps;
    for (double t = 0.0; t < kSpinWaitSec; t += voxa::test::TestWorld::kFrameSec) {
        world.World().Step();
        float delta = DialZ() - last;
        // Takes whole turns out of the difference: from 10 to 350 degrees the raw delta is 340,
        // which becomes -20. This holds while a frame turns the dial by less than 180 degrees; the
        // spin averages 3900 / 3 = 1300 degrees a second.
        delta -= 360.0f * std::round(delta / 360.0f);
        last = DialZ();
        turned += delta;
        steps.push_back(delta);
    }
    // Sector 5 needs 5 * 60 + 10 * 360 = 3900 degrees, counted negative because clockwise lowers
    // z. The tolerance of one degree takes up the rounding summed over the frames.
    EXPECT_NEAR(turned, -round().SpinAngle(5), 1.0f);
    EXPECT_NEAR(round().SpinAngle(5), 5 * 60 + 10 * 360, 0.01f);
    // Clockwise all the way, fast at first and slow at the end.
    for (float step : steps)
        EXPECT_LE(step, 0.01f);
    // Nine tenths of the 3.1 s is 2.79 s, so the later sample still falls within the 3 s of
    // turning and not in the standstill after it.
    EXPECT_GT(std::abs(steps.front()), 10.0f * std::abs(steps[steps.size() * 9 / 10]));
    EXPECT_EQ(RoundUI::SectorAtPointer(DialZ()), 5);

    // The next spin starts from where this one stopped and still ends on its own sector.
    world.World().RunFor(1.0);
    world.OpenTurntable();
    round().SpinTo(2);
    world.World().RunFor(kSpinWaitSec);
    EXPECT_EQ(RoundUI::SectorAtPointer(DialZ()), 2);
}

TEST_F(RoundUITest, ASpinAskedForWhileTheWheelTurnsDoesNothing) {
    world.OpenTurntable();
    ASSERT_NO_FATAL_FAILURE(world.Click("RoundUI", "lotteryBtn"));
    world.World().RunFor(1.0);
    const float midway = DialZ();
    // Offers a free spin in mid-turn: had Lottery() begun a new spin, it would have used this up
    // and left 0.
    Settings::SetInt(Keys::LotteryFrequency, 1);
    round().Lottery();
    round().TurnTurntable();
    EXPECT_EQ(Settings::GetInt(Keys::LotteryFrequency), 1);  // the free spin is kept
    world.World().Step();
    EXPECT_NE(DialZ(), midway);  // still the first spin, going on
    // With the 1.0 s and the single frame before, this makes a little over 3.2 s, past the end of
    // the first spin; a restarted one would still be turning.
    world.World().RunFor(2.2);
    EXPECT_TRUE(round()._isPause);
}

// Which skins the two skin sectors lend: the first two not owned after "Normal".
struct SkinCase {
    const char* name;
    // The set's own order does not matter: which skin comes first is decided by the game's skin
    // list, so Sailor precedes Ninja in the first case.
    std::set<std::string> notOwned;
    // The pictures expected on the two skin sectors. They can show a skin even where the sector
    // lends nothing, as with Pumpkin on sector 4 or Normal when all are owned.
    std::string icon1, icon2;
    std::string lentOn1, lentOn4;  // empty: nothing
};

class SkinSectorTest : public RoundUITest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(SkinSectorTest, SkinSectorsLendOnlyASkinThatIsStillToOwn) {
    const SkinCase& c = GetParam();
    // Sectors count from 1, while the lights array counts from 0. Both rounds share one world, so
    // whatever the first lends must be undone before the second.
    for (int sector : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "sector " << sector);
        OwnAllBut(c.notOwned);
        world.OpenTurntable();
        EXPECT_EQ(IconSkin(*round().skin1), c.icon1);
        EXPECT_EQ(IconSkin(*round().skin2), c.icon2);
        const int diamonds = world.Diamonds();
        round().m_diaNum = diamonds;
        round().SpinTo(sector);
        world.World().RunFor(kSpinWaitSec);
        const std::string& lent = sector == 1 ? c.lentOn1 : c.lentOn4;
        EXPECT_TRUE(round().lights[static_cast<std::size_t>(sector - 1)]->ActiveSelf());
        EXPECT_EQ(world.Diamonds(), diamonds);
        EXPECT_EQ(Hint(), lent.empty() ? "谢谢参与" : "限时皮肤解锁成功");
        for (const std::string& skin : c.notOwned) {
            // With nothing lent, no skin equals the empty name, so all of them must still be
            // locked and without a LimitSkin entry.
            EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(skin)), skin == lent ? 1 : 0) << skin;
            EXPECT_EQ(Settings::GetString(Keys::LimitSkin(skin)).empty(), skin != lent) << skin;
        }
        if (!lent.empty()) {
            EXPECT_FLOAT_EQ(LocalDataMgr::Instance()->GetVideoSkinTime(lent), 3600.0f);
            // OwnAllBut resets the unlock flag but not this entry; left in place, Sailor would
            // still look lent in the round for sector 4.
            Settings::SetString(Keys::LimitSkin(lent), "");
        }
        world.World().RunFor(1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owned, SkinSectorTest,
    ::testing::Values(
        SkinCase{"TwoToOwn", {"Sailor", "Ninja"}, "Sailor", "Ninja", "Sailor", "Ninja"},
        SkinCase{"OneToOwn", {"Pumpkin"}, "Pumpkin", "Pumpkin", "Pumpkin", ""},
        SkinCase{"AllOwned", {}, "Normal", "Normal", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sector k is centred at -60 * k degrees, and whole turns do not count. For k = 2 the angles are
// -120, 240 and -3700; the last equals -100, 20 degrees off centre and still sector 2. For k = 6
// the wrapped angle is 0, which must read as 6 and not as 0.
TEST(RoundUISectors, ThePointerReadsTheSectorAtTheTopOfTheDial) {
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(RoundUI::SectorAtPointer(-60.0f * k), k);
        EXPECT_EQ(RoundUI::SectorAtPointer(360.0f - 60.0f * k), k);  // read back wrapped
        EXPECT_EQ(RoundUI::SectorAtPointer(-60.0f * k - 3600.0f + 20.0f), k);
    }
}

}  // namespace
