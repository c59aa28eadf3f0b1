// How long the search takes from the X alone at every start of the four
// rectangles (the work behind the answer files), by the engine and by the
// plain byte search, how long the count of completions takes from the same
// positions, how long building and writing the four files takes, and how
// long the completed-shape viewer takes to read and check a shape file.
//   zz_solve_bench [--benchmark_filter=...]
#include "core/xstart.h"
#include "solve/answer_file.h"
#include "solve/answer_generator.h"
#include "solve/answer_match.h"
#include "solve/search_steps.h"
#include "solve/solver.h"
#include "store/shape_file.h"
#include "store/shape_pages.h"
#include "tests/support/reference_search.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

using namespace zz;

std::vector<TPuzzleState> AllStarts() {
    std::vector<TPuzzleState> out;
    for (int kind = 3; kind <= 6; ++kind) {
        for (int k = 1; k <= static_cast<int>(RectangleBoard(kind)->Starts().size()); ++k)
            out.push_back(GameWithX(kind, k));
    }
    return out;
}

// The engine, one search after another on one core.
void EngineEveryStart(benchmark::State& state) {
    const std::vector<TPuzzleState> starts = AllStarts();
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const TPuzzleState& s : starts)
            found += TSolver(s).SolveAll(s, [](const TSolution&) { return true; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(EngineEveryStart)->Unit(benchmark::kMillisecond);

// The search watched a step at a time (TSearchStepper) against the engine's
// own recursion, from the X alone on the 10x6's first start: what one step
// costs, and so how many a slice of 8 ms runs (items per second = steps).
void StepperWholeSearch(benchmark::State& state) {
    const TPuzzleState s = GameWithX(6, 1);
    const TSolver solver(s);
    std::int64_t steps = 0, found = 0;
    for (auto _ : state) {
        TSearchStepper stepper(solver, s);
        while (stepper.Step().Event != TSearchEvent::Ended) {
        }
        steps = stepper.Steps();
        found = stepper.Completions();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(steps * static_cast<std::int64_t>(state.iterations()));
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(StepperWholeSearch)->Unit(benchmark::kMillisecond);

void EngineWholeSearch(benchmark::State& state) {
    const TPuzzleState s = GameWithX(6, 1);
    const TSolver solver(s);
    std::int64_t found = 0;
    for (auto _ : state) {
        found = solver.SolveAll(s, [](const TSolution&) { return true; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(EngineWholeSearch)->Unit(benchmark::kMillisecond);

// The count of completions from the X alone at every start, one after another
// on one core: the worst positions the status line counts. The figure to
// read is the median of the repetitions.
void CountEveryStart(benchmark::State& state) {
    const std::vector<TPuzzleState> starts = AllStarts();
    std::vector<TSolver> solvers;
    for (const TPuzzleState& s : starts) solvers.emplace_back(s);
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (std::size_t i = 0; i < starts.size(); ++i)
            found += solvers[i].Count(starts[i].Cells, starts[i].PieceStatus);
        benchmark::DoNotOptimize(found);
    }
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(CountEveryStart)->Unit(benchmark::kMillisecond)->Repetitions(9);

// The same positions enumerated by the engine (every completion reported),
// with the solvers built beforehand as for the count.
void EnumerateEveryStart(benchmark::State& state) {
    const std::vector<TPuzzleState> starts = AllStarts();
    std::vector<TSolver> solvers;
    for (const TPuzzleState& s : starts) solvers.emplace_back(s);
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (std::size_t i = 0; i < starts.size(); ++i)
            found += solvers[i].SolveAll(starts[i], [](const TSolution&) { return true; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(EnumerateEveryStart)->Unit(benchmark::kMillisecond)->Repetitions(9);

// One start at a time (its index in rectangle and start order), count and
// enumeration side by side, to find the slowest start.
void CountOneStart(benchmark::State& state) {
    const TPuzzleState s = AllStarts()[static_cast<std::size_t>(state.range(0))];
    const TSolver solver(s);
    std::int64_t found = 0;
    for (auto _ : state) benchmark::DoNotOptimize(found = solver.Count(s.Cells, s.PieceStatus));
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(CountOneStart)->DenseRange(0, 29)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void EnumerateOneStart(benchmark::State& state) {
    const TPuzzleState s = AllStarts()[static_cast<std::size_t>(state.range(0))];
    const TSolver solver(s);
    std::int64_t found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = solver.SolveAll(s, [](const TSolution&) { return true; }));
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(EnumerateOneStart)->DenseRange(0, 29)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The plain first-empty-cell search over the byte grid, without tables or
// pruning, on the same positions.
void PlainSearchEveryStart(benchmark::State& state) {
    const std::vector<TPuzzleState> starts = AllStarts();
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const TPuzzleState& s : starts)
            test::ReferenceSolve(s, [&](const test::TGrid&) { return ++found > 0; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["solutions"] = static_cast<double>(found);
}
BENCHMARK(PlainSearchEveryStart)->Unit(benchmark::kMillisecond)->Iterations(2);

// The all-answers viewer's two passes over the largest file (10x6, 2,339
// records): the records agreeing with a board of X and three pieces of one
// solution, and the found marks against a file of 50 saved shapes.
struct TLargestFile {
    TPuzzleState Board;
    std::vector<TAnswerRecord> Records;
    std::vector<TShapeRecord> Saved;
    std::string Error;
};
const TLargestFile& LargestFile() {
    static const TLargestFile file = [] {
        TLargestFile f;
        std::string bytes;
        if (!BuildAnswerFile(RectangleBoard(6), 0, bytes, f.Error)) return f;
        std::string dir = (std::filesystem::temp_directory_path() / "zz-bench-XXXXXX").string();
        if (!::mkdtemp(dir.data()) || !WriteFileReplacing(dir, "BQUIN610.DAT", bytes, f.Error))
            return f;
        f.Records = ReadAnswerRecords(dir + "/BQUIN610.DAT", *RectangleBoard(6), 0, 2338);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        f.Board = GameWithX(6, 1);
        const TAnswerRecord& target = f.Records.at(200);
        for (const char letter : {'N', 'U', 'P'})
            for (int i = 0; i < 70; ++i)
                if (target.Grid[i] == static_cast<std::uint8_t>(letter))
                    f.Board.Cells[i] = target.Grid[i];
        for (int i = 0; i < 50; ++i) {
            TPuzzleState s = f.Board;
            std::copy(f.Records[i * 7].Grid.begin(), f.Records[i * 7].Grid.end(), s.Cells.begin());
            f.Saved.push_back(MakeShapeRecord(s, TUserName{}, TLocalTime{}));
        }
        return f;
    }();
    return file;
}

void AgreeingAnswersLargestFile(benchmark::State& state) {
    const TLargestFile& f = LargestFile();
    if (f.Records.size() != 2339) return state.SkipWithError(f.Error.c_str());
    std::size_t agreeing = 0;
    for (auto _ : state) {
        agreeing = AgreeingAnswers(f.Board, f.Records).size();
        benchmark::DoNotOptimize(agreeing);
    }
    state.counters["agreeing"] = static_cast<double>(agreeing);
}
BENCHMARK(AgreeingAnswersLargestFile)->Unit(benchmark::kMillisecond)->Repetitions(9);

void FoundMarksLargestFile(benchmark::State& state) {
    const TLargestFile& f = LargestFile();
    if (f.Records.size() != 2339) return state.SkipWithError(f.Error.c_str());
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<bool> marks = FoundMarks(f.Board, f.Records, f.Saved);
        found = static_cast<std::size_t>(std::count(marks.begin(), marks.end(), true));
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(FoundMarksLargestFile)->Unit(benchmark::kMillisecond)->Repetitions(9);

// The check of every record of the largest file, as each opening of the
// all-answers viewer runs it: read from the disk and checked.
void CheckLargestFile(benchmark::State& state) {
    std::string bytes, error;
    std::string dir = (std::filesystem::temp_directory_path() / "zz-bench-XXXXXX").string();
    if (!BuildAnswerFile(RectangleBoard(6), 0, bytes, error) || !::mkdtemp(dir.data()) ||
        !WriteFileReplacing(dir, "BQUIN610.DAT", bytes, error))
        return state.SkipWithError(error.c_str());
    std::int64_t damaged = -1;
    for (auto _ : state) {
        damaged = CheckAnswerFile(dir + "/BQUIN610.DAT", *RectangleBoard(6)).Damaged;
        benchmark::DoNotOptimize(damaged);
    }
    state.counters["damaged"] = static_cast<double>(damaged);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(CheckLargestFile)->Unit(benchmark::kMillisecond)->Repetitions(9);

// The completed-shape viewer's reading of a shape file, every record checked
// (what it does on opening and whenever another copy changed the file): the
// 10x6 solutions saved by a player with a Japanese name, repeated to the
// given number of records.
void ReadShapeFilePages(benchmark::State& state) {
    const std::int64_t wanted = state.range(0);
    std::string answers, error;
    std::string dir = (std::filesystem::temp_directory_path() / "zz-bench-XXXXXX").string();
    if (!BuildAnswerFile(RectangleBoard(6), 0, answers, error) || !::mkdtemp(dir.data()))
        return state.SkipWithError(error.c_str());
    const TUserName player = FitUserName("\x90\xC2\x93\xBA\x82\xCC\x8B\x54"); // 青銅の亀
    std::string shapes;
    for (std::int64_t n = 0; n < wanted; ++n) {
        const std::size_t at = static_cast<std::size_t>(n) % (answers.size() / 72) * 72;
        TPuzzleState s = GameWithX(6, 1);
        std::copy_n(answers.begin() + static_cast<std::ptrdiff_t>(at) + 3,
                    s.Board->AnswerRecordSize() - 3, s.Cells.begin());
        const TShapeRecord r = MakeShapeRecord(s, player, {2001, 2, 3, 9, 5});
        shapes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    const std::string path = dir + "/QUINW6_1.ANS";
    if (!WriteFileReplacing(dir, "QUINW6_1.ANS", shapes, error))
        return state.SkipWithError(error.c_str());
    TShapePages pages;
    for (auto _ : state) {
        if (!ReadShapePages(path, *RectangleBoard(6), pages)) state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(pages.Whole.data());
    }
    state.counters["whole"] = static_cast<double>(pages.Whole.size());
    state.counters["damaged"] = static_cast<double>(pages.Damaged);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(ReadShapeFilePages)->Arg(100)->Arg(30000)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The four files' bytes, with the given number of searches at once.
void BuildFourFiles(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::size_t total = 0;
        for (int kind = 3; kind <= 6; ++kind) {
            std::string bytes, error;
            if (!BuildAnswerFile(RectangleBoard(kind), threads, bytes, error))
                state.SkipWithError(error.c_str());
            total += bytes.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BuildFourFiles)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// What zozid32-answers does: build and write the four files into a folder.
void WriteFourFiles(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "zz-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        for (int kind = 3; kind <= 6; ++kind) {
            std::string bytes, error;
            if (!BuildAnswerFile(RectangleBoard(kind), 0, bytes, error) ||
                !WriteFileReplacing(dir, RectangleBoard(kind)->AnswerFile(), bytes, error))
                state.SkipWithError(error.c_str());
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(WriteFourFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
