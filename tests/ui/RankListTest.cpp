// The rank screen in the started game scene: the player's own row, the empty list the game
// shows without a leaderboard, and ranked entries fetched a page at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/VOXA_ResourcesManager.h"
#include "tests/game/GameFlowWorld.h"
#include "ui/FailUI.h"
#include "ui/RankUI.h"
#include "ui/VOXA_RankListItem.h"

using engine::Settings;
namespace Keys = SettingsKeys;

namespace {

// Gives the resource path of the picture shown. A missing image or sprite reads "none" and a
// sprite without a known path reads "?", so a failed comparison says which it was.
std::string SpriteOf(const engine::Ref<engine::ui::Image>& image) {
    if (!image || !image->sprite) return "none";
    return engine::Resources::PathOf(image->sprite.get()).value_or("?");
}

bool Shown(engine::Component* part) {
    return part && part->Owner().ActiveSelf();
}

// A leaderboard of `size` players, counting the pages asked for.
struct Leaderboard {
    // The number of players on the board; ranks run from 1 to this number.
    int size = 0;
    int pagesAsked = 0;
    // The returned function holds a pointer to this object, so the Leaderboard must stay alive and
    // in place while the rank screen can ask for pages. The count of requests is kept here too,
    // where the test reads it.
    RankPageSource Source() {
        return [this](int first, int count) {
            ++pagesAsked;
            std::vector<RankEntry> page;
            // Indexes start at 0 and ranks at 1. With 45 players, a request for 20 from index 40
            // stops at min(45, 60) = 45 and gives the five ranks 41 to 45; a request from the end
            // onwards gives an empty page.
            for (int i = first; i < std::min(size, first + count); ++i)
                page.push_back({i + 1, "玩家" + std::to_string(i + 1), std::to_string(10000 - i),
                                i % 2 ? "1" : "0"});
            return page;
        };
    }
};

}  // namespace

class RankListTest : public ::testing::Test {
protected:
    // The rank screen is left closed, so a test can set stored values or a page source before Open
    // makes the screen read them.
    void SetUp() override {
        ASSERT_TRUE(game.StartGame());
        resources = VOXA_ResourcesManager::Instance();
        ASSERT_TRUE(resources && resources->rankUIGO);
        rank = resources->rankUIGO->GetComponent<RankUI>();
        ASSERT_NE(rank, nullptr);
    }
    void Open() {
        resources->rankUIGO->SetActive(true);
        game.World().Step();
    }
    void Close() {
        resources->rankUIGO->SetActive(false);
        game.World().Step();
    }
    // Throws instead of asserting, because a fatal gtest assertion cannot be used in a function
    // that returns a value. The exception fails the running test and names the row.
    VOXA_RankListItem& Row(std::size_t i) {
        if (i >= rank->listItems.size() || !rank->listItems[i])
            throw std::runtime_error("no rank row " + std::to_string(i));
        return *rank->listItems[i]->GetComponent<VOXA_RankListItem>();
    }
    VOXA_RankListItem& Player() { return *rank->playerRankScript; }
    void ScrollToTheEnd() {
        // Position 0 is the lower end of the list; the following frame lets the screen notice it
        // and fetch a page.
        rank->rankScroll->SetVerticalNormalizedPosition(0.0f);
        game.World().Step();
    }

    voxa::test::GameFlowWorld game;
    VOXA_ResourcesManager* resources = nullptr;
    RankUI* rank = nullptr;
};

TEST_F(RankListTest, AFreshPlayersRowIsNotRankedWithTheGuestNameAndScore) {
    Open();
    ASSERT_NE(rank->playerRankScript.Get(), nullptr);
    VOXA_RankListItem& row = Player();
    EXPECT_EQ(row.numRank->GetText(), RankUI::kNotRanked);
    EXPECT_TRUE(Shown(row.numRank.Get()));
    EXPECT_FALSE(Shown(row.crownRank.Get()));
    const std::string name = Settings::GetString(Keys::UserName);
    // The stored guest name is the prefix followed by the user id, and the row has to show that
    // same stored name.
    EXPECT_EQ(name, "游客" + std::to_string(Settings::GetInt(Keys::UserId)));
    EXPECT_EQ(row.userName->GetText(), name);
    EXPECT_EQ(row.userScore->GetText(), "0");
    EXPECT_EQ(SpriteOf(row.avatar), "VOXA/Icons/set_male");
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

TEST_F(RankListTest, ThePlayersAvatarFollowsTheStoredAvatarText) {
    // Only the text "1" selects the female picture. Empty text, text that is no number and numbers
    // outside 0 and 1 fall back to the male one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1", "set_female"}, {"0", "set_male"}, {"", "set_male"},
        {"猫", "set_male"},  {"7", "set_male"}, {"-1", "set_male"}};
    for (const auto& [text, picture] : cases) {
        Settings::SetString(Keys::HeadImgUrl, text);
        Settings::SetString(Keys::WeekIniHighScr, "321");
        // The values are written while the screen is closed and it is opened anew for each case,
        // since the row is filled in on opening.
        Open();
        EXPECT_EQ(SpriteOf(Player().avatar), "VOXA/Icons/" + picture)
            << "avatar text '" << text << "'";
        EXPECT_EQ(Player().userScore->GetText(), "321");
        Close();
    }
}

