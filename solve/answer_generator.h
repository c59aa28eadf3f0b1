#pragma once
// Makes the files of all solutions. For each X start of a rectangle, in start
// order, the search runs from the board with only the X on it and its
// completions become that start's block of records, in the order the search
// finds them. For a start on a mirror axis both images of a solution have the
// X there; only the first one found is kept. The blocks must land exactly on
// the record ranges the X starts name, or the build fails.
#include <string>

namespace zz {

// Builds the whole content of rectKind's answer file. threads: how many
// searches run at once (0: one per processor); the bytes do not depend on it.
// Returns false with a reason when a block does not match its record range.
bool BuildAnswerFile(int rectKind, int threads, std::string& bytes, std::string& error);

// Writes bytes as dir/name: first under a temporary name in dir, then renamed
// over name, so a failure never leaves a partial file under that name.
bool WriteFileReplacing(const std::string& dir, const std::string& name, const std::string& bytes,
                        std::string& error);

// True when dir is a folder that files can be created in; otherwise the
// reason.
bool FolderWritable(const std::string& dir, std::string& error);

} // namespace zz
