/*
 * Pins down what a settings store promises, first for typed reads and writes and then for what
 * reaches the disk. The typed tests run twice, on a store in memory and on one backed by a file.
 * The file tests close a store by ending its scope, look at or change the file through the SQL
 * helpers, and open it again. LogCapture objects are made just before the step under test, so what
 * they hold comes from that step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingEntry;
using engine::SettingsStore;
using engine::SettingType;
using voxa::test::TempDir;

// The same rules hold in memory and on file.
class SettingsStoreTypes : public ::testing::TestWithParam<bool> {
protected:
    // A parameter of true gives a store on a file in the test's own folder, false one in memory.
    // Call it once per test, as a second call would open the same file again.
    std::unique_ptr<SettingsStore> MakeStore() {
        return GetParam() ? SettingsStore::Open(dir_ / "settings.db") : SettingsStore::InMemory();
    }
    TempDir dir_;
};

TEST_P(SettingsStoreTypes, EachKeyHoldsOneValueOfOneType) {
    auto store = MakeStore();
    EXPECT_FALSE(store->HasKey("DiamondNum"));
    EXPECT_EQ(store->GetInt("DiamondNum"), 0);
    EXPECT_EQ(store->GetInt("HighestLevel", 1), 1);
    EXPECT_EQ(store->GetFloat("SET_MUSIC"), 0.0f);
    EXPECT_EQ(store->GetString("SignDate", "0"), "0");

    store->SetInt("DiamondNum", 120);
    store->SetFloat("SET_MUSIC", 0.25f);
    store->SetString("userName", "游客1234");
    EXPECT_EQ(store->GetInt("DiamondNum"), 120);
    EXPECT_EQ(store->GetFloat("SET_MUSIC"), 0.25f);
    EXPECT_EQ(store->GetString("userName"), "游客1234");

    // Another type reads as the default while the key stays present.
    EXPECT_TRUE(store->HasKey("SET_MUSIC"));
    EXPECT_EQ(store->GetInt("SET_MUSIC", -1), -1);
    EXPECT_EQ(store->GetString("DiamondNum", "none"), "none");
    EXPECT_EQ(store->GetFloat("userName", 2.0f), 2.0f);

    // A write with another type replaces the type.
    store->SetString("DiamondNum", "7");
    EXPECT_EQ(store->GetInt("DiamondNum", -1), -1);
    EXPECT_EQ(store->GetString("DiamondNum"), "7");

    // All must list the entries in this order, each with the type of its last write: DiamondNum
    // began as an int and is now a string. The comparison covers key, type and value together.
    const std::vector<SettingEntry> expected{
        {"DiamondNum", SettingType::String, std::string("7")},
        {"SET_MUSIC", SettingType::Float, 0.25f},
        {"userName", SettingType::String, std::string("游客1234")},
    };
    EXPECT_EQ(store->All(), expected);
    EXPECT_EQ(store->IsPersistent(), GetParam());
}

TEST_P(SettingsStoreTypes, NotANumberIsRefusedAndTheKeyKeepsItsValue) {
    auto store = MakeStore();
    store->SetFloat("LimitTime_Minions", 12.5f);
    engine::LogCapture log;
    store->SetFloat("LimitTime_Minions", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("LimitTime_Minions"), 12.5f);
    // The refusal is reported as an error that names the key, while the earlier 12.5 stays
    // readable.
    EXPECT_TRUE(log.Contains("LimitTime_Minions", spdlog::level::err));
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndOnFile, SettingsStoreTypes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnFile" : "InMemory"; });

TEST(SettingsStoreFileTest, ValuesSurviveReopen) {
    TempDir dir;
    const auto file = dir / "nested" / "folder" / "settings.db";
    // Pasted into SQL text, this key would close the statement and drop the table. It comes back
    // whole only if keys are passed to SQLite as data.
    const std::string awkwardKey = "x'); DROP TABLE settings; --";
    {
        auto store = SettingsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->File(), file);
        store->SetString("userName", "游客1234");
        store->SetInt("userID", 1234);
        store->SetInt("Neg", std::numeric_limits<int>::min());
        store->SetFloat("SET_SOUND", 0.1f);
        store->SetFloat("Huge", std::numeric_limits<float>::infinity());
        store->SetString("Empty", "");
        // The explicit length of 3 keeps the zero byte and the b after it. Code that treats the
        // value as a C string, on writing or on reading, would return just "a".
        store->SetString(awkwardKey, std::string("a\0b", 3));
        // Written as a float and then as an int, so the file must end up with one row of the later
        // type. After reopening, the float read falls back to its default of -1.
        store->SetFloat("Changed", 1.0f);
        store->SetInt("Changed", 3);
    }
    // Starts before the reopen so that a complaint made while rows are loaded is counted as well.
    engine::LogCapture log;
    auto reopened = SettingsStore::Open(file);
    EXPECT_TRUE(reopened->IsPersistent());
    EXPECT_EQ(log.Count(spdlog::level::warn) + log.Count(spdlog::level::err), 0u);
    EXPECT_EQ(reopened->GetString("userName"), "游客1234");
    EXPECT_EQ(reopened->GetInt("userID"), 1234);
    EXPECT_EQ(reopened->GetInt("Neg"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened->GetFloat("SET_SOUND"), 0.1f);
    EXPECT_TRUE(std::isinf(reopened->GetFloat("Huge")));
    EXPECT_TRUE(reopened->HasKey("Empty"));
    EXPECT_EQ(reopened->GetString(awkwardKey), std::string("a\0b", 3));
    EXPECT_EQ(reopened->GetInt("Changed"), 3);
    EXPECT_EQ(reopened->GetFloat("Changed", -1.0f), -1.0f);
    // Nine writes went to eight keys, as Changed was written twice.
    EXPECT_EQ(reopened->All().size(), 8u);
}

// Automatic checkpoints are off, so only the background thread brings the log into the file.
TEST(SettingsStoreFileTest, LogIsCopiedIntoTheFileWhileTheStoreIsOpen) {
    TempDir dir;
    const auto file = dir / "settings.db";
    const auto fileSize = [&] { return std::filesystem::file_size(file); };
    {
        auto store = SettingsStore::Open(file);
        for (int i = 0; i < 3000; ++i)
            store->SetString("item" + std::to_string(i) + "_Come", std::string(100, 'x'));
        // The copying runs on another thread, so the test polls and gives up after 20 seconds
        // instead of relying on a fixed wait. The 3000 values of 100 characters are 300,000 bytes
        // before keys and page overhead, so a smaller file cannot hold them all yet.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fileSize() < 300'000 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(fileSize(), 300'000u);
    }
    // The store is closed here. SQLite deletes the log when the last connection closes after a
    // full copy, so a leftover would point to an unfinished close.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
}

// Rows this version cannot read are skipped, and stay in the file.
TEST(SettingsStoreFileTest, UnreadableRowsAreSkippedButKept) {
    TempDir dir;
    const auto file = dir / "settings.db";
    // The temporary store is destroyed at the end of this statement, so its connection is closed
    // before the next line edits the file.
    SettingsStore::Open(file)->SetInt("DiamondNum", 5);
    // The rows fail for different reasons: an unknown type, text where an int is due, and
    // 9999999999, which is above the 2147483647 a 32-bit int can hold.
    voxa::test::RunSql(file,
                       "INSERT INTO settings VALUES('Unknown', 9, 'x'), ('TextAsInt', 0, 'ten'),"
                       "('TooBig', 0, 9999999999)");
    {
        engine::LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("DiamondNum"), 5);
        for (const char* key : {"Unknown", "TextAsInt", "TooBig"}) {
            EXPECT_FALSE(store->HasKey(key)) << key;
            EXPECT_TRUE(log.Contains(key, spdlog::level::warn)) << key;
        }
        // A write after the load shows that saving one key does not rewrite the table from memory,
        // which would lose the skipped rows.
        store->SetInt("DiamondNum", 6);
    }
    // DiamondNum, updated in place, and the three skipped rows.
    EXPECT_EQ(voxa::test::QuerySql(file, "SELECT count(*) FROM settings"), "4");
}

TEST(SettingsStoreFileTest, StoreOfANewerVersionIsLeftUntouched) {
    TempDir dir;
    const auto file = dir / "settings.db";
    SettingsStore::Open(file)->SetInt("DiamondNum", 5);
    // Raises the version number kept in the file's header beyond what the store accepts; the table
    // itself stays valid.
    voxa::test::RunSql(file, "PRAGMA user_version=7");
    {
        engine::LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.Contains("newer version", spdlog::level::err));
        store->SetInt("DiamondNum", 6);
        // The store still works for this session, but from memory alone: the 6 is readable here
        // while the file keeps its 5 below.
        EXPECT_EQ(store->GetInt("DiamondNum"), 6);
    }
    EXPECT_EQ(voxa::test::QuerySql(file, "SELECT value FROM settings WHERE key='DiamondNum'"), "5");
    EXPECT_EQ(voxa::test::QuerySql(file, "PRAGMA user_version"), "7");
    // A newer file must not be taken for a damaged one and set aside under another name.
    EXPECT_TRUE(voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt").empty());
}

}  // namespace
