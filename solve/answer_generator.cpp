#include "solve/answer_generator.h"

#include "core/rect_config.h"
#include "core/xstart.h"
#include "solve/answer_file.h"
#include "solve/solver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zz {
namespace {

using TGrid = std::array<std::uint8_t, kGridSize>;

// The image of a grid in the mirror that keeps an X start on its axis.
TGrid Mirrored(const TPuzzleState& s, const TGrid& grid, bool acrossRows) {
    TGrid out = grid;
    for (int c = 0; c < s.LineCount; ++c)
        for (int r = 0; r < s.LineLength; ++r) {
            const int mc = acrossRows ? c : s.LineCount - 1 - c;
            const int mr = acrossRows ? s.LineLength - 1 - r : r;
            out[s.CellIndex(mc, mr)] = grid[s.CellIndex(c, r)];
        }
    return out;
}

// The completions with the X at start k, in search order, one of each mirror
// pair when the start lies on an axis.
std::vector<TGrid> SolveBlock(const TPuzzleState& empty, const TSolver& solver, int k) {
    TPuzzleState s = empty;
    ApplyXStart(s, k);
    const bool onAxis = s.XOnMiddleRow || s.XOnMiddleColumn;
    std::vector<TGrid> found;
    std::set<TGrid> kept;
    solver.SolveAll(s, [&](const TSolution& solution) {
        TGrid grid = solution.Cells();
        if (onAxis) {
            if (kept.count(Mirrored(s, grid, s.XOnMiddleRow != 0))) return true;
            kept.insert(grid);
        }
        found.push_back(grid);
        return true;
    });
    return found;
}

std::string ErrnoText() { return std::strerror(errno); }

} // namespace

bool BuildAnswerFile(int rectKind, int threads, std::string& bytes, std::string& error) {
    const TAnswerFormat* format = AnswerFormatOf(rectKind);
    if (!format) {
        error = "no such rectangle";
        return false;
    }
    TPuzzleState empty;
    empty.RectKind = rectKind;
    InitRectangle(empty);
    const TSolver solver(empty);
    const auto starts = XStartsOf(rectKind);
    const int blockCount = static_cast<int>(starts.size());

    // The blocks are independent searches; each worker takes the next one.
    std::vector<std::vector<TGrid>> blocks(starts.size());
    std::atomic<int> next{0};
    auto work = [&] {
        for (int b; (b = next.fetch_add(1)) < blockCount;) blocks[b] = SolveBlock(empty, solver, b + 1);
    };
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, blockCount);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();

    bytes.clear();
    int index = 0;
    for (int b = 0; b < blockCount; ++b) {
        const TXStart& start = starts[b];
        // A start without a caption has no solution of its own.
        const int expected = start.Caption ? start.Last - start.First + 1 : 0;
        const int count = static_cast<int>(blocks[b].size());
        if (count != expected || (count > 0 && index != start.First)) {
            error = std::string(format->FileName) + ": X start " + start.Code + " has " +
                    std::to_string(count) + " solutions at record " + std::to_string(index) +
                    ", expected " + std::to_string(expected) + " at record " +
                    std::to_string(start.First);
            return false;
        }
        for (const TGrid& grid : blocks[b]) {
            ++index;
            AppendAnswerRecord(*format, static_cast<std::uint16_t>(index), grid, bytes);
        }
    }
    return true;
}

bool WriteFileReplacing(const std::string& dir, const std::string& name, const std::string& bytes,
                        std::string& error) {
    const std::string path = dir + "/" + name;
    std::string temp = dir + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a file in " + dir + ": " + ErrnoText();
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    const bool written = done == bytes.size();
    const std::string writeError = written ? std::string() : ErrnoText();
    // Readable by everyone like any data file, not only by its owner as
    // mkstemp leaves it.
    const bool chmodded = ::fchmod(fd, 0644) == 0;
    const bool closed = ::close(fd) == 0 && chmodded;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + (written ? ErrnoText() : writeError);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool FolderWritable(const std::string& dir, std::string& error) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        error = dir + ": " + ErrnoText();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = dir + ": not a folder";
        return false;
    }
    // Permission bits do not tell (root ignores them, a read-only mount does
    // not show in them): try to create a file there.
    std::string probe = dir + "/.zozid32-answers.XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = dir + ": " + ErrnoText();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace zz
