#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestDir.h"

using engine::PrefsStore;

namespace {

// Runs in the forked child: never returns into the test framework.
[[noreturn]] void writeCommitAndWaitToBeKilled(const std::filesystem::path& dir, int readyFd) {
    try {
        auto store = PrefsStore::open(dir, nullptr);
        store->setInt("Level", 7);
        store->setFloat("Volume", 0.25f);
        store->commit();                     // the end of a frame
        store->setInt("NextFrameOnly", 1);   // written in a frame that never ends
        const char ready = 1;
        if (write(readyFd, &ready, 1) != 1) _exit(3);
        for (;;) pause();
    } catch (...) {
        _exit(4);
    }
}

}  // namespace

// SIGKILL runs no destructor and flushes nothing: only what commit() handed to SQLite can survive.
TEST(PrefsStoreKill, WhatWasCommittedSurvivesSigkill) {
    PrefsTestDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        writeCommitAndWaitToBeKilled(dir.path(), pipeFds[1]);
    }
    close(pipeFds[1]);
    char ready = 0;
    const ssize_t got = read(pipeFds[0], &ready, 1);  // returns 0 if the child died first
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the child did not reach its commit (exit status " << status << ")";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    std::vector<std::string> log;
    auto store = PrefsStore::open(dir.path(), [&log](const std::string& line) { log.push_back(line); });
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(store->getInt("Level"), 7);
    EXPECT_EQ(store->getFloat("Volume"), 0.25f);
    EXPECT_FALSE(store->hasKey("NextFrameOnly"));
}
