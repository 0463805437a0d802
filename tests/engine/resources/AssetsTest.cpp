/*
 * Checks reading through mounted content sources: a folder, an archive, and one laid over another.
 * The mounts are static state shared by the whole process, so the fixture drops them before and
 * after each test. The latest mount answers first; absent files give an empty result in silence,
 * while refused paths and failed mounts log an error.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Assets.h"
#include "tests/engine/resources/ContentFolder.h"

using engine::Assets;

namespace {

const char* const kGreeting = "你好, VOXA\n";

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging(true);
        Assets::UnmountAll();
    }
    void TearDown() override { Assets::UnmountAll(); }
    engine::LogCapture log;
};

TEST_F(AssetsTest, FolderAndArchiveReadTheSame) {
    for (const char* source : {VOXA_RESOURCES_FIXTURE_DIR, VOXA_RESOURCES_FIXTURE_ZIP}) {
        SCOPED_TRACE(source);
        ASSERT_TRUE(Assets::Mount(source));
        EXPECT_EQ(Assets::ReadText("VOXA/Texts/Greeting.txt"), kGreeting);
        const auto bytes = Assets::ReadBytes("VOXA/Texts/Level.csv");
        ASSERT_TRUE(bytes);
        // The raw bytes come back whole, leading 0xEF included; the text read of the same file in
        // the next test also gives 19, so neither call strips anything.
        EXPECT_EQ(bytes->size(), 19u);
        EXPECT_EQ((*bytes)[0], std::byte{0xEF});
        EXPECT_TRUE(Assets::IsFolder("VOXA/Texts/Sub"));
        EXPECT_EQ(Assets::ReadText("VOXA/Texts/Sub/Deep.txt"), "inside a folder\n");
        // Files only, sorted, whatever order the archive stores them in.
        EXPECT_EQ(Assets::List("VOXA/Texts"),
                  (std::vector<std::string>{"Greeting.txt", "Level.csv", "Notes.json"}));
        // Unmounting before the next pass keeps the folder from answering for the archive.
        ASSERT_TRUE(Assets::Unmount(source));
        EXPECT_FALSE(Assets::Exists("VOXA/Texts/Greeting.txt"));
    }
}

TEST_F(AssetsTest, LaterMountIsSearchedFirst) {
    voxa::test::TempDir patch;
    std::filesystem::create_directories(patch / "VOXA/Texts");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the folder is mounted.
    std::ofstream(patch / "VOXA/Texts/Greeting.txt") << "patched";
    std::ofstream(patch / "VOXA/Texts/Extra.txt") << "extra";

    ASSERT_TRUE(Assets::Mount(VOXA_RESOURCES_FIXTURE_ZIP));
    ASSERT_TRUE(Assets::Mount(patch.Path()));
    EXPECT_EQ(Assets::ReadText("VOXA/Texts/Greeting.txt"), "patched");
    EXPECT_EQ(Assets::ReadText("VOXA/Texts/Level.csv")->size(), 19u);  // still seen below
    // Both sources are merged into one sorted list, and Greeting.txt, present in each, appears
    // once.
    EXPECT_EQ(Assets::List("VOXA/Texts"),
              (std::vector<std::string>{"Extra.txt", "Greeting.txt", "Level.csv", "Notes.json"}));
    ASSERT_TRUE(Assets::Unmount(patch.Path()));
    EXPECT_EQ(Assets::ReadText("VOXA/Texts/Greeting.txt"), kGreeting);
}

TEST_F(AssetsTest, MissingThingsAreAbsentWithoutNoise) {
    ASSERT_TRUE(Assets::Mount(VOXA_RESOURCES_FIXTURE_DIR));
    log.Clear();
    EXPECT_FALSE(Assets::ReadText("VOXA/Texts/Nothing.txt"));
    EXPECT_FALSE(Assets::ReadText("VOXA/Texts"));  // a folder is not a file
    EXPECT_TRUE(Assets::List("VOXA/Nowhere").empty());
    EXPECT_EQ(log.Count(spdlog::level::warn), 0u);
    EXPECT_FALSE(Assets::Mount("/no/such/folder/anywhere"));
    EXPECT_TRUE(log.Contains("cannot mount \"/no/such/folder/anywhere\"", spdlog::level::err));
}

TEST_F(AssetsTest, PathsThatCouldLeaveTheMountsAreRefused) {
    voxa::test::TempDir outer;
    std::filesystem::create_directories(outer / "inner/VOXA");
    std::ofstream(outer / "secret.txt") << "secret";
    // Only `inner` is mounted, so the link lies within the mount while the file it points to lies
    // outside.
    std::filesystem::create_symlink(outer / "secret.txt", outer / "inner/VOXA/link.txt");
    ASSERT_TRUE(Assets::Mount(outer / "inner"));

    for (const char* path : {"../secret.txt", "VOXA/../../secret.txt", "/etc/hostname",
                             "VOXA/./link.txt", "VOXA\\..\\secret.txt", "C:/secret.txt"}) {
        SCOPED_TRACE(path);
        // Cleared on each pass so that a refusal logged for an earlier path cannot satisfy this
        // one.
        log.Clear();
        EXPECT_FALSE(Assets::ReadText(path));
        EXPECT_FALSE(Assets::Exists(path));
        EXPECT_TRUE(log.Contains(std::string("refused the path \"") + path, spdlog::level::err));
    }
    // A link inside a mounted folder is not followed out of it.
    EXPECT_FALSE(Assets::ReadText("VOXA/link.txt"));
    // Doubled and trailing slashes are tidied away, not refused.
    EXPECT_EQ(Assets::Normalize("VOXA//Prefabs/UI/"), "VOXA/Prefabs/UI");
}

}  // namespace
