#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/ChildProcess.h"
#include "tests/engine/settings/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
using voxa::test::TempDir;

struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;  // what the error names
    bool partlyReadable = false;
};

// The values carried over from a damaged store are those it was filled with, and not all.
void ExpectSomeOfTheFilling(const SettingsStore& store) {
    const auto all = store.All();
    EXPECT_GT(all.size(), 0u);
    EXPECT_LT(all.size(), 300u);
    for (const auto& entry : all)
        EXPECT_EQ(store.GetString(entry.key), std::string(100, 'x')) << entry.key;
}

void NotADatabase(const std::filesystem::path& file) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "DiamondNum=120\n";
    voxa::test::WriteBytes(file, text);
}

void FillStore(const std::filesystem::path& file) {
    auto store = SettingsStore::Open(file);
    for (int i = 0; i < 300; ++i)
        store->SetString("item" + std::to_string(i) + "_Mask", std::string(100, 'x'));
}

// A real store whose third page is overwritten: the header still reads well, no row does.
void BrokenPage(const std::filesystem::path& file) {
    FillStore(file);
    voxa::test::OverwritePage(file, 2);
}

// The rows before the broken last page still read well.
void BrokenLastPage(const std::filesystem::path& file) {
    FillStore(file);
    voxa::test::OverwritePage(file, std::filesystem::file_size(file) / 4096 - 1);
}

// Tables named "settings" that another program (or an older build) made: the store must not
// write into them, nor take their rows for its own.
void OtherColumns(const std::filesystem::path& file) {
    voxa::test::RunSql(file,
                       "CREATE TABLE settings(name TEXT PRIMARY KEY, number INTEGER);"
                       "INSERT INTO settings VALUES('DiamondNum', 120)");
}

void OtherTypes(const std::filesystem::path& file) {
    voxa::test::RunSql(file,
                       "CREATE TABLE settings(key INTEGER PRIMARY KEY, type TEXT, value TEXT);"
                       "INSERT INTO settings VALUES(7, '0', '120'); PRAGMA user_version=1");
}

void ExtraColumn(const std::filesystem::path& file) {
    voxa::test::RunSql(file,
                       "CREATE TABLE settings(key TEXT PRIMARY KEY, type INTEGER, value,"
                       "  changed INTEGER NOT NULL); PRAGMA user_version=1");
}

void KeyNotUnique(const std::filesystem::path& file) {
    voxa::test::RunSql(file,
                       "CREATE TABLE settings(key TEXT, type INTEGER, value);"
                       "PRAGMA user_version=1");
}

void ViewNamedSettings(const std::filesystem::path& file) {
    voxa::test::RunSql(file, "CREATE VIEW settings AS SELECT 'k' AS key, 0 AS type, 1 AS value");
}

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedStoreTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const auto file = dir / "settings.db";
    GetParam().make(file);
    const std::string original = voxa::test::ReadBytes(file);
    {
        engine::LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        if (GetParam().partlyReadable)
            ExpectSomeOfTheFilling(*store);
        else
            EXPECT_TRUE(store->All().empty());

        const auto moved = voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(voxa::test::ReadBytes(moved[0]), original);
        EXPECT_TRUE(log.Contains(file.string(), spdlog::level::err));
        EXPECT_TRUE(log.Contains(moved[0].string(), spdlog::level::err));
        EXPECT_TRUE(log.Contains(GetParam().reason, spdlog::level::err));
        store->SetString("userName", "游客1234");
    }
    engine::LogCapture log;
    auto reopened = SettingsStore::Open(file);
    EXPECT_EQ(reopened->GetString("userName"), "游客1234");
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
    EXPECT_EQ(voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedStoreTest,
    ::testing::Values(Damage{"NotADatabase", NotADatabase, "not a database"},
                      Damage{"BrokenPage", BrokenPage, "integrity check"},
                      Damage{"BrokenLastPage", BrokenLastPage, "integrity check", true},
                      Damage{"OtherColumns", OtherColumns, "layout"},
                      Damage{"OtherTypes", OtherTypes, "layout"},
                      Damage{"ExtraColumn", ExtraColumn, "layout"},
                      Damage{"KeyNotUnique", KeyNotUnique, "layout"},
                      Damage{"ViewNamedSettings", ViewNamedSettings, "not a table"}),
    [](const auto& info) { return info.param.name; });

