// The hint files of the job offers: written once, never through a link or over a file of the player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/files.hpp"
#include "engine/log.hpp"
#include "harness.hpp"
#include "story/job_offers.hpp"

namespace {

namespace fs = std::filesystem;

// count_errors gets no context of its own, so the tally sits in a global that each case sets to
// zero before it puts the hook in.
int g_errors = 0;
// A bool adds as 0 or 1, so messages that aren't errors leave the tally as it is.
void count_errors(bool error, std::string_view) { g_errors += error; }

TEST(HintFile, WrittenWhereNothingIsAndNeverOverSomethingElse) {
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> before;
        bool written;     // the call's result
        const char* help;  // what help.txt reads afterwards
        bool logged;
    };
    const Case cases[] = {
        {"nothing there", [](const std::string&) {}, true, "the hint", false},
        {"the hint from before", [](const std::string& d) { engine::write_file_atomic(d + "help.txt", "the hint"); },
         true, "the hint", false},
        {"a file of the player's", [](const std::string& d) { engine::write_file_atomic(d + "help.txt", "my notes"); },
         false, "my notes", true},
        {"a link to a file of the player's",
         [](const std::string& d) {
             engine::write_file_atomic(d + "private.txt", "my notes");
             fs::create_symlink(d + "private.txt", d + "help.txt");
         },
         false, "my notes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        c.before(dir.str());
        const fs::path old = fs::current_path();
        // write_hint_file is given a bare name, which resolves against the working directory. The
        // old one comes back before the first assertion, because a failed ASSERT returns from the
        // test and would leave the process in a folder TempDir owns.
        fs::current_path(dir.path());
        g_errors = 0;
        engine::set_log_hook(count_errors);
        const bool written = quenvik::write_hint_file("help.txt", "the hint");
        engine::set_log_hook(nullptr);
        fs::current_path(old);

        EXPECT_EQ(written, c.written);
        EXPECT_EQ(g_errors > 0, c.logged);
        std::string got;
        ASSERT_TRUE(engine::read_file(dir.str() + "help.txt", got));
        EXPECT_EQ(got, c.help);
        // The link case alone creates private.txt. Reading help.txt there goes through the link,
        // so this second read shows that the linked file itself kept its text.
        if (fs::exists(dir.str() + "private.txt")) {
            ASSERT_TRUE(engine::read_file(dir.str() + "private.txt", got));
            EXPECT_EQ(got, "my notes");
        }
    }
}

}  // namespace
