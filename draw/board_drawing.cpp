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
            FillRect(image, {left + 25 * x, top + 25 * y, left + 23 + 25 * x, top + 23 + 25 * y},
                     colour);
        }
    if (state.LineCount <= 0 || state.LineLength <= 0) return {};
    return {left, top, left + 23 + 25 * (state.LineCount - 1),
            top + 23 + 25 * (state.LineLength - 1)};
}

TRect DrawBoard(QImage& mainImg, const TPuzzleState& state) {
    return PaintCells(mainImg, state, state.Cells, 31, 31);
}

TRect PaintViewerBoardArea(QImage& image, const TPuzzleState& state) {
    const TRect area{0, 0, 25 * state.LineCount - 1, 25 * state.LineLength - 1};
    FillRect(image, area, vga::Silver);
    return area;
}

TRect BoardSourceRect(int rectKind) {
    switch (rectKind) {
    case 3:
        return {0, 0, 499, 74};
    case 4:
        return {0, 75, 374, 174};
    case 5:
        return {0, 175, 299, 299};
    case 6:
        return {0, 300, 249, 449};
    default:
        return {};
    }
}

TRect IntVect(QImage& mainImg, const TPuzzleState& state) {
    const TRect panel = ClearOrientPanel(mainImg);
    const TRect source = BoardSourceRect(state.RectKind);
    if (source.Width() <= 0) return panel;
    const TRect board{30, 30, 30 + source.Width(), 30 + source.Height()};
    CopyRect(mainImg, board, Pictures().ImgClrBmp, source);
    return Union(panel, board);
}

TRect ClearOrientPanel(QImage& mainImg) {
    CopyRect(mainImg, layout::kPanelOnMain, Pictures().ImgVect, layout::kPanelSource);
    return layout::kPanelOnMain;
}

TRect VectPice(QImage& mainImg, TPuzzleState& state) {
    const int p = state.SelectedPiece;
    if (p >= kPaletteCount) return {};
    const TRect source = state.PieceRegion[p];
    TRect& panel = state.OrientPanelRect;
    panel = {400, 220, 559, 260};
    if (p == 10)
        panel.Right = 400 + state.IStripWidth;
    else if (state.PanelRows(p) == 2)
        panel = {400, 220, 559, 300};
    CopyRect(mainImg, panel, Pictures().PenVect, source);
    state.ShownPiece = state.SelectedPiece;
    return panel;
}

TRect ResetPalette(QImage& imgPice, TPuzzleState& state) {
    state.PieceStatus.fill(kFree);
    state.ShownPiece = kNone;
    state.SelectedPiece = kNone;
    const TRect column{0, 0, 29, 329};
    CopyRect(imgPice, column, Pictures().ImgPIcon, column);
    return column;
}

TRect RestorePaletteIcon(QImage& imgPice, TPuzzleState& state) {
    const int k = state.SelectedPiece;
    if (k >= kPaletteCount) return {};
    state.IconUpRect = {0, 30 * k, 29, 30 * k + 29};
    CopyRect(imgPice, state.IconUpRect, Pictures().ImgPIcon, state.IconUpRect);
    state.PieceStatus[k] = kFree;
    return state.IconUpRect;
}

TRect WipeBoardArea(QImage& mainImg) {
    const TRect area{30, 30, 529, 180};
    FillRect(mainImg, area, vga::White);
    return area;
}

} // namespace zz
