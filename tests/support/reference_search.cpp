#include "tests/support/reference_search.h"

namespace zz::test {
namespace {

struct TReference {
    TPuzzleState S;
    const std::function<bool(const TGrid&)>& OnSolution;

    void SolveFrom(std::uint8_t depth, std::uint8_t scanStart) {
        if (depth > S.CandidateLast) {
            if (!OnSolution(S.Cells)) S.SolverStop = 1;
            return;
        }
        if (S.SolverStop) return;
        int a = scanStart;
        while (S.Cells[a] != kEmptyCell) ++a;
        for (int k = 0; k <= S.CandidateLast; ++k) {
            const std::uint8_t p = S.Candidates[k];
            if (S.PieceStatus[p] != kFree) continue;
            for (int o = 0; o < S.OrientCount(p); ++o) {
                const int d0 = S.Offset(p, o, 0), d1 = S.Offset(p, o, 1), d2 = S.Offset(p, o, 2),
                          d3 = S.Offset(p, o, 3);
                if (S.Cells[a + d0] != kEmptyCell || S.Cells[a + d1] != kEmptyCell ||
                    S.Cells[a + d2] != kEmptyCell || S.Cells[a + d3] != kEmptyCell)
                    continue;
                const std::uint8_t letter = static_cast<std::uint8_t>(kPieceLetters[p]);
                S.Cells[a] = S.Cells[a + d0] = S.Cells[a + d1] = S.Cells[a + d2] = S.Cells[a + d3] =
                    letter;
                S.PieceStatus[p] = kUsed;
                SolveFrom(static_cast<std::uint8_t>(depth + 1), static_cast<std::uint8_t>(a + 1));
                if (S.SolverStop) return;
                S.Cells[a] = S.Cells[a + d0] = S.Cells[a + d1] = S.Cells[a + d2] = S.Cells[a + d3] =
                    kEmptyCell;
                S.PieceStatus[p] = kFree;
            }
        }
    }
};

} // namespace

void ReferenceSolve(const TPuzzleState& state,
                    const std::function<bool(const TGrid&)>& onSolution) {
    TReference r{state, onSolution};
    r.S.SolverStop = 0;
    r.S.Candidates.fill(kNone);
    int n = 0;
    for (int i = 0; i < kPaletteCount; ++i)
        if (r.S.PieceStatus[i] == kFree) r.S.Candidates[n++] = static_cast<std::uint8_t>(i);
    if (n == 0) return; // a complete board: nothing to search
    r.S.CandidateLast = static_cast<std::uint8_t>(n - 1);
    r.SolveFrom(0, 0);
}

} // namespace zz::test