// A second damaged store the same second does not overwrite the first one moved aside.
TEST(DamagedStoreNamesTest, EveryDamagedFileKeepsItsOwnName) {
    TempDir dir;
    const auto file = dir / "settings.db";
    for (int i = 0; i < 2; ++i) {
        NotADatabase(file);
        SettingsStore::Open(file);
    }
    EXPECT_EQ(voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt-").size(), 2u);
}

// A store whose last writes are still in its log when its file is found damaged: the file and
// its log move aside together, exactly as they were, so that what the log holds is kept with
// them; no old log is left behind to be replayed into the fresh store.
TEST(DamagedStoreLogTest, TheDamagedFileMovesAsideAsFoundTogetherWithItsLog) {
    TempDir dir;
    const auto file = dir / "settings.db";
    const std::string wal = file.string() + "-wal", shm = file.string() + "-shm";
    FillStore(file);
    voxa::test::RunSqlLeavingLog(file, "INSERT INTO settings VALUES('DiamondNum', 0, 120)");
    ASSERT_TRUE(std::filesystem::exists(wal));
    ASSERT_TRUE(std::filesystem::exists(shm));
    voxa::test::OverwritePage(file, std::filesystem::file_size(file) / 4096 - 1);
    const std::string damaged = voxa::test::ReadBytes(file);
    const std::string log = voxa::test::ReadBytes(wal);
    ASSERT_FALSE(log.empty());

    std::filesystem::path moved;
    {
        engine::LogCapture capture;
        auto store = SettingsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(capture.Contains("damaged", spdlog::level::err));
        EXPECT_EQ(store->GetInt("DiamondNum"), 120);  // the log's value still reads well
        store->SetInt("DiamondNum", 5);

        auto files = voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt-");
        std::sort(files.begin(), files.end());
        ASSERT_EQ(files.size(), 3u);
        moved = files[0];
        EXPECT_EQ(files[1], moved.string() + "-shm");
        EXPECT_EQ(files[2], moved.string() + "-wal");
        EXPECT_EQ(voxa::test::ReadBytes(moved), damaged);
        EXPECT_EQ(voxa::test::ReadBytes(moved.string() + "-wal"), log);
    }
    EXPECT_EQ(SettingsStore::Open(file)->GetInt("DiamondNum"), 5);
    // Opened with its log, the file moved aside still answers what only the log held.
    EXPECT_EQ(voxa::test::QuerySql(moved, "SELECT value FROM settings WHERE key='DiamondNum'"),
              "120");
}

// A damaged store in a folder that cannot be written stays where it is, untouched; what still
// reads from it is what the game goes on with, in memory. File permissions bind only a user
// without root's rights, so a root test run drops them in a child process.
TEST(DamagedStoreLogTest, DamagedFileThatCannotBeMovedLeavesItsReadableValuesInMemory) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::permissions(dir.Path(), fs::perms::all);
    const auto folder = dir / "data";
    const auto file = folder / "settings.db";
    FillStore(file);
    voxa::test::RunSqlLeavingLog(file, "INSERT INTO settings VALUES('DiamondNum', 0, 120)");
    voxa::test::OverwritePage(file, fs::file_size(file) / 4096 - 1);
    for (const std::string suffix : {"", "-wal", "-shm"})
        fs::permissions(file.string() + suffix, fs::perms::all);
    const std::string damaged = voxa::test::ReadBytes(file);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);

    const int result = voxa::test::RunInChild([&] {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0) CHILD_CHECK(setgid(kNobody) == 0 && setuid(kNobody) == 0, 2);
        engine::LogCapture log;
        auto store = SettingsStore::Open(file);
        CHILD_CHECK(!store->IsPersistent(), 3);
        CHILD_CHECK(store->GetInt("DiamondNum") == 120, 4);
        CHILD_CHECK(store->GetString("item1_Mask") == std::string(100, 'x'), 5);
        CHILD_CHECK(log.Contains("cannot be moved aside", spdlog::level::err), 6);
        return 0;
    });
    EXPECT_EQ(result, 0);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(voxa::test::ReadBytes(file), damaged);
    EXPECT_TRUE(voxa::test::FilesStartingWith(dir / "data", "settings.db.corrupt-").empty());
}

}  // namespace
