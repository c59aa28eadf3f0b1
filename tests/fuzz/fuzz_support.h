#pragma once
// Shared by the fuzz targets: each input becomes a file in a private folder,
// and a broken promise stops the run at once so the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zz::fuzz {

// A folder of this process's own, made on first use: in memory (tmpfs)
// where the system has such a folder, so that saves cost no disk flush.
const std::string& WorkDir();
// Writes the bytes to WorkDir()/name and returns the path.
std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string ReadAll(const std::string& path);

#define ZZ_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,          \
                         __LINE__);                                                                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

} // namespace zz::fuzz
