#include "core/puzzle_state.h"

#include "platform/sjis.h"

#include <algorithm>
#include <cstring>

namespace zz {

const std::array<TColour, kPieceCount> kDefaultPieceColours = {
    Rgb(0, 0, 128),   Rgb(0, 128, 128), Rgb(192, 0, 192),   Rgb(0, 0, 255),
    Rgb(255, 128, 0), Rgb(0, 255, 0),   Rgb(192, 0, 0),     Rgb(0, 255, 255),
    Rgb(0, 128, 0),   Rgb(255, 0, 255), Rgb(128, 128, 128), Rgb(255, 0, 0),
};

int PieceIndexOfLetter(std::uint8_t c) {
    if (c == 0) return -1;
    const char* p = std::strchr(kPieceLetters, static_cast<char>(c));
    return p ? static_cast<int>(p - kPieceLetters) : -1;
}

void ResetPieces(TPuzzleState& state) {
    state.PieceStatus.fill(kFree);
    state.PlaceOrder.fill(kNone);
    state.PlacedCount = 0;
    state.SavingSolverSolution = 0;
    state.SolverStop = 0;
}

TUserName FitUserName(const std::string& sjisName) {
    TUserName name{};
    const std::string fitted = SjisFitField(sjisName, 20);
    std::copy_n(fitted.begin(), std::min<std::size_t>(fitted.size(), 20), name.begin());
    name[20] = '\0';
    return name;
}

} // namespace zz
