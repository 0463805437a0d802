#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

// Copies a store's write-ahead log back into the database file on a thread of its own, with a
// connection of its own, so that no write on the main thread waits for a checkpoint; the main
// connection keeps automatic checkpoints off. Passive checkpoints never block the writer.
//
// The log starts over only once a checkpoint has copied all of it, which a passive one cannot
// do while writes keep coming faster than it copies (thousands a second). Play writes a few
// keys a second, far below that; after a storm of writes the next round catches up and the
// store's journal size limit shrinks the log file again.
class WalCheckpointer {
public:
    struct Options {
        int pageThreshold = 1000;                  // a log this long is checkpointed at once
        std::chrono::milliseconds interval{2000};  // otherwise a changed log waits at most this
    };

    WalCheckpointer(std::filesystem::path file, Options options);
    ~WalCheckpointer();  // stops and joins the thread
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Called on the writing thread after each commit with the log's length in pages.
    void NoteCommit(int walPages);

private:
    void Run(std::stop_token stop);
    // One round; false once it has failed in a way worth a warning.
    bool Checkpoint(sqlite3* db);

    const std::filesystem::path file_;
    const Options options_;
    std::atomic<bool> logChanged_{false};
    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool due_ = false;
    std::jthread thread_;  // last: it starts once everything it uses exists
};

}  // namespace engine
