#include "draw/board_drawing.h"

#include <algorithm>

#include "draw/drawing.h"
#include "draw/pictures.h"

namespace zz {

TRect PaintCells(QImage& image, const TPuzzleState& state, std::span<const std::uint8_t> grid,
                 int left, int top) {
    for (int y = 0; y < state.LineLength(); ++y)
        for (int x = 0; x < state.LineCount(); ++x) {
            const std::size_t at = static_cast<std::size_t>(state.CellIndex(x, y));
            const int p = at < grid.size() ? PieceIndexOfLetter(grid[at]) : -1;
            if (!state.Board->Board().Has(x, y)) continue; // a hole keeps its picture
            const QRgb colour = p < 0 ? vga::Black : ToRgb32(kDefaultPieceColours[p]);
            FillRect(image, geo::CellInterior(x, y, left, top), colour);
        }
    if (state.LineCount() <= 0 || state.LineLength() <= 0) return {};
    const TRect last = geo::CellInterior(state.LineCount() - 1, state.LineLength() - 1, left, top);
    return {left, top, last.Right, last.Bottom};
}

TRect DrawBoard(QImage& mainImg, const TPuzzleState& state) {
    return PaintCells(mainImg, state, state.Cells, geo::kBoardLeft + 1, geo::kBoardTop + 1);
}

TRect PaintViewerBoardArea(QImage& image, const TPuzzleState& state) {
    const TRect area = geo::BoardRectAt(0, 0, state.LineCount(), state.LineLength());
    if (state.Board->Board().IsRectangle()) {
        FillRect(image, area, vga::Silver);
        return area;
    }
    // Silver under the board's cells only: a hole shows the picture's white.
    FillRect(image, area, vga::White);
    for (int c = 0; c < state.LineCount(); ++c)
        for (int r = 0; r < state.LineLength(); ++r)
            if (state.Board->Board().Has(c, r))
                FillRect(image,
                         {geo::kCellPitch * c, geo::kCellPitch * r, geo::kCellPitch * (c + 1),
                          geo::kCellPitch * (r + 1)},
                         vga::Silver);
    return area;
}

TRect BoardSourceRect(int rectKind) {
    if (rectKind < 3 || rectKind > 6) return {};
    const int k = rectKind - 3;
    return geo::BoardRectAt(0, layout::kBoardTops[k], layout::kBoardColumns[k], rectKind);
}

TRect DrawBoardWithStartMarks(QImage& mainImg, const TPuzzleState& state) {
    const TRect panel = ClearOrientPanel(mainImg);
    const TRect source = BoardSourceRect(state.RectKind());
    if (source.Width() <= 0) {
        // Any other board is drawn in place.
        DrawEmptyBoard(mainImg, geo::kBoardLeft, geo::kBoardTop, *state.Board);
        const TRect board = geo::BoardRectAt(geo::kBoardLeft, geo::kBoardTop, state.LineCount(),
                                             state.LineLength());
        return Union(panel, {board.Left, board.Top, board.Right + 1, board.Bottom + 1});
    }
    const TRect board{geo::kBoardLeft, geo::kBoardTop, geo::kBoardLeft + source.Width(),
                      geo::kBoardTop + source.Height()};
    CopyRect(mainImg, board, Pictures().EmptyBoards, source);
    return Union(panel, board);
}

TRect ClearOrientPanel(QImage& mainImg) {
    CopyRect(mainImg, geo::kPanelOnMain, Pictures().EmptyPanel, layout::kPanelSource);
    return geo::kPanelOnMain;
}

TRect DrawOrientations(QImage& mainImg, const TPuzzleState& state, int p) {
    if (p < 0 || p >= kPaletteCount) return {};
    const TRect tiles = state.TilesArea(p);
    // Piece p's block of tiles in the picture of every orientation: as many
    // rows of four as it has usable here (the I's strip as wide as its tiles).
    TRect region{layout::kBlockLeft[p], layout::kBlockTop[p],
                 layout::kBlockLeft[p] + 4 * geo::kTile - 1,
                 layout::kBlockTop[p] + geo::kTile * state.PanelRows(p)};
    if (p == kPieceI) region.Right = region.Left + geo::kTile * state.OrientCount(p);
    CopyRect(mainImg, tiles, Pictures().OrientationTiles, region);
    return tiles;
}

TRect InvertTileMark(QImage& mainImg, int e) {
    if (e < 0 || e >= geo::kTileCount) return {};
    const TRect mark = geo::TileMark(e);
    InvertRect(mainImg, mark);
    return mark;
}

TRect ShowIcon(QImage& imgPice, int k, int column) {
    if (k < 0 || k >= kPaletteCount || column < 0 || column > 2) return {};
    const TRect slot = geo::IconRect(k, 0);
    CopyRect(imgPice, slot, Pictures().PaletteIcons, geo::IconRect(k, column));
    return slot;
}

TRect WipeBoardArea(QImage& mainImg, int rows) {
    TRect area = geo::kAllBoardsArea;
    // A board taller than the rectangles: its rows too.
    area.Bottom = std::max(area.Bottom, geo::kBoardTop + geo::kCellPitch * rows);
    FillRect(mainImg, area, vga::White);
    return area;
}

} // namespace zz
