/*
 * Runs a loop that sleeps until a long log or the interval wakes it, then checkpoints if something
 * was committed. logChanged_ says whether there is work, while due_ only cuts the wait short.
 */
#include "engine/settings/WalCheckpointer.h"

#include <spdlog/spdlog.h>

#include "engine/settings/Sqlite.h"

namespace engine {

WalCheckpointer::WalCheckpointer(std::filesystem::path file, Options options)
    : file_(std::move(file)),
      options_(options),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

WalCheckpointer::~WalCheckpointer() {
    thread_.request_stop();
    // jthread joins on destruction; the stop request wakes the wait below.
}

void WalCheckpointer::NoteCommit(int walPages) {
    // Set before the threshold test so that short logs count too: with the defaults, a log of 40
    // pages waits for the interval, one of 1000 wakes the thread.
    logChanged_.store(true, std::memory_order_relaxed);
    if (walPages < options_.pageThreshold) return;
    {
        std::lock_guard lock(mutex_);
        // Changed under the mutex so that the wake-up cannot slip between the waiter's test and
        // its sleep.
        due_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::Run(std::stop_token stop) {
    sqlite::Status status;
    sqlite::Connection db =
        sqlite::Open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, status);
    if (!db) {
        spdlog::warn(
            "Settings store '{}': no background checkpoints ({}); the log is copied back "
            "when the store closes",
            file_.string(), status.message);
        return;
    }
    // A checkpoint syncs the log before and the database after copying at this level.
    sqlite::Exec(db.get(), "PRAGMA synchronous=NORMAL");
    bool warned = false;
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, stop, options_.interval, [this] { return due_; });
            due_ = false;
        }
        if (stop.stop_requested()) break;
        // Cleared before copying, so a commit during the checkpoint sets it again and gets another
        // round.
        if (!logChanged_.exchange(false, std::memory_order_relaxed)) continue;
        if (Checkpoint(db.get()) || warned) continue;
        warned = true;
        spdlog::warn("Settings store '{}': background checkpoint failed: {}", file_.string(),
                     sqlite3_errmsg(db.get()));
    }
}

bool WalCheckpointer::Checkpoint(sqlite3* db) {
    int logPages = 0;
    int copiedPages = 0;
    const int code =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
    // Frames written during the round are left for the next one.
    if (code != SQLITE_OK || copiedPages < logPages)
        logChanged_.store(true, std::memory_order_relaxed);
    // A busy database is no reason to warn, as logChanged_ is set again above and the next round
    // retries.
    return code == SQLITE_OK || (code & 0xff) == SQLITE_BUSY;
}

}  // namespace engine
