#include "draw/board_drawing.h"

#include "draw/drawing.h"
#include "draw/pictures.h"

namespace zz {

TRect PaintCells(QImage& image, const TPuzzleState& state, std::span<const std::uint8_t> grid,
                 int left, int top) {
    for (int y = 0; y < state.LineLength; ++y)
        for (int x = 0; x < state.LineCount; ++x) {
            const std::size_t at = static_cast<std::size_t>(state.CellIndex(x, y));
            const int p = at < grid.size() ? PieceIndexOfLetter(grid[at]) : -1;
            const QRgb colour = p < 0 ? vga::Black : ToRgb32(state.PieceColours[p]);
            FillRect(image, geo::CellInterior(x, y, left, top), colour);
        }
    if (state.LineCount <= 0 || state.LineLength <= 0) return {};
    const TRect last = geo::CellInterior(state.LineCount - 1, state.LineLength - 1, left, top);
    return {left, top, last.Right, last.Bottom};
}

TRect DrawBoard(QImage& mainImg, const TPuzzleState& state) {
    return PaintCells(mainImg, state, state.Cells, geo::kBoardLeft + 1, geo::kBoardTop + 1);
}

TRect PaintViewerBoardArea(QImage& image, const TPuzzleState& state) {
    const TRect area = geo::BoardRectAt(0, 0, state.LineCount, state.LineLength);
    FillRect(image, area, vga::Silver);
    return area;
}

TRect BoardSourceRect(int rectKind) {
    if (rectKind < 3 || rectKind > 6) return {};
    const int k = rectKind - 3;
    return geo::BoardRectAt(0, layout::kBoardTops[k], layout::kBoardColumns[k], rectKind);
}

TRect DrawBoardWithStartMarks(QImage& mainImg, const TPuzzleState& state) {
    const TRect panel = ClearOrientPanel(mainImg);
    const TRect source = BoardSourceRect(state.RectKind);
    if (source.Width() <= 0) return panel;
    const TRect board{geo::kBoardLeft, geo::kBoardTop, geo::kBoardLeft + source.Width(),
                      geo::kBoardTop + source.Height()};
    CopyRect(mainImg, board, Pictures().ImgClrBmp, source);
    return Union(panel, board);
}

TRect ClearOrientPanel(QImage& mainImg) {
    CopyRect(mainImg, geo::kPanelOnMain, Pictures().ImgVect, layout::kPanelSource);
    return geo::kPanelOnMain;
}

TRect VectPice(QImage& mainImg, const TPuzzleState& state, int p, TScreenState& screen) {
    if (p < 0 || p >= kPaletteCount) return {};
    screen.OrientPanelRect = state.TilesArea(p);
    CopyRect(mainImg, screen.OrientPanelRect, Pictures().PenVect, state.PieceRegion[p]);
    return screen.OrientPanelRect;
}

TRect InvertTileMark(QImage& mainImg, int e, TScreenState& screen) {
    if (e < 0 || e >= geo::kTileCount) return {};
    screen.OrientMarkRect = geo::TileMark(e);
    InvertRect(mainImg, screen.OrientMarkRect);
    return screen.OrientMarkRect;
}

TRect ResetPalette(QImage& imgPice, TPuzzleState& state) {
    state.PieceStatus.fill(kFree);
    CopyRect(imgPice, geo::kPaletteColumn, Pictures().ImgPIcon, geo::kPaletteColumn);
    return geo::kPaletteColumn;
}

TRect ShowIcon(QImage& imgPice, int k, int column, TScreenState& screen) {
    if (k < 0 || k >= kPaletteCount || column < 0 || column > 2) return {};
    screen.IconUpRect = geo::IconRect(k, 0);
    TRect source = screen.IconUpRect;
    if (column == 1) source = screen.IconDownRect = geo::IconRect(k, 1);
    if (column == 2) source = screen.IconUsedRect = geo::IconRect(k, 2);
    CopyRect(imgPice, screen.IconUpRect, Pictures().ImgPIcon, source);
    return screen.IconUpRect;
}

TRect WipeBoardArea(QImage& mainImg) {
    FillRect(mainImg, geo::kAllBoardsArea, vga::White);
    return geo::kAllBoardsArea;
}

} // namespace zz
