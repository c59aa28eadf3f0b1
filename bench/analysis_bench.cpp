// The automatic analysis from the hardest three-piece positions: thousands of
// random positions (X at a start, three pieces of one of its solutions) are
// timed with the search alone; the slowest of each rectangle then run through the real
// window's analysis command, offscreen, answering "no save, go on" at every
// solution. Prints solutions and milliseconds.
#include "core/rules.h"
#include "core/xstart.h"
#include "solve/solver.h"
#include "ui/app_setup.h"
#include "ui/main_form.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace zz;
using TClock = std::chrono::steady_clock;

// Answers every save question No and every go-on question Yes.
class TGoOnServices : public TPlatformServices {
public:
    int Questions = 0;
    void Beep() override {}
    bool AskYesNo(const std::string& text, TQuestionKind, TAnswer) override {
        ++Questions;
        return text != "保存しますか？";
    }
    bool AskYesNoBeside(const std::string& text, TQuestionKind kind, const TScreenRect&,
                        TAnswer byDefault) override {
        return AskYesNo(text, kind, byDefault);
    }
    void ShowMessage(const std::string&) override {}
    TLocalTime Now() override { return {}; }
    std::int64_t MonotonicMs() override { return 0; }
    int RandomBelow(int) override { return 0; }
    void OpenHelp(const std::string&) override {}
    void QuitHelp() override {}
};

struct TPosition {
    int Kind, Start;
    std::vector<std::array<int, 3>> Moves; // piece, orientation, anchor
    double Ms = 0;
    std::int64_t Solutions = 0;
};

double Since(TClock::time_point t0) {
    return std::chrono::duration<double, std::milli>(TClock::now() - t0).count();
}

// Positions that have at least one completion: the X at a start and three
// pieces of one of its solutions, both chosen at random.
std::vector<TPosition> SamplePositions(std::mt19937& rng, int kind, int samples) {
    std::vector<TPosition> out;
    const int starts = static_cast<int>(RectangleBoard(kind)->Starts().size());
    for (int start = 1; start <= starts; ++start) {
        const TPuzzleState s = GameWithX(kind, start);
        std::vector<std::vector<std::array<int, 3>>> solutions;
        const TSolver solver(s);
        solver.SolveAll(s, [&](const TSolution& sol) {
            std::vector<std::array<int, 3>> moves;
            for (const TPlacement& p : sol.Placements())
                moves.push_back({p.Piece, p.Orient, p.Anchor});
            solutions.push_back(moves);
            return solutions.size() < 400;
        });
        for (int i = 0; i < samples / starts && !solutions.empty(); ++i) {
            auto moves = solutions[rng() % solutions.size()];
            std::shuffle(moves.begin(), moves.end(), rng);
            moves.resize(3);
            out.push_back({kind, start, moves});
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    SetupApplication(app);
    const int samples = argc > 1 ? std::atoi(argv[1]) : 2000;

    std::mt19937 rng(20261216);
    std::printf("%-6s %-6s %-18s %10s %10s %12s %10s\n", "rect", "start", "pieces", "solutions",
                "search ms", "window ms", "questions");
    for (int kind = 3; kind <= 6; ++kind) {
        std::vector<TPosition> positions = SamplePositions(rng, kind, samples);
        for (TPosition& pos : positions) {
            TPuzzleState s = GameWithX(kind, pos.Start);
            for (const auto& m : pos.Moves) {
                PlacePiece(s, m[0], m[1], m[2]);
            }
            const TSolver solver(s);
            const auto t0 = TClock::now();
            pos.Solutions = solver.SolveAll(s, [](const TSolution&) { return true; });
            pos.Ms = Since(t0);
        }
        std::sort(positions.begin(), positions.end(),
                  [](const TPosition& a, const TPosition& b) { return a.Ms > b.Ms; });
        positions.resize(std::min<std::size_t>(positions.size(), 3));
        for (const TPosition& pos : positions) {
            TGoOnServices services;
            TMainForm form(services);
            TPuzzleState position = GameOfRectangle(pos.Kind);
            ApplyXStart(position, pos.Start);
            char pieces[32] = "";
            for (const auto& m : pos.Moves) {
                PlacePiece(position, m[0], m[1], m[2]);
                std::snprintf(pieces + std::strlen(pieces), sizeof pieces - std::strlen(pieces),
                              "%c%d ", kPieceLetters[m[0]], m[1]);
            }
            form.LoadPosition(position);
            const auto t0 = TClock::now();
            form.Execute(TCommand::RunAnalysis);
            const double windowMs = Since(t0);
            std::printf("%-6d %-6d %-18s %10lld %10.2f %12.2f %10d\n", kind, pos.Start, pieces,
                        static_cast<long long>(pos.Solutions), pos.Ms, windowMs,
                        services.Questions);
        }
    }
    return 0;
}
