#include "solve/collection.h"

#include "core/file_names.h"
#include "core/game_clock.h"
#include "core/xstart.h"
#include "platform/ini_file.h"
#include "solve/answer_file.h"
#include "solve/answer_match.h"
#include "solve/completion_count.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>

namespace zz {
namespace {

// The board's cells of a grid in the Cells layout, one byte each: the key
// two equal shapes share.
std::string CellsKey(const TBoardTables& board, const TGrid& grid) {
    std::string key;
    key.reserve(static_cast<std::size_t>(board.Board().CellCount()));
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r)
            if (board.Board().Has(c, r))
                key.push_back(
                    static_cast<char>(grid[static_cast<std::size_t>(board.CellIndex(c, r))]));
    return key;
}

// Whether a saved shape can be a solution of start k: every cell of the board
// holds one of the twelve letters, five cells each, and the X lies on the
// start's five cells.
bool SavedShapeIsSound(const TBoardTables& board, int k, const TGrid& cells) {
    std::array<int, 256> count{};
    for (int c = 0; c < board.LineCount(); ++c)
        for (int r = 0; r < board.LineLength(); ++r)
            if (board.Board().Has(c, r))
                ++count[cells[static_cast<std::size_t>(board.CellIndex(c, r))]];
    int letters = 0;
    for (const char letter : std::string_view(kPieceLetters)) {
        if (count[static_cast<unsigned char>(letter)] != 5) return false;
        letters += 5;
    }
    if (letters != board.Board().CellCount()) return false;
    const TCell centre = board.Starts()[static_cast<std::size_t>(k - 1)].Place.Centre;
    const int at = board.CellIndex(centre.Column, centre.Row);
    const int stride = board.LineStride();
    for (const int i : {at - stride, at - 1, at, at + 1, at + stride})
        if (cells[static_cast<std::size_t>(i)] != static_cast<std::uint8_t>(kPieceLetters[kPieceX]))
            return false;
    return true;
}

// The distinct sound shapes saved from start k (its code), a shape and its
// mirror image counting once where the start lies on a mirror axis.
void CountSavedShapes(const TBoardTables& board, int k, const std::vector<TShapeRecord>& saved,
                      TStartTally& tally) {
    const TStart& start = board.Starts()[static_cast<std::size_t>(k - 1)];
    const TSymmetry mirror = MirrorOfStart(board, k);
    std::set<std::string> seen;
    for (const TShapeRecord& record : saved) {
        if (FieldText(record.Code) != start.Code) continue;
        const TGrid cells = CellsOfRecord(board, record.Grid);
        if (!SavedShapeIsSound(board, k, cells)) continue;
        std::string key = CellsKey(board, cells);
        if (mirror != TSymmetry::Identity)
            key = std::min(key, CellsKey(board, TransformedGrid(board, cells, mirror)));
        if (!seen.insert(std::move(key)).second) continue;
        tally.Solutions.push_back({-1, cells});
    }
    tally.Found = static_cast<std::int64_t>(tally.Solutions.size());
}

void ReadRecords(const TBoardTables& board, int k, const TIniFile* ini, TStartTally& tally) {
    if (!ini) return;
    const std::string key = BestTimeKey(GameWithX(TablesOf(board.Source()), k));
    const auto read = [&](const char* section) -> std::optional<std::string> {
        if (!ini->HasKey(section, key)) return std::nullopt;
        return ini->ReadString(section, key, "");
    };
    if (const auto text = read(names::kBestTimeSection))
        if (const auto best = ParseBestTime(*text, false)) tally.BestMs = best->Ms;
    if (const auto text = read(names::kBestTimeHintsSection))
        if (const auto best = ParseBestTime(*text, true)) tally.BestHintsMs = best->Ms;
    if (const auto text = read(names::kSolvesSection)) tally.Solves = ParseSolveTally(*text);
}

const TStartTally* LastOf(const TBoardTally* last, int k) {
    if (!last) return nullptr;
    for (const TStartTally& s : last->Starts)
        if (s.Start == k) return &s;
    return nullptr;
}

// The solutions of start k of a board without an answer file, counted as the
// answer files count them (a filling and its mirror image once where the
// start lies on a mirror axis). A count takes up to a tenth of a second, so
// each board and start is counted once in a run of the game; the board's Id
// names its cells.
std::int64_t SolutionsOfStart(const TBoardRef& board, int k) {
    static std::mutex lock;
    static std::map<std::pair<std::string, int>, std::int64_t> known;
    const auto key = std::make_pair(board->Id(), k);
    {
        const std::lock_guard hold(lock);
        if (const auto found = known.find(key); found != known.end()) return found->second;
    }
    const TPuzzleState start = GameWithX(board, k);
    const std::optional<TCompletionCounts> counts = CountCompletions(TSolver(start), start);
    const std::int64_t n = counts ? counts->WithoutMirror : -1;
    const std::lock_guard hold(lock);
    known.emplace(key, n);
    return n;
}

TBoardTally Tally(const TBoardRef& board, const TCollectionSource& source, const TIniFile* ini,
                  const TBoardTally* last) {
    TBoardTally out;
    out.Board = board;
    const auto& starts = board->Starts();
    const std::string dir = source.Dir.empty() ? std::string(".") : source.Dir;
    // The answers of the whole file, when it holds every start's block whole.
    std::vector<TAnswerRecord> answers;
    const std::int64_t expected = board->AnswerRecords();
    if (expected > 0 && BoardHasAnswerRecords(*board)) {
        answers = ReadAnswerRecords(dir + "/" + board->AnswerFile(), *board, 0, expected - 1);
        out.WithAnswers = static_cast<std::int64_t>(answers.size()) == expected;
        if (!out.WithAnswers) answers.clear();
    }
    const TPuzzleState geometry = GameOfBoard(board);
    // A file shared by many starts is read once.
    std::map<std::string, TShapeRead> files;
    for (int k = 1; k <= static_cast<int>(starts.size()); ++k) {
        const TStart& start = starts[static_cast<std::size_t>(k - 1)];
        // A start that no solution has (most of 20x3's).
        const std::int64_t total = expected > 0 ? start.Count : SolutionsOfStart(board, k);
        if (total == 0) continue;
        TStartTally tally;
        tally.Start = k;
        tally.Total = total;
        ReadRecords(*board, k, ini, tally);
        auto file = files.find(start.ShapeFile);
        if (file == files.end())
            file = files
                       .emplace(start.ShapeFile, ReadShapeRecordsShared(dir + "/" + start.ShapeFile,
                                                                        source.LockWaitMs))
                       .first;
        const TShapeRead& read = file->second;
        if (read.Problem != TFileProblem::None && read.Problem != TFileProblem::Missing) {
            // Kept from the last reading, and said to be so.
            if (const TStartTally* before = LastOf(last, k)) {
                tally.Found = before->Found;
                tally.Solutions = before->Solutions;
                tally.Stale = true;
            }
            tally.Problem = read.Problem;
            out.Starts.push_back(std::move(tally));
            continue;
        }
        if (out.WithAnswers) {
            const std::span<const TAnswerRecord> block(answers.data() + start.First,
                                                       static_cast<std::size_t>(start.Count));
            const std::vector<bool> marks = FoundMarks(geometry, block, read.Records);
            for (std::size_t i = 0; i < block.size(); ++i) {
                const std::int64_t index = start.First + static_cast<std::int64_t>(i);
                if (!marks[i] || !AnswerIsSound(*board, index, block[i])) continue;
                TFoundSolution found{index, board->EmptyGrid()};
                std::copy_n(
                    block[i].Grid.begin(),
                    std::min<std::size_t>(block[i].Grid.size(),
                                          static_cast<std::size_t>(board->AnswerGridBytes() - 1)),
                    found.Cells.begin());
                tally.Solutions.push_back(found);
            }
            tally.Found = static_cast<std::int64_t>(tally.Solutions.size());
        } else {
            CountSavedShapes(*board, k, read.Records, tally);
        }
        out.Starts.push_back(std::move(tally));
    }
    return out;
}

} // namespace