TEST_F(RankListTest, WithoutALeaderboardTheListShowsEmptyRowsThatGoBackWhenItCloses) {
    Open();
    ASSERT_EQ(rank->listItems.size(), static_cast<std::size_t>(rank->minListItemNum));
    for (std::size_t i = 0; i < rank->listItems.size(); ++i) {
        VOXA_RankListItem& row = Row(i);
        EXPECT_EQ(row.Owner().Name(), "RankItem_Empty" + std::to_string(i));
        // Rows alternate: 0, 2, 4 and so on have the box picture at full opacity, while the odd
        // ones have no sprite and an alpha of 0.
        EXPECT_EQ(SpriteOf(row.boxImage), i % 2 == 0 ? "VOXA/Icons/list_case1" : "none") << i;
        EXPECT_EQ(row.boxImage->color.w, i % 2 == 0 ? 1.0f : 0.0f) << i;
        EXPECT_FALSE(Shown(row.crownRank.Get()) || Shown(row.numRank.Get()) ||
                     Shown(row.avatarFrame.Get()) || Shown(row.userName.Get()) ||
                     Shown(row.userScore.Get()))
            << i;
    }
    const engine::SpawnPool* pool = engine::SpawnPools::Find(rank->uiPoolName);
    ASSERT_NE(pool, nullptr);
    // The pool holds as many spawned objects as the list has rows, so a row that was not given
    // back on closing would show up in this count.
    EXPECT_EQ(pool->SpawnedCount(), rank->listItems.size());
    Close();
    EXPECT_TRUE(rank->listItems.empty());
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    Open();
    EXPECT_EQ(rank->listItems.size(), static_cast<std::size_t>(rank->minListItemNum))
        << "each opening starts the list again";
}

TEST_F(RankListTest, RankedEntriesComeAPageAtATimeAsTheListIsScrolledToItsEnd) {
    Leaderboard board{45};
    rank->pageSource = board.Source();
    Open();
    ASSERT_EQ(rank->listItems.size(), 20u);
    // The first three ranks show a crown, list_crown1 to list_crown3, in place of a number.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(Row(i).crownRank.Get())) << i;
        EXPECT_FALSE(Shown(Row(i).numRank.Get())) << i;
        EXPECT_EQ(SpriteOf(Row(i).crownRank), "VOXA/Icons/list_crown" + std::to_string(i + 1));
    }
    EXPECT_FALSE(Shown(Row(3).crownRank.Get()));
    EXPECT_EQ(Row(3).numRank->GetText(), "4");
    EXPECT_EQ(Row(3).userName->GetText(), "玩家4");
    // Index 3 is rank 4: the score is 10000 - 3 = 9997, and the odd index gives avatar text "1",
    // the female picture.
    EXPECT_EQ(Row(3).userScore->GetText(), "9997");
    EXPECT_EQ(SpriteOf(Row(3).avatar), "VOXA/Icons/set_female");
    game.World().Step(5);
    EXPECT_EQ(board.pagesAsked, 1) << "the next page waits until the list is scrolled down";

    ScrollToTheEnd();
    ASSERT_EQ(rank->listItems.size(), 40u);
    EXPECT_EQ(Row(20).numRank->GetText(), "21");
    EXPECT_EQ(board.pagesAsked, 2);
    ScrollToTheEnd();
    // The third request starts at index 40 and gets 5 of the 20 entries it asked for, which tells
    // the screen that no page follows.
    EXPECT_EQ(rank->listItems.size(), 45u);
    EXPECT_FALSE(rank->HasMorePages());
    ScrollToTheEnd();
    EXPECT_EQ(board.pagesAsked, 3) << "a short page ends the list";

    Close();
    Open();
    EXPECT_EQ(rank->listItems.size(), 20u);
    // Opening again starts from the first page, which costs one more request after the three
    // before.
    EXPECT_EQ(board.pagesAsked, 4);
}

TEST_F(RankListTest, AnEmptyLeaderboardShowsTheEmptyRows) {
    Leaderboard board{0};
    rank->pageSource = board.Source();
    Open();
    // A first page with no entries leads to the same filler rows as having no page source, and it
    // also ends the paging.
    EXPECT_EQ(rank->listItems.size(), static_cast<std::size_t>(rank->minListItemNum));
    EXPECT_FALSE(rank->HasMorePages());
}

TEST_F(RankListTest, OverTheFailScreenItHidesThatScreensCloseButtonUntilItCloses) {
    ASSERT_TRUE(resources->failUIGO);
    const FailUI* fail = resources->failUIGO->GetComponent<FailUI>();
    ASSERT_TRUE(fail && fail->closeBtn);
    resources->failUIGO->SetActive(true);
    game.World().Step();
    ASSERT_TRUE(fail->closeBtn->Owner().ActiveSelf());
    Open();
    EXPECT_FALSE(fail->closeBtn->Owner().ActiveSelf());
    Close();
    EXPECT_TRUE(fail->closeBtn->Owner().ActiveSelf());

    // Opened from the menu, the rank screen leaves the hidden fail screen alone.
    resources->failUIGO->SetActive(false);
    // The button is hidden beforehand, so a rank screen that turned it back on at closing without
    // regard to the fail screen would be caught.
    fail->closeBtn->Owner().SetActive(false);
    Open();
    Close();
    EXPECT_FALSE(fail->closeBtn->Owner().ActiveSelf());
}
