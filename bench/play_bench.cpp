// One move of a carried piece on the real main window, by the mouse and by a
// key, side by side. The mouse: a move event sent to the board picture; the
// key: an arrow key delivered to the window as the platform delivers it (the
// shortcut map finds the window's key, the rules move the cursor and the
// piece with it). Either goes through the rules of play and the carrying
// out of their effects (erase, save, compose, show: six rectangle copies) and
// the widget update; with the repaint, the two sprite rectangles are painted
// on Qt's offscreen platform as well. Counters: the pixels repainted per
// move, which are those of the rectangle the image left and the one it went
// to.
#include "tests/support/scripted_services.h"
#include "ui/app_setup.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace zz;

// Counts the pixels of every paint event of a widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    double Pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                Pixels += static_cast<double>(r.width()) * r.height();
        return false;
    }
};

// A window with the X on start 1 and the piece picked up from its slot.
struct TDragging {
    TScriptedServices Services;
    TMainForm Form{Services};
    // The two pictures, by their object names.
    TImageView* BoardPicture = Form.findChild<TImageView*>(QStringLiteral("MainImg"));
    TImageView* PiecePicture = Form.findChild<TImageView*>(QStringLiteral("ImgPice"));
    bool Ready = false;

    TDragging(int piece, int orient) {
        Form.show();
        Ready = QTest::qWaitForWindowExposed(&Form);
        QTest::mouseClick(BoardPicture, Qt::LeftButton, {}, QPoint(67, 92)); // start 1
        QTest::mouseClick(PiecePicture, Qt::LeftButton, {}, QPoint(15, 30 * piece + 15));
        const QPoint slot(420 + 40 * (orient % 4), 240 + 40 * (orient / 4));
        QTest::mouseClick(BoardPicture, Qt::LeftButton, {}, slot);
        QTest::mouseClick(BoardPicture, Qt::LeftButton, {}, slot);
        QApplication::processEvents();
        Ready = Ready && Form.PlayState().PlayMode == TPlayMode::Dragging;
    }

    // The window active, so that its keys reach it.
    bool Activate() {
        Form.activateWindow();
        return QTest::qWaitForWindowActive(&Form);
    }
    void Key(Qt::Key key) { QTest::keyClick(Form.windowHandle(), key); }
    // A key press and its release sent to the window, as the mouse move is
    // sent to the board picture (no focus widget: the window gets its keys).
    void RawKey(Qt::Key key, bool withRelease = true) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&Form, &press);
        if (!withRelease) return;
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&Form, &release);
    }

    void Move(int x, int y) {
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, BoardPicture->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(BoardPicture, &move);
    }
};

// The pointer goes over the board and back to its left, `step` pixels a move.
int NextX(int x, int step = 1) {
    return x + step > 400 ? 100 : x + step;
}

void BM_DragMoveHandler(benchmark::State& bench) {
    TDragging drag(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
    if (!drag.Ready) bench.SkipWithError("no drag");
    int x = 100;
    for (auto _ : bench) {
        x = NextX(x);
        drag.Move(x, 150);
    }
    QApplication::processEvents();
}
BENCHMARK(BM_DragMoveHandler)->Args({6, 0})->Args({10, 0})->Unit(benchmark::kMicrosecond);

void BM_DragMoveAndRepaint(benchmark::State& bench) {
    TDragging drag(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
    if (!drag.Ready) bench.SkipWithError("no drag");
    TPaintCounter counter(drag.BoardPicture);
    const int step = static_cast<int>(bench.range(2));
    int x = 100;
    for (auto _ : bench) {
        x = NextX(x, step);
        drag.Move(x, 150);
        QApplication::processEvents();
    }
    bench.counters["px_painted"] =
        benchmark::Counter(counter.Pixels, benchmark::Counter::kAvgIterations);
    const TRect& r = drag.Form.ScreenLayout().SpriteRect;
    bench.counters["px_sprite"] = static_cast<double>(r.Width()) * r.Height();
}
// Third argument: the pixels a move goes; 25 is a key's step, one cell.
BENCHMARK(BM_DragMoveAndRepaint)
    ->Args({6, 0, 1})
    ->Args({10, 0, 1})
    ->Args({6, 0, 25})
    ->Args({10, 0, 25})
    ->Unit(benchmark::kMicrosecond);

// The cursor goes back and forth along row 3 of the board, a cell a key.
struct TKeyWalk {
    int Column = 0;
    int Step = 1;
    Qt::Key Next() {
        if (Column + Step < 0 || Column + Step > 9) Step = -Step;
        Column += Step;
        return Step > 0 ? Qt::Key_Right : Qt::Key_Left;
    }
};

TDragging* KeyReady(TDragging& drag, TKeyWalk& walk, benchmark::State& bench) {
    if (!drag.Ready || !drag.Activate()) {
        bench.SkipWithError("no drag");
        return nullptr;
    }
    drag.Key(Qt::Key_Home);
    for (int i = 0; i < 3; ++i) drag.Key(Qt::Key_Down);
    walk = {};
    return &drag;
}

void BM_KeyMoveHandler(benchmark::State& bench) {
    TDragging drag(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
    TKeyWalk walk;
    if (!KeyReady(drag, walk, bench)) return;
    // Third argument 0: the press alone (the move), 1: with its release.
    const bool withRelease = bench.range(2) != 0;
    for (auto _ : bench) drag.RawKey(walk.Next(), withRelease);
    QApplication::processEvents();
}
BENCHMARK(BM_KeyMoveHandler)
    ->Args({6, 0, 0})
    ->Args({10, 0, 0})
    ->Args({6, 0, 1})
    ->Args({10, 0, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_KeyMoveAndRepaint(benchmark::State& bench) {
    TDragging drag(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)));
    TKeyWalk walk;
    if (!KeyReady(drag, walk, bench)) return;
    QApplication::processEvents();
    TPaintCounter counter(drag.BoardPicture);
    for (auto _ : bench) {
        drag.RawKey(walk.Next());
        QApplication::processEvents();
    }
    bench.counters["px_painted"] =
        benchmark::Counter(counter.Pixels, benchmark::Counter::kAvgIterations);
    const TRect& r = drag.Form.ScreenLayout().SpriteRect;
    bench.counters["px_sprite"] = static_cast<double>(r.Width()) * r.Height();
}
BENCHMARK(BM_KeyMoveAndRepaint)->Args({6, 0})->Args({10, 0})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The window reads its settings from the current folder: give it an empty one.
    std::string dir = (std::filesystem::temp_directory_path() / "zz-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data()) || ::chdir(dir.c_str()) != 0) return 1;
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    {
        QApplication app(argc, argv);
        SetupApplication(app);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return 0;
}
