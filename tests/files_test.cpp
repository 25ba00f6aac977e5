// File writing: unique temporary files, no writing through links, the data folder's lock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.hpp"
#include "harness.hpp"

namespace {

namespace fs = std::filesystem;

// The two contents differ in both letter and length, so a mixture or a cut-off file equals neither
// and is counted as torn.
TEST(Files, TwoWritersOfOneFileNeverFailOrTear) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "save.ini";
    const std::string a(20000, 'a'), b(30000, 'b');
    int failed = 0, torn = 0;
    auto writer = [&](const std::string& bytes) {
        for (int i = 0; i < 150; ++i)
            if (!engine::write_file_atomic(path, bytes)) ++failed;
    };
    std::thread ta(writer, a), tb(writer, b);
    for (int i = 0; i < 300; ++i) {
        std::string got;
        // A failed read is not counted, because the file does not exist until the first write is
        // done.
        if (engine::read_file(path, got) && got != a && got != b) ++torn;
    }
    // Both writers must have finished before the failures are read and the folder is listed, or a
    // temporary file still in use could be counted.
    ta.join();
    tb.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0);
    // Nothing left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), {}), 1);
}

TEST(Files, ANewFileIsNeverWrittenOverAFileOrThroughALink) {
    testing_support::TempDir dir;
    const std::string target = dir.str() + "users-own.txt", link = dir.str() + "help.txt";
    ASSERT_TRUE(engine::write_file_atomic(target, "mine"));
    fs::create_symlink(target, link);
    // A planted link where the temporary file would go is not followed either.
    fs::create_symlink(target, link + ".tmp");

    EXPECT_FALSE(engine::write_file_new(link, "hint"));
    // Checked straight after the call, before another call can change errno.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(engine::write_file_new(target, "hint"));
    std::string got;
    ASSERT_TRUE(engine::read_file(target, got));
    EXPECT_EQ(got, "mine");
    EXPECT_TRUE(fs::is_symlink(link));

    const std::string fresh = dir.str() + "notagame.txt";
    EXPECT_TRUE(engine::write_file_new(fresh, "hint"));
    ASSERT_TRUE(engine::read_file(fresh, got));
    EXPECT_EQ(got, "hint");
}

// Names with ".tmp-" and two numbers after the file name go; "notes.tmp" merely ends in .tmp and
// stays, as do the finished files.
TEST(Files, StaleTemporariesAreRemovedAndNothingElse) {
    testing_support::TempDir dir;
    for (const char* name : {"save.ini.tmp-123-0", "settings.ini.tmp-9-4", "save.ini", "settings.ini", "notes.tmp"})
        ASSERT_TRUE(engine::write_file_atomic(dir.str() + name, "x"));
    engine::remove_stale_temporaries(dir.str());
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(dir.str())) left.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.tmp", "save.ini", "settings.ini"}));
}

TEST(Files, OnlyOneHolderOfAFoldersLockAtATime) {
    testing_support::TempDir dir;
    // Starts as true so that the first acquire has to clear it.
    bool busy = true;
    {
        engine::FolderLock first;
        ASSERT_TRUE(first.acquire(dir.str(), &busy));
        EXPECT_FALSE(busy);
        engine::FolderLock second;
        EXPECT_FALSE(second.acquire(dir.str(), &busy));
        EXPECT_TRUE(busy);
        EXPECT_FALSE(second.held());
        // Another process is refused the same way.
        const pid_t child = fork();
        if (child == 0) {
            engine::FolderLock other;
            bool other_busy = false;
            // _exit ends the child without running the exit handlers and destructors it copied
            // from the test process. Status 0 means refused and reported busy.
            _exit(!other.acquire(dir.str(), &other_busy) && other_busy ? 0 : 1);
        }
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The first holder went out of scope above, which must free the folder again.
    engine::FolderLock after;
    EXPECT_TRUE(after.acquire(dir.str(), &busy));
}

}  // namespace
