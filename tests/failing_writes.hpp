#pragma once
// Makes every file write of this process fail (as on a full disk) while it lives: files may grow to
// a few bytes only, and the signal for a larger write is ignored so the write reports EFBIG.
#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FailingWrites {
public:
    FailingWrites() {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = old_;
        tiny.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FailingWrites() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

}  // namespace testing_support
