// One libFuzzer target: FUZZ_TARGET names the entry of fuzz_targets.hpp it runs.
#include "fuzz_targets.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Errors of damaged inputs are expected by the thousand; keep the fuzzer's output readable.
    engine::set_log_hook([](bool, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return quenvik_fuzz::FUZZ_TARGET(data, size); }
