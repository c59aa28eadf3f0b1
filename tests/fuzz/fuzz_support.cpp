#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace zz::fuzz {

namespace {

// A folder whose files live in memory (tmpfs), where a save's fsync, which
// the settings file's writer makes for every save, costs nothing: thousands
// of inputs a second are saved there.
bool InMemory(const char* folder) {
    struct statfs fs {};
    return folder && ::statfs(folder, &fs) == 0 && fs.f_type == TMPFS_MAGIC &&
           ::access(folder, W_OK | X_OK) == 0;
}

} // namespace

const std::string& WorkDir() {
    // Never destroyed: the removal at exit still reads it.
    static const std::string* const dir = [] {
        const std::filesystem::path parent = InMemory("/dev/shm")
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "zz-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return new std::string(pattern);
    }();
    // Gone with the process (a folder in memory left behind keeps its memory).
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          std::filesystem::remove_all(*dir, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return *dir;
}

std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = WorkDir() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

std::string ReadAll(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
}

} // namespace zz::fuzz
