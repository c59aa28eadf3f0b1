// The collection's counting beside the all-answers viewer's opening, on a
// folder where every solution of 10x6 is saved (2,339 records, each in its
// start's file, made from the answer file): the counting of every board
// (solve/collection.h, as the window's worker runs it), of 10x6 alone, a
// naive match of every saved grid against every answer for comparison, and
// through the real windows (offscreen) the collection opened until its
// first counts are shown, and the all-answers viewer opened, each then
// closed. A frame is 16.7 ms.
//   zz_collection_bench [--benchmark_filter=...]
#include "core/xstart.h"
#include "platform/file_replace.h"
#include "solve/answer_generator.h"
#include "solve/answer_match.h"
#include "solve/collection.h"
#include "store/shape_file.h"
#include "tests/support/scripted_services.h"
#include "ui/app_setup.h"
#include "ui/collection_view.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using namespace zz;

// The answer file of 10x6 and every one of its solutions saved.
bool MakeFiles(std::string& error) {
    const TBoardRef board = RectangleBoard(6);
    std::string answers;
    if (!BuildAnswerFile(board, 0, answers, error)) return false;
    TFileError why;
    if (!ReplaceFile(board->AnswerFile(), answers, 0644, why)) {
        error = why.Text;
        return false;
    }
    const std::vector<TAnswerRecord> all =
        ReadAnswerRecords(board->AnswerFile(), *board, 0, board->AnswerRecords() - 1);
    std::map<std::string, std::string> files;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int k = board->StartOfRecord(static_cast<std::int64_t>(i));
        TPuzzleState s = GameWithX(board, k);
        for (int c = 0; c < s.LineCount(); ++c)
            for (int r = 0; r < s.LineLength(); ++r)
                s.Cells[s.CellIndex(c, r)] = all[i].Grid[s.CellIndex(c, r)];
        const TShapeRecord record = MakeShapeRecord(s, FitUserName("bench"), {2001, 2, 3, 9, 5});
        files[ShapeFileOf(s)].append(reinterpret_cast<const char*>(&record), kShapeRecordSize);
    }
    for (const auto& [name, bytes] : files)
        if (!ReplaceFile(name, bytes, 0644, why)) {
            error = why.Text;
            return false;
        }
    return all.size() == 2339;
}

void BM_CollectionEveryBoard(benchmark::State& state) {
    const std::vector<TBoardRef> boards = BuiltInBoards();
    std::int64_t found = 0;
    for (auto _ : state) found = TallyCollection(boards, {".", "", 0}).Found();
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_CollectionEveryBoard)->Unit(benchmark::kMillisecond);

void BM_CollectionTenBySix(benchmark::State& state) {
    std::int64_t found = 0;
    for (auto _ : state) found = TallyBoard(RectangleBoard(6), {".", "", 0}).Found();
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_CollectionTenBySix)->Unit(benchmark::kMillisecond);

// What hashing spares: each saved grid compared with every answer of its
// start's block, byte by byte over the board's cells.
void BM_NaiveMatchTenBySix(benchmark::State& state) {
    const TBoardRef board = RectangleBoard(6);
    const std::vector<TAnswerRecord> all =
        ReadAnswerRecords(board->AnswerFile(), *board, 0, board->AnswerRecords() - 1);
    std::vector<TShapeRecord> saved;
    for (const TStart& start : board->Starts()) {
        const std::vector<TShapeRecord> file = ReadShapeRecords(start.ShapeFile);
        saved.insert(saved.end(), file.begin(), file.end());
    }
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const TAnswerRecord& answer : all)
            for (const TShapeRecord& record : saved)
                if (std::memcmp(answer.Grid.data(), record.Grid.data(), 69) == 0) {
                    ++found;
                    break;
                }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.counters["compares"] = static_cast<double>(all.size() * saved.size());
}
BENCHMARK(BM_NaiveMatchTenBySix)->Unit(benchmark::kMillisecond);

struct TWindow {
    TScriptedServices Services;
    TMainForm Form{Services};
    TWindow() {
        Form.show();
        (void)QTest::qWaitForWindowExposed(&Form);
        Form.LoadPosition(GameWithX(RectangleBoard(6), 1));
        QApplication::processEvents();
    }
};

// Opened until its first counts are shown, then closed.
void BM_CollectionWindowOpen(benchmark::State& state) {
    TWindow w;
    for (auto _ : state) {
        w.Form.Execute(TCommand::ToggleCollection);
        TCollectionView* view = w.Form.CollectionView();
        while (view && !view->HasCounts())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        w.Form.Execute(TCommand::ToggleCollection);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CollectionWindowOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The viewer of start 1 (442 solutions, all saved) opened, then closed.
void BM_AnswerViewerOpen(benchmark::State& state) {
    TWindow w;
    for (auto _ : state) {
        w.Form.Execute(TCommand::ToggleAnswerViewer);
        QApplication::processEvents();
        w.Form.Execute(TCommand::ToggleAnswerViewer);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AnswerViewerOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string dir = (std::filesystem::temp_directory_path() / "zz-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) return 1;
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    int status = 0;
    {
        std::string error;
        if (!MakeFiles(error)) {
            std::fprintf(stderr, "cannot make the files: %s\n", error.c_str());
            status = 1;
        } else {
            QApplication app(argc, argv);
            SetupApplication(app);
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return status;
}
