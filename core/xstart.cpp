#include "core/xstart.h"

#include "core/rect_config.h"

#include <algorithm>
#include <cstring>

namespace zz {
namespace {

const TXStart kStarts3[] = {
    {2, 1, "0301", 0, 1, "(1-2)", nullptr, false, true},
    {3, 1, "0302", 0, 0, nullptr, nullptr, false, true},
    {4, 1, "0303", 0, 0, nullptr, nullptr, false, true},
    {5, 1, "0304", 0, 0, nullptr, nullptr, false, true},
    {6, 1, "0305", 0, 0, nullptr, nullptr, false, true},
    {7, 1, "0306", 0, 0, nullptr, nullptr, false, true},
    {8, 1, "0307", 0, 0, nullptr, nullptr, false, true},
    {9, 1, "0308", 0, 0, nullptr, nullptr, false, true},
};
const TXStart kStarts4[] = {
    {2, 1, "0401", 0, 144, "(1-145)", "QUINW4_1.ANS", false, false},
    {3, 1, "0402", 145, 162, "(146-163)", "QUINW4_2.ANS", false, false},
    {4, 1, "0403", 163, 229, "(164-230)", "QUINW4_3.ANS", false, false},
    {5, 1, "0404", 230, 310, "(231-311)", "QUINW4_4.ANS", false, false},
    {6, 1, "0405", 311, 333, "(312-334)", "QUINW4_5.ANS", false, false},
    {7, 1, "0406", 334, 367, "(335-368)", "QUINW4_6.ANS", true, false},
};
const TXStart kStarts5[] = {
    {1, 2, "0501", 0, 81, "(1-82)", "QUINW5_1.ANS", false, true},
    {2, 1, "0502", 82, 241, "(83-242)", "QUINW5_2.ANS", false, false},
    {2, 2, "0503", 242, 298, "(243-299)", "QUINW5_3.ANS", false, true},
    {3, 1, "0504", 299, 477, "(300-478)", "QUINW5_4.ANS", false, false},
    {3, 2, "0505", 478, 550, "(479-551)", "QUINW5_5.ANS", false, true},
    {4, 1, "0506", 551, 685, "(552-686)", "QUINW5_6.ANS", false, false},
    {4, 2, "0507", 686, 746, "(687-747)", "QUINW5_7.ANS", false, true},
    {5, 1, "0508", 747, 984, "(748-985)", "QUINW5_8.ANS", false, false},
    {5, 2, "0509", 985, 1009, "(986-1010)", "QUINW5_9.ANS", false, true},
};
const TXStart kStarts6[] = {
    {1, 2, "0601", 0, 441, "(1-442)", "QUINW6_1.ANS", false, false},
    {2, 1, "0602", 442, 830, "(443-831)", "QUINW6_2.ANS", false, false},
    {2, 2, "0603", 831, 1092, "(832-1093)", "QUINW6_3.ANS", false, false},
    {3, 1, "0604", 1093, 1434, "(1094-1435)", "QUINW6_4.ANS", false, false},
    {3, 2, "0605", 1435, 1710, "(1436-1711)", "QUINW6_5.ANS", false, false},
    {4, 1, "0606", 1711, 2001, "(1712-2002)", "QUINW6_6.ANS", false, false},
    {4, 2, "0607", 2002, 2338, "(2003-2339)", "QUINW6_7.ANS", false, false},
};

} // namespace

std::span<const TXStart> XStartsOf(int rectKind) {
    switch (rectKind) {
    case 3:
        return kStarts3;
    case 4:
        return kStarts4;
    case 5:
        return kStarts5;
    case 6:
        return kStarts6;
    default:
        return {};
    }
}

int XStartAt(int rectKind, int column, int row) {
    const auto starts = XStartsOf(rectKind);
    for (std::size_t k = 0; k < starts.size(); ++k)
        if (starts[k].Column == column && starts[k].Row == row) return static_cast<int>(k) + 1;
    return 0;
}

bool SelectXStart(TPuzzleState& state, int column, int row) {
    const int k = XStartAt(state.RectKind, column, row);
    if (k == 0) return false;
    ApplyXStart(state, k);
    return true;
}

void ApplyXStart(TPuzzleState& state, int k) {
    const auto starts = XStartsOf(state.RectKind);
    if (k < 1 || k > static_cast<int>(starts.size())) return;
    const TXStart& s = starts[k - 1];

    state.XOnMiddleColumn = s.MiddleColumn ? 1 : 0;
    state.XOnMiddleRow = s.MiddleRow ? 1 : 0;

    const int centre = state.CellIndex(s.Column, s.Row);
    for (int a :
         {centre - state.LineStride, centre - 1, centre, centre + 1, centre + state.LineStride})
        state.Cells[a] = kPieceLetters[kPieceX];

    state.SegmentFirst = s.First;
    state.SegmentLast = s.Last;
    if (s.Caption) state.SegmentCaption = s.Caption;
    std::memcpy(state.SegmentCode.data(), s.Code, 4);
    state.SegmentCode[4] = '\0';
    if (s.ShapeFile) state.ShapeFileName = s.ShapeFile;

    state.PieceStatus[kPieceX] = kUsed;
}

TPuzzleState GameWithX(int rectKind, int k) {
    TPuzzleState state = GameOfRectangle(rectKind);
    ApplyXStart(state, k);
    return state;
}

} // namespace zz
