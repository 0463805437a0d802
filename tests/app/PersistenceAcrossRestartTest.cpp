// The player's progress across a real restart: the voxa executable run twice on one data folder,
// two processes and the settings file between them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/settings/SettingsStore.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// The settings a headless run of the game scene leaves behind, as its --state report lists
// them; null when the run fails or its report is no JSON.
json StoredByARun(const std::filesystem::path& dataDir, int seed, const std::string& play = "") {
    const std::string command = VOXA_EXECUTABLE " --headless --state --seed " +
                                std::to_string(seed) + " --data-dir '" + dataDir.string() + "' " +
                                (play.empty() ? "--frames 30 --scene GameScene" : play) +
                                " 2>/dev/null";
    const voxa::test::CommandResult run = voxa::test::RunCommand(command);
    const std::string& out = run.out;
    EXPECT_EQ(run.exitCode, 0) << out;
    const json state = json::parse(out, nullptr, false);
    if (state.is_discarded() || !state.contains("settings")) {
        ADD_FAILURE() << "no state report:\n" << out;
        return nullptr;
    }
    return state["settings"];
}

json Setting(const std::string& type, json value) {
    return {{"type", type}, {"value", std::move(value)}};
}

// The first run stores, the second reads. The runs draw from different seeds, so a second run
// that found nothing stored would make up another guest. Whatever the game comes to store (the
// diamonds a run earns, the level reached), the second run must find it as the first left it.
TEST(PersistenceAcrossRestartTest, WhatTheFirstRunStoresTheSecondFinds) {
    voxa::test::TempDir data;
    const json first = StoredByARun(data.Path(), 1);
    ASSERT_TRUE(first.is_object());

    // A fresh install: a guest player "游客" + N, with N from 1000 to 9999, who owns nothing yet.
    ASSERT_TRUE(first.contains("userID")) << first.dump(2);
    const int n = first["userID"]["value"].get<int>();
    EXPECT_GE(n, 1000);
    EXPECT_LE(n, 9999);
    EXPECT_EQ(first["userName"], Setting("string", "游客" + std::to_string(n)));
    EXPECT_EQ(first["DiamondNum"], Setting("int", 0));
    EXPECT_EQ(first["PlayerIniHighScr"], Setting("int", 0));
    EXPECT_EQ(first["SignNum"], Setting("int", 0));

    // On disk once the first process has ended, not only in its memory.
    {
        auto store = engine::SettingsStore::Open(data / "settings.db");
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("userID"), n);
        EXPECT_EQ(store->GetString("userName"), "游客" + std::to_string(n));
    }

    const json second = StoredByARun(data.Path(), 2);
    ASSERT_TRUE(second.is_object());
    for (const auto& [key, value] : first.items())
        EXPECT_EQ(second.value(key, json()), value) << key;
}

// A run that earns: the bot clears level 3 and the best score is stored at once. The next start
// of the game finds the score, the level reached and the guest as the first run left them.
TEST(PersistenceAcrossRestartTest, WhatARunEarnsIsThereAtTheNextStart) {
    voxa::test::TempDir data;
    const json played =
        StoredByARun(data.Path(), 1, "--frames 3600 --mode level --level 3 --autoplay");
    ASSERT_TRUE(played.is_object());
    ASSERT_TRUE(played.contains("playerHighestScore")) << played.dump(2);
    EXPECT_GT(played["playerHighestScore"]["value"].get<int>(), 0);
    // Every level passed leads on to the next one, which is stored as reached.
    ASSERT_TRUE(played.contains("HighestLevel"));
    EXPECT_GT(played["HighestLevel"]["value"].get<int>(), 3);

    const json next = StoredByARun(data.Path(), 2);
    ASSERT_TRUE(next.is_object());
    for (const auto& [key, value] : played.items())
        EXPECT_EQ(next.value(key, json()), value) << key;
}

}  // namespace
