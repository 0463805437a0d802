#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "tests/engine/settings/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
using voxa::test::TempDir;

// Write i covers all three types and overwrites one shared key.
void WriteStep(SettingsStore& store, int i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 3) {
        case 0:
            store.SetInt(key, i);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(i) + 0.5f);
            break;
        default:
            store.SetString(key, "游客" + std::to_string(i));
            break;
    }
    store.SetInt("last", i);
}

bool HoldsStep(const SettingsStore& store, int i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 3) {
        case 0:
            return store.HasKey(key) && store.GetInt(key, -1) == i;
        case 1:
            return store.GetFloat(key, -1.0f) == static_cast<float>(i) + 0.5f;
        default:
            return store.GetString(key) == "游客" + std::to_string(i);
    }
}

// Starts a child that writes steps from `first` on and reports each finished step through a
// pipe; kills it once `killAt` steps are reported. Returns the last step reported.
int WriteUntilKilled(const std::filesystem::path& file, int first, int killAt) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        auto store = SettingsStore::Open(file);
        for (int i = first;; ++i) {
            WriteStep(*store, i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    int last = first - 1;
    int step = 0;
    while (read(fds[0], &step, sizeof step) == sizeof step) {
        last = step;
        if (last - first + 1 >= killAt) break;
    }
    kill(pid, SIGKILL);
    // Steps the child finished while the signal was on its way count as well.
    while (read(fds[0], &step, sizeof step) == sizeof step)
        last = step;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return last;
}

// Long enough runs for the log to pass the checkpoint threshold several times, so that kills
// land during background checkpoints as well as during commits.
TEST(KilledWriterTest, EveryFinishedWriteSurvivesAndTheStoreStaysIntact) {
    engine::InitLogging(true);
    TempDir dir;
    const auto file = dir / "settings.db";
    int next = 0;
    for (const int killAt : {1500, 4000, 2700}) {
        const int last = WriteUntilKilled(file, next, killAt);
        ASSERT_GE(last, next + killAt - 1);

        engine::LogCapture log;
        auto store = SettingsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(log.Count(spdlog::level::err) + log.Count(spdlog::level::warn), 0u);
        int missing = 0;
        for (int i = 0; i <= last; ++i)
            missing += HoldsStep(*store, i) ? 0 : 1;
        EXPECT_EQ(missing, 0) << "after a kill at step " << last;
        // The step after the last reported one may or may not have finished.
        const int stored = store->GetInt("last", -1);
        EXPECT_TRUE(stored == last || stored == last + 1) << stored << " vs " << last;
        next = stored + 1;
    }
    EXPECT_EQ(voxa::test::QuerySql(file, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(voxa::test::FilesStartingWith(dir.Path(), "settings.db.corrupt").empty());
}

}  // namespace
