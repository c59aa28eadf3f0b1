// The drawing that must be quick: one mouse move of a dragged piece (erase,
// save, compose, show: six rectangle copies), the masks made at a drag's
// start, the pictures drawn at start-up, and the bitwise copy done with
// direct pixel loops against Qt's raster operations.
#include "core/xstart.h"
#include "draw/carried_piece.h"
#include "draw/drawing.h"
#include "draw/fonts.h"
#include "draw/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace zz;

TPuzzleState TenBySix() {
    TPuzzleState state = GameOfRectangle(6);
    return state;
}

// Piece and orientation as arguments: F 0 has the largest box (3x3 cells),
// I 0 the widest.
void BM_DragMove(benchmark::State& bench) {
    const TPuzzleState state = TenBySix();
    TScreenState screen;
    TCarriedPieceImage sprite;
    sprite.MakePieceImage(state, static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)),
                          screen);
    QImage main = Pictures().BoardPicture;
    sprite.DrawMovingPiece(main, screen, 100, 100);
    int x = 100;
    for (auto _ : bench) {
        sprite.EraseMovingPiece(main, screen);
        x = x == 400 ? 100 : x + 1;
        sprite.DrawMovingPiece(main, screen, x, 150);
        benchmark::DoNotOptimize(main.constBits());
    }
}
BENCHMARK(BM_DragMove)->Args({6, 0})->Args({10, 0})->Unit(benchmark::kMicrosecond);

void BM_MakePice(benchmark::State& bench) {
    const TPuzzleState state = TenBySix();
    TScreenState screen;
    TCarriedPieceImage sprite;
    for (auto _ : bench) sprite.MakePieceImage(state, 6, 0, screen);
}
BENCHMARK(BM_MakePice)->Unit(benchmark::kMicrosecond);

QImage Noise(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, 0xFF000000u | (std::rand() & 0xFFFFFFu));
    return image;
}

void BM_OrCopyLoop(benchmark::State& bench) {
    QImage target = Noise(125), source = Noise(125);
    const TRect all{0, 0, 125, 125};
    for (auto _ : bench) {
        OrCopy(target, all, source, all);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_OrCopyLoop)->Unit(benchmark::kMicrosecond);

void BM_OrCopyQPainter(benchmark::State& bench) {
    QImage target = Noise(125), source = Noise(125);
    for (auto _ : bench) {
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter.drawImage(0, 0, source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_OrCopyQPainter)->Unit(benchmark::kMicrosecond);

// The pictures as the game makes them, from the words carried in the program.
void BM_DrawPictures(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(DrawPictures(EmbeddedPictureWords(TLanguage::Japanese)));
}
BENCHMARK(BM_DrawPictures)->Unit(benchmark::kMillisecond);

// The words drawn with the fonts, as the generator does at build time (the
// fonts loaded once before).
void BM_DrawPictureWords(benchmark::State& bench) {
    DrawPictureWords(TLanguage::Japanese);
    for (auto _ : bench) benchmark::DoNotOptimize(DrawPictureWords(TLanguage::Japanese));
}
BENCHMARK(BM_DrawPictureWords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    RegisterFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
