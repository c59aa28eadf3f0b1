#include "tests/support/process.h"

#include <cstdio>
#include <sys/wait.h>
#include <thread>

namespace zz::test {

namespace {

// Runs command through the shell; its standard output (and, with both,
// its errors too) and its wait status.
std::string Run(const std::string& command, bool both, int& status) {
    std::string out;
    status = -1;
    const std::string line = both ? "{ " + command + "; } 2>&1" : command;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        status = ::pclose(pipe);
    }
    return out;
}

} // namespace

std::string Output(const std::string& command) {
    int status = 0;
    return Run(command, false, status);
}

::testing::AssertionResult Succeeds(const std::string& command) {
    int status = 0;
    const std::string out = Run(command, true, status);
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "`" << command << "` ";
    if (status == -1)
        failure << "could not be run";
    else if (WIFEXITED(status))
        failure << "ended with status " << WEXITSTATUS(status);
    else
        failure << "ended by signal " << WTERMSIG(status);
    return failure << (out.empty() ? ", printing nothing" : ", printing:\n" + out);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace zz::test
