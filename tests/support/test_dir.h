#pragma once
// A fresh temporary folder that becomes the current directory for one test,
// as the program keeps its files in its current directory.
#include <string>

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
void WriteFileBytes(const std::string& path, const std::string& bytes);

} // namespace zz::test
