#pragma once
// The X start positions of each rectangle (the red marks on the empty board)
// and the block of solutions, code and shape file that come with each.
#include "core/puzzle_state.h"

#include <span>

namespace zz {

struct TXStart {
    int Column, Row;       // the X's centre cell
    const char* Code;      // four digits, e.g. "0401"
    int First, Last;       // zero-based records in the rectangle's answer file
    const char* Caption;   // e.g. "(146-163)", or nullptr: the caption is left as it was
    const char* ShapeFile; // or nullptr: the file name is left as it was (20x3)
    bool MiddleColumn;     // on the board's vertical mirror axis
    bool MiddleRow;        // on the board's horizontal mirror axis
};

// The starts of a rectangle kind (3..6), numbered from 1 in this order.
std::span<const TXStart> XStartsOf(int rectKind);

// The start number (1-based) whose centre is (column, row) on rectKind, or 0.
int XStartAt(int rectKind, int column, int row);

// If (column, row) is the centre of a start of the current rectangle, applies
// it and returns true; otherwise changes nothing and returns false. The
// caller raises the play mode to 1 and repaints the board.
bool SelectXStart(TPuzzleState& state, int column, int row);

// Applies start k (1-based) of the current rectangle: mirror flags, the five X
// cells, the segment fields, the X piece marked used. Does not
// draw; PlaceOrder and PlacedCount stay as they are.
void ApplyXStart(TPuzzleState& state, int k);

// A game of rectangle rectKind (3..6) with its tables set and the X on start
// k, in one step: the position a player has after the first click.
TPuzzleState GameWithX(int rectKind, int k);

} // namespace zz
