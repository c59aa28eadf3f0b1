#include "tests/support/test_dir.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zz::test {

TTempDir::TTempDir() {
    Previous = std::filesystem::current_path().string();
    std::string pattern = (std::filesystem::temp_directory_path() / "zz-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Dir = pattern;
    std::filesystem::current_path(Dir);
}

TTempDir::~TTempDir() {
    std::error_code error;
    std::filesystem::current_path(Previous, error);
    // Undo any permission change a test made, so everything can be removed.
    std::filesystem::permissions(Dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(Dir, error);
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool WithFileSizeLimit(long bytes, const std::function<void()>& f) {
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = static_cast<rlim_t>(bytes);
    const bool set = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (set) f();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return set;
}

std::optional<bool> AsUnprivileged(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(77);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
    if (WEXITSTATUS(status) == 77) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

std::optional<TReads> ReadsSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    TReads reads;
    int found = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            reads.Bytes = value;
            ++found;
        } else if (key == "syscr:") {
            reads.Calls = value;
            ++found;
        }
    }
    if (found != 2) return std::nullopt;
    return reads;
}

} // namespace zz::test
