/*
 * Checks that a store which cannot write keeps serving values from memory, reports it once and
 * leaves the file sound. One group of tests takes away permissions, the other limits the file size
 * and then lifts the limit. The store under test runs in a child process, because changes of user,
 * signal handling and limits apply to a whole process and would otherwise leak into later tests.
 * The parent sees one number from the child, zero when all checks passed.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
using voxa::test::RunInChild;
using voxa::test::TempDir;

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct ReadOnlyCase {
    const char* name;
    fs::perms filePerms;
    fs::perms folderPerms;
};

// GoogleTest finds this function by the argument's type and prints the case name in failures;
// without it the struct would appear as raw bytes.
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadOnlyStoreTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// File permissions bind only a user without root's rights, so a root test run drops them in a
// child process.
TEST_P(ReadOnlyStoreTest, LogsOneErrorAndKeepsValuesInMemory) {
    TempDir dir;
    // Lets the user that a root run switches to pass through the outer folder, so the permissions
    // set further down are the ones being tested.
    fs::permissions(dir.Path(), fs::perms::all);
    const auto folder = dir / "data";
    const auto file = folder / "settings.db";
    {
        auto store = SettingsStore::Open(file);
        store->SetString("userName", "游客1234");
        store->SetInt("DiamondNum", 7);
    }
    fs::permissions(file, GetParam().filePerms);
    fs::permissions(folder, GetParam().folderPerms);

    // The checks carry different numbers, so a nonzero result points at one of them.
    const int result = RunInChild([&] {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        if (geteuid() == 0) CHILD_CHECK(setgid(kNobody) == 0 && setuid(kNobody) == 0, 2);
        engine::LogCapture log;
        auto store = SettingsStore::Open(file);
        CHILD_CHECK(!store->IsPersistent(), 3);
        CHILD_CHECK(store->GetString("userName") == "游客1234", 4);
        for (int i = 8; i <= 10; ++i)
            store->SetInt("DiamondNum", i);
        store->SetString("SignDate", "2024115");
        CHILD_CHECK(store->GetInt("DiamondNum") == 10, 5);
        CHILD_CHECK(store->GetString("SignDate") == "2024115", 6);
        // Opening plus four refused writes, three of DiamondNum and one of SignDate, must add up
        // to a single error.
        CHILD_CHECK(log.Count(spdlog::level::err) == 1, 7);
        CHILD_CHECK(log.Contains(file.string(), spdlog::level::err), 8);
        return 0;
    });
    EXPECT_EQ(result, 0);

    // Write access comes back so that the parent can open the store normally. It must find the 7
    // saved before the child ran, as the child's 10 and its SignDate lived in memory alone.
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    auto store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("DiamondNum"), 7);
    EXPECT_FALSE(store->HasKey("SignDate"));
}

constexpr fs::perms kReadAll =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Without the execute bits the file inside could not be reached at all, and the test would meet a
// different failure from a folder that merely refuses new files.
constexpr fs::perms kOpenFolder =
    kReadAll | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// In ReadOnlyFolder the file is writable for its owner and for others. This leaves the folder as
// the sole obstacle, whether the child still owns the file or has become kNobody. SQLite needs to
// create files next to the database, which that folder forbids.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyStoreTest,
    ::testing::Values(ReadOnlyCase{"ReadOnlyFile", kReadAll, fs::perms::all},
                      ReadOnlyCase{"ReadOnlyFolder",
                                   kReadAll | fs::perms::others_write | fs::perms::owner_write,
                                   kOpenFolder},
                      ReadOnlyCase{"ReadOnlyFileAndFolder", kReadAll, kOpenFolder}),
    [](const auto& info) { return info.param.name; });

// A file size limit stands in for a full disk: writes fail, then the space comes back.
TEST(FailingWritesTest, AreHeldInMemoryAndSavedOnceTheFileCanBeWrittenAgain) {
    TempDir dir;
    const auto file = dir / "settings.db";
    const int result = RunInChild([&] {
        // Exceeding the size limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write call returns an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        engine::LogCapture log;
        {
            auto store = SettingsStore::Open(file);
            store->SetInt("DiamondNum", 1);
            rlimit full = original;
            // Only the soft limit drops, to one byte. The hard limit stays, so an ordinary user
            // can raise the soft one again later.
            full.rlim_cur = 1;
            CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &full) == 0, 2);
            for (int i = 0; i < 5; ++i)
                store->SetInt("DiamondNum", 10 + i);
            store->SetString("userName", "游客1234");
            CHILD_CHECK(!store->IsPersistent(), 3);
            // The loop writes 10 to 14, and the last value has to win even though none of them
            // reached the file.
            CHILD_CHECK(store->GetInt("DiamondNum") == 14, 4);
            CHILD_CHECK(log.Count(spdlog::level::err) == 1, 5);

            CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &original) == 0, 6);
            // This write succeeds and takes the held values along: the reopened store below finds
            // DiamondNum and userName too, though neither is set again after the limit is lifted.
            store->SetInt("SignNum", 3);
            CHILD_CHECK(store->IsPersistent(), 7);
            CHILD_CHECK(log.Count(spdlog::level::err) == 1, 8);
        }
        auto reopened = SettingsStore::Open(file);
        CHILD_CHECK(reopened->GetInt("DiamondNum") == 14, 9);
        CHILD_CHECK(reopened->GetString("userName") == "游客1234", 10);
        CHILD_CHECK(reopened->GetInt("SignNum") == 3, 11);
        return 0;
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
