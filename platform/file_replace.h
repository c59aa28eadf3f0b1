#pragma once
// Rewriting a whole file so that a failure leaves the old one in place.
#include <string>

namespace zz {

// Writes bytes as the file at path: first whole into path + ".tmp" in the same
// folder, then renamed over path in one step. An existing file keeps its
// permission bits; one that exists but is not a writable regular file is left
// alone. Returns false on any failure; path then holds exactly what it held
// before, and no temporary file is left behind.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// The whole content of a file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace zz
