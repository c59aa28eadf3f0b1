#include "core/history.h"

namespace zz {

TGamePosition GamePositionOf(const TPuzzleState& game) {
    TGamePosition p;
    p.Cells = game.Cells;
    p.PieceStatus = game.PieceStatus;
    p.PlaceOrder = game.PlaceOrder;
    p.PlacedCount = game.PlacedCount;
    p.SegmentCode = game.SegmentCode;
    p.SegmentFirst = game.SegmentFirst;
    p.SegmentLast = game.SegmentLast;
    p.SegmentCaption = game.SegmentCaption;
    p.ShapeFileName = game.ShapeFileName;
    p.XOnMiddleColumn = game.XOnMiddleColumn;
    p.XOnMiddleRow = game.XOnMiddleRow;
    return p;
}

void RestoreGamePosition(TPuzzleState& game, const TGamePosition& p) {
    game.Cells = p.Cells;
    game.PieceStatus = p.PieceStatus;
    game.PlaceOrder = p.PlaceOrder;
    game.PlacedCount = p.PlacedCount;
    game.SegmentCode = p.SegmentCode;
    game.SegmentFirst = p.SegmentFirst;
    game.SegmentLast = p.SegmentLast;
    game.SegmentCaption = p.SegmentCaption;
    game.ShapeFileName = p.ShapeFileName;
    game.XOnMiddleColumn = p.XOnMiddleColumn;
    game.XOnMiddleRow = p.XOnMiddleRow;
}

void THistory::Record(const TGamePosition& before, const TGamePosition& after) {
    // What was undone cannot be redone any more.
    if (!Positions.empty()) Positions.resize(Current + 1);
    if (Positions.empty() || !(Positions.back() == before)) Positions.push_back(before);
    Positions.push_back(after);
    if (Positions.size() > kLimit) Positions.erase(Positions.begin());
    Current = Positions.size() - 1;
}

const TGamePosition* THistory::Undo() {
    if (!CanUndo()) return nullptr;
    return &Positions[--Current];
}

const TGamePosition* THistory::Redo() {
    if (!CanRedo()) return nullptr;
    return &Positions[++Current];
}

void THistory::Clear() {
    Positions.clear();
    Current = 0;
}

} // namespace zz
