// The local achievement stand-in: what it records survives a restart, damage does not stop it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/achievements.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "harness.hpp"

using engine::Achievements;

namespace {

// Checks the store mostly by writing through one Achievements and reading through another on the
// same path, so that what is read must have gone through the file. The fixture gives each test its
// own temporary folder. Logged errors reach a test through the log hook, which appends them to the
// list this pointer names. Pointer and hook are shared by the whole program, so only one
// ErrorScope may be alive at a time.
std::vector<std::string>* g_errors = nullptr;
void capture(bool error, std::string_view msg) {
    if (error && g_errors) g_errors->emplace_back(msg);
}
// The pointer is set before the hook and cleared after it, so the hook never runs with a list that
// is gone. A nested scope would switch off the outer one when it ends.
struct ErrorScope {
    std::vector<std::string> errors;
    ErrorScope() {
        g_errors = &errors;
        engine::set_log_hook(capture);
    }
    ~ErrorScope() {
        engine::set_log_hook(nullptr);
        g_errors = nullptr;
    }
};

class AchievementsTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    // The name is joined straight on, so the folder string has to end in a separator.
    std::string file() const { return dir.str() + "achievements.json"; }
};

TEST_F(AchievementsTest, EverythingRecordedSurvivesARestart) {
    {
        // The inner block ends this object before the second is built, so the second knows only
        // what reached the file. A stat is replaced (15, then 16, reads 16) while increments add
        // up (2 + 3 = 5).
        Achievements a(file());
        EXPECT_FALSE(a.unlocked("VEVURO"));
        a.unlock("VEVURO");
        a.set_stat("WALL_CHANGE", 15);
        a.set_stat("WALL_CHANGE", 16);
        EXPECT_FALSE(a.signed_in());
        a.sign_in();
        a.increment("CgkI_code", 2);
        a.increment("CgkI_code", 3);
    }
    Achievements b(file());
    EXPECT_TRUE(b.unlocked("VEVURO"));
    EXPECT_FALSE(b.unlocked("MISSION_8"));
    EXPECT_EQ(b.stat("WALL_CHANGE"), 16);
    // A name that was never recorded reads as 0, here and for steps.
    EXPECT_EQ(b.stat("SHOOT_CHANGE"), 0);
    EXPECT_TRUE(b.signed_in());
    EXPECT_EQ(b.steps("CgkI_code"), 5);
    EXPECT_EQ(b.steps("other"), 0);
}

TEST_F(AchievementsTest, HistoryKeepsEveryRequestInOrder) {
    Achievements a(file());
    a.unlock("CODE_BREAKER");
    a.increment("x", 1);
    a.unlock("CODE_BREAKER");  // asked again: recorded as asked, still one unlock
    a.show_overlay("achievements");
    // The overlay request is kept in its own list and must not show up in this one.
    EXPECT_EQ(a.history(), (std::vector<std::string>{"unlock CODE_BREAKER", "increment x 1", "unlock CODE_BREAKER"}));
    EXPECT_EQ(a.overlays_shown(), (std::vector<std::string>{"achievements"}));
    EXPECT_TRUE(a.unlocked("CODE_BREAKER"));
}

TEST_F(AchievementsTest, DamagedFileStartsAfreshAndIsRepaired) {
    // Broken syntax, values of the wrong kind, bytes that are not UTF-8, and numbers outside 32
    // bits: 2147483648 is just one above the largest int.
    for (const std::string& bad : {std::string("{not json"), std::string(R"({"unlocked": {"A": "yes"}})"),
                                   std::string(R"({"stats": [1, 2]})"), std::string("\xff\xfe"),
                                   // counts beyond a whole number's range
                                   std::string(R"({"stats": {"A": 1e300}})"),
                                   std::string(R"({"steps": {"A": -3e9}})"),
                                   std::string(R"({"stats": {"A": 2147483648}})")}) {
        ASSERT_TRUE(engine::write_file_atomic(file(), bad));
        // Built anew for each input, so one error is expected every time and the counts do not add
        // up.
        ErrorScope scope;
        Achievements a(file());
        EXPECT_FALSE(a.unlocked("A")) << bad;
        EXPECT_EQ(scope.errors.size(), 1u) << bad;
        a.unlock("B");
        // The first object is still alive here, so the unlock must have been written at once and
        // not on destruction.
        Achievements again(file());
        EXPECT_TRUE(again.unlocked("B")) << bad;
    }
}

TEST_F(AchievementsTest, UnwritableOrNoFileStillWorksInMemory) {
    ErrorScope scope;
    // Without a path there is nothing to write, so no error is logged. This has to be checked
    // before the next object, which shares the scope and does fail to write.
    Achievements nowhere;
    nowhere.unlock("TAKE_DOWN_RUV");
    EXPECT_TRUE(nowhere.unlocked("TAKE_DOWN_RUV"));
    EXPECT_TRUE(scope.errors.empty());

    Achievements blocked(dir.str() + "no/such/folder/achievements.json");
    blocked.set_stat("SECURITY_CHANGE", 3);
    EXPECT_EQ(blocked.stat("SECURITY_CHANGE"), 3);
    EXPECT_FALSE(scope.errors.empty());
}

TEST_F(AchievementsTest, MovingToAnotherFileReadsThatFile) {
    Achievements first(dir.str() + "a.json");
    first.unlock("MISSION_3_PASS");
    Achievements moving(dir.str() + "b.json");
    EXPECT_FALSE(moving.unlocked("MISSION_3_PASS"));
    // Changing the path has to load the new file, not carry on with what was in memory.
    moving.set_file(dir.str() + "a.json");
    EXPECT_TRUE(moving.unlocked("MISSION_3_PASS"));
}

}  // namespace
