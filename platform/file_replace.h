#pragma once
// Replacing a file whole: the new bytes go into a new file beside the old
// one, which then takes the old one's place in one rename. A failure at any
// step leaves the old file as it was and no partial file behind.
#include <functional>
#include <string>
#include <string_view>

namespace zz {

// Writes bytes as path. mode: the new file's permission bits, or -1 for
// those a new file gets (0666 less the umask). Returns false, with the
// reason in error, when the file could not be written or put in place.
bool ReplaceFile(const std::string& path, std::string_view bytes, int mode, std::string& error);

// The same, with the new file's content written by write(fd), which returns
// false when it could not write it all (a huge file need not be held whole).
bool ReplaceFileWith(const std::string& path, const std::function<bool(int fd)>& write, int mode,
                     std::string& error);

// The whole content of a regular file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace zz
