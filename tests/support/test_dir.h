#pragma once
// A fresh temporary folder that becomes the current directory for one test,
// as the program keeps its files in its current directory.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zz::test {

class TTempDir {
public:
    TTempDir();  // creates the folder and changes into it
    ~TTempDir(); // changes back and removes it with everything inside
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return Dir; }
    std::string File(const std::string& name) const { return Dir + "/" + name; }

private:
    std::string Dir;
    std::string Previous;
};

std::string ReadFileBytes(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> Listing(const std::string& folder = ".");
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Runs f while this process may not make a file longer than bytes, as a full
// disk would stop it (SIGXFSZ ignored meanwhile); this fails for root too.
// False, without running f, when the limit cannot be set.
bool WithFileSizeLimit(long bytes, const std::function<void()>& f);

// Runs body as a user without privileges, as root ignores permission bits:
// in a child process that becomes "nobody" (uid and gid 65534) when this one
// is root. Gives body's answer, or nothing when the user cannot be changed.
std::optional<bool> AsUnprivileged(const std::function<bool()>& body);

// What this process has read so far (/proc/self/io: bytes through read
// calls, and the number of those calls), to show that a reader reads only
// what it must, in few calls; nothing when the system does not say.
struct TReads {
    long long Bytes = 0;
    long long Calls = 0;
};
std::optional<TReads> ReadsSoFar();

} // namespace zz::test
