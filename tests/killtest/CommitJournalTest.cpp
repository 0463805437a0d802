/*
 * Checks two records of settings writes: the store's commit listener and the text journal. The
 * listener tests compare what is heard with what a second connection finds in the database file,
 * first with normal writes and then with a file size limit that makes writes fail. The journal
 * tests fix the exact bytes of a line and show that reopening a file adds to it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "engine/settings/WriteJournal.h"
#include "tests/engine/settings/ChildProcess.h"
#include "tests/engine/settings/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
using engine::SettingValue;
using engine::WriteJournal;
using voxa::test::QuerySql;
using voxa::test::ReadBytes;
using voxa::test::RunInChild;
using voxa::test::TempDir;

// What the file holds for `key` at the moment the listener hears of it, read by a connection of
// its own: a listener told before the commit would find the old value or none.
std::string StoredText(const std::filesystem::path& file, std::string_view key) {
    // The cast returns every value as text, so an integer 5 compares as "5" next to the strings.
    return QuerySql(
        file, "SELECT CAST(value AS TEXT) FROM settings WHERE key = '" + std::string(key) + "'");
}

TEST(CommitListenerTest, HearsOfEachWriteOnceItIsInTheFile) {
    TempDir dir;
    const auto file = dir / "settings.db";
    auto store = SettingsStore::Open(file);
    std::vector<std::string> heard;
    store->SetCommitListener([&](std::string_view key, const SettingValue&) {
        heard.push_back(std::string(key) + "=" + StoredText(file, key));
    });
    store->SetInt("DiamondNum", 5);
    store->SetInt("DiamondNum", 7);
    store->SetString("userName", "游客1");
    store->SetFloat("SET_MUSIC", std::nanf(""));  // refused: nothing committed, nothing heard
    EXPECT_EQ(heard, (std::vector<std::string>{"DiamondNum=5", "DiamondNum=7", "userName=游客1"}));
}

TEST(CommitListenerTest, IsSilentWhileWritesAreHeldBackAndHearsThemWhenSaved) {
    TempDir dir;
    const auto file = dir / "settings.db";
    // The file size limit and the signal setting apply to a whole process, so they are changed in
    // a child and cannot disturb the other tests.
    const int result = RunInChild([&] {
        // By default this signal ends a process that writes past its limit. Ignored, it lets the
        // write fail with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        auto store = SettingsStore::Open(file);
        std::vector<std::string> heard;
        store->SetCommitListener(
            [&](std::string_view key, const SettingValue&) { heard.emplace_back(key); });
        store->SetInt("DiamondNum", 1);
        rlimit full = original;
        // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise
        // the soft one again later.
        full.rlim_cur = 1;
        CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &full) == 0, 2);
        store->SetInt("DiamondNum", 2);
        store->SetString("userName", "x");
        CHILD_CHECK(heard.size() == 1, 3);
        CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &original) == 0, 4);
        // This write succeeds and brings the two held ones with it: 1 heard before, 2 held and 1
        // new make 4.
        store->SetInt("SignNum", 3);
        CHILD_CHECK(heard.size() == 4, 5);
        CHILD_CHECK(StoredText(file, "DiamondNum") == "2", 6);
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST(WriteJournalTest, WritesOneEscapedLinePerWrite) {
    struct Case {
        std::string key;
        SettingValue value;
        std::string line;
    };
    // Tabs separate the fields and a newline ends the line, so both are escaped inside keys and
    // values, as are the carriage return and the backslash. Nine significant digits are enough to
    // read a float back exactly, hence 0.100000001 for 0.1f.
    const std::vector<Case> cases = {
        {"DiamondNum", -12, "DiamondNum\tint\t-12\n"},
        {"SET_MUSIC", 0.1f, "SET_MUSIC\tfloat\t0.100000001\n"},
        {"userName", std::string("游客 1"), "userName\tstring\t游客 1\n"},
        {"odd\tkey", std::string("a\tb\nc\\d\r"), "odd\\tkey\tstring\ta\\tb\\nc\\\\d\\r\n"},
        {"empty", std::string(), "empty\tstring\t\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteJournal::LineOf(c.key, c.value), c.line) << c.key;
}

TEST(WriteJournalTest, AppendsToWhatTheFileHolds) {
    TempDir dir;
    const auto file = dir / "writes.journal";
    // Each journal is a temporary that is gone at the end of its statement, so the second Open
    // meets a file that already holds a line.
    WriteJournal::Open(file)->Note("SignNum", 1);
    WriteJournal::Open(file)->Note("SignNum", 2);
    EXPECT_EQ(ReadBytes(file), "SignNum\tint\t1\nSignNum\tint\t2\n");
    EXPECT_EQ(WriteJournal::Open(dir / "missing" / "writes.journal"), nullptr);
}

}  // namespace
