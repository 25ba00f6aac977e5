// Every fuzz corpus input and every kept crash input, through the same readers as the fuzzers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../fuzz/fuzz_targets.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"

namespace {

namespace fs = std::filesystem;

// Replays the stored fuzz inputs through each target's run function, which must return 0 for every
// one. The engine's log goes to a hook that does nothing until the loop ends. For each target, the
// corpus folder of its name and its matching regressions are read whole as bytes, then run one by
// one.
TEST(FuzzInputs, EveryKeptInputReadsWithoutFault) {
    const fs::path root = fs::path(QUENVIK_SOURCE_DIR) / "fuzz";
    engine::set_log_hook([](bool, std::string_view) {});
    int inputs = 0;
    for (const auto& t : quenvik_fuzz::kTargets) {
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(root / "corpus" / t.name)) files.push_back(e.path());
        // Regressions share one folder, so the name and its dash pick the target's own: "abc-1"
        // belongs to "abc", never to "ab".
        for (auto& e : fs::directory_iterator(root / "regressions"))
            if (e.path().filename().string().rfind(std::string(t.name) + "-", 0) == 0) files.push_back(e.path());
        EXPECT_FALSE(files.empty()) << t.name;
        for (const fs::path& f : files) {
            SCOPED_TRACE(f.string());
            std::string bytes;
            ASSERT_TRUE(engine::read_file(f.string(), bytes));
            EXPECT_EQ(t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            ++inputs;
        }
    }
    engine::set_log_hook(nullptr);
    EXPECT_GT(inputs, 20);
}

}  // namespace
