#include "solve/answer_generator.h"

#include "core/rect_config.h"
#include "core/xstart.h"
#include "platform/file_replace.h"
#include "solve/answer_file.h"
#include "solve/solver.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zz {
namespace {

using TGrid = std::array<std::uint8_t, kGridSize>;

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
            if (kept.count(MirroredGrid(s, grid, MirrorsLeftRight(s)))) return true;
            kept.insert(grid);
        }
        found.push_back(grid);
        return true;
    });
    return found;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// The name of the probe of FolderWritable where unnamed files cannot be made.
constexpr char kProbePrefix[] = ".zozid32-answers.";

} // namespace

bool BuildAnswerFiles(const std::vector<int>& rectKinds, int threads,
                      std::vector<TBuiltAnswerFile>& files, std::string& error) {
    using TClock = std::chrono::steady_clock;
    struct TRectangle {
        const TAnswerFormat* Format;
        TPuzzleState Empty;
        std::unique_ptr<TSolver> Solver;
        std::span<const TXStart> Starts;
    };
    struct TBlock {
        int Rectangle, Start; // index into rectangles, start number
        std::vector<TGrid> Grids;
        double Milliseconds = 0;
    };
    std::vector<TRectangle> rectangles;
    std::vector<TBlock> blocks;
    for (int kind : rectKinds) {
        const TAnswerFormat* format = AnswerFormatOf(kind);
        if (!format) {
            error = "no rectangle of kind " + std::to_string(kind);
            return false;
        }
        TRectangle r{format, {}, nullptr, XStartsOf(kind)};
        r.Empty = GameOfRectangle(kind);
        r.Solver = std::make_unique<TSolver>(r.Empty);
        rectangles.push_back(std::move(r));
        for (int k = 1; k <= static_cast<int>(rectangles.back().Starts.size()); ++k)
            blocks.push_back({static_cast<int>(rectangles.size()) - 1, k, {}, 0});
    }

    // The blocks are independent searches; each thread takes the next one.
    // The wider the board, the longer its searches: those go first, so the
    // threads finish close together.
    std::vector<int> order(blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rectangles[blocks[a].Rectangle].Format->LineLength >
               rectangles[blocks[b].Rectangle].Format->LineLength;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < order.size();) {
            TBlock& block = blocks[static_cast<std::size_t>(order[i])];
            const TRectangle& r = rectangles[static_cast<std::size_t>(block.Rectangle)];
            const auto begin = TClock::now();
            block.Grids = SolveBlock(r.Empty, *r.Solver, block.Start);
            block.Milliseconds =
                std::chrono::duration<double, std::milli>(TClock::now() - begin).count();
        }
    };
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::max(1, static_cast<int>(blocks.size())));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();

    files.clear();
    std::size_t b = 0;
    for (const TRectangle& r : rectangles) {
        const auto begin = TClock::now();
        TBuiltAnswerFile file;
        file.RectKind = r.Format->RectKind;
        int index = 0;
        for (const TXStart& start : r.Starts) {
            TBlock& block = blocks[b++];
            file.Milliseconds += block.Milliseconds;
            // A start without a caption has no solution of its own.
            const int expected = start.Caption ? start.Last - start.First + 1 : 0;
            const int count = static_cast<int>(block.Grids.size());
            if (count != expected || (count > 0 && index != start.First)) {
                error = std::string(r.Format->FileName) + ": X start " + start.Code + " has " +
                        std::to_string(count) + " solutions at record " + std::to_string(index) +
                        ", expected " + std::to_string(expected) + " at record " +
                        std::to_string(start.First);
                return false;
            }
            file.Bytes.reserve(file.Bytes.size() +
                               block.Grids.size() * static_cast<std::size_t>(r.Format->RecordSize));
            for (const TGrid& grid : block.Grids)
                AppendAnswerRecord(*r.Format, static_cast<std::uint16_t>(++index), grid,
                                   file.Bytes);
        }
        file.Milliseconds +=
            std::chrono::duration<double, std::milli>(TClock::now() - begin).count();
        files.push_back(std::move(file));
    }
    return true;
}

bool BuildAnswerFile(int rectKind, int threads, std::string& bytes, std::string& error) {
    std::vector<TBuiltAnswerFile> files;
    if (!BuildAnswerFiles({rectKind}, threads, files, error)) return false;
    bytes = std::move(files[0].Bytes);
    return true;
}

bool WriteFileReplacing(const std::string& dir, const std::string& name, const std::string& bytes,
                        std::string& error) {
    // Readable by everyone like any data file.
    return ReplaceFile(dir + "/" + name, bytes, 0644, error);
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
    // not show in them): try to create a file there. An unnamed one, so a
    // kill at any moment leaves nothing behind.
    int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // A filesystem without unnamed files (EISDIR from a kernel without them):
    // a named probe, which the next run removes should a kill leave it.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = dir + ": " + ErrnoText();
        return false;
    }
    std::string probe = dir + "/" + kProbePrefix + "XXXXXX";
    fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = dir + ": " + ErrnoText();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void RemoveLeftProbes(const std::string& dir) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return;
    const std::string_view prefix = kProbePrefix;
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        // mkstemp's six characters after the prefix.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) left.emplace_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : left) {
        const std::string path = dir + "/" + name;
        struct stat st {};
        // A probe lives for a moment: one of another run that is still going
        // is gone already or goes harmlessly, as nothing is written into it.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
            ::unlink(path.c_str());
    }
}

} // namespace zz