std::int64_t TBoardTally::Found() const {
    std::int64_t n = 0;
    for (const TStartTally& s : Starts) n += s.Found;
    return n;
}

std::int64_t TBoardTally::Total() const {
    std::int64_t n = 0;
    for (const TStartTally& s : Starts) {
        if (s.Total < 0) return -1;
        n += s.Total;
    }
    return n;
}

std::int64_t TCollection::Found() const {
    std::int64_t n = 0;
    for (const TBoardTally& b : Boards) n += b.Found();
    return n;
}

std::int64_t TCollection::Total() const {
    std::int64_t n = 0;
    for (const TBoardTally& b : Boards) n += std::max<std::int64_t>(0, b.Total());
    return n;
}

bool TCollection::AnyStale() const {
    for (const TBoardTally& b : Boards)
        for (const TStartTally& s : b.Starts)
            if (s.Problem != TFileProblem::None && s.Problem != TFileProblem::Missing) return true;
    return false;
}

TBoardTally TallyBoard(const TBoardRef& board, const TCollectionSource& source,
                       const TBoardTally* last) {
    std::optional<TIniFile> ini;
    if (!source.IniPath.empty()) ini.emplace(source.IniPath);
    return Tally(board, source, ini ? &*ini : nullptr, last);
}

TCollection TallyCollection(const std::vector<TBoardRef>& boards, const TCollectionSource& source,
                            const TCollection* last) {
    std::optional<TIniFile> ini;
    if (!source.IniPath.empty()) ini.emplace(source.IniPath);
    TCollection out;
    for (const TBoardRef& board : boards) {
        const TBoardTally* before = nullptr;
        if (last)
            for (const TBoardTally& b : last->Boards)
                if (b.Board && b.Board->Id() == board->Id()) before = &b;
        out.Boards.push_back(Tally(board, source, ini ? &*ini : nullptr, before));
    }
    return out;
}

} // namespace zz
