#pragma once
// Everything the puzzle knows, in one record owned by the main window: the
// board grid, the pieces on it and their order, the interaction mode, the
// tables of the chosen rectangle, the chosen X start, the data file names, the
// player name, the stored window positions and the piece colours.
#include <array>
#include <cstdint>
#include <string>

namespace zz {

// A pixel rectangle; Right and Bottom are exclusive, for hit tests as well as
// for fills and copies.
struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    bool operator==(const TRect&) const = default;
};

// A screen position of a window (its left and top edge).
struct TWindowPos {
    std::int32_t Left = 0, Top = 0;
    bool operator==(const TWindowPos&) const = default;
};

// 0x00BBGGRR: red in the low byte, then green, then blue.
using TColour = std::uint32_t;
constexpr TColour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColour>(r) | static_cast<TColour>(g) << 8 | static_cast<TColour>(b) << 16;
}

inline constexpr std::uint8_t kNone = 99;        // "none" in the selection fields and slots
inline constexpr std::uint8_t kEmptyCell = '\\'; // an empty board cell
inline constexpr std::uint8_t kBorderCell = 'B'; // outside the board
inline constexpr std::uint8_t kFree = 'F';
inline constexpr std::uint8_t kUsed = 'U';
inline constexpr int kGridSize = 175;
inline constexpr int kPieceCount = 12;   // the twelve pentominoes
inline constexpr int kPaletteCount = 11; // all but X, chosen in the palette
inline constexpr int kPieceX = 11;
inline constexpr char kPieceLetters[] = "NYVLUWFZTPIX";

// The piece whose letter is c, or -1 for any other byte.
int PieceIndexOfLetter(std::uint8_t c);

// The piece colours by piece index (N Y V L U W F Z T P I X).
extern const std::array<TColour, kPieceCount> kDefaultPieceColours;

// Play modes.
enum : std::uint8_t {
    ModeChooseX = 0,      // waiting for the X start
    ModeChoosePiece = 1,  // X placed, no piece chosen
    ModePieceChosen = 2,  // orientation panel shown
    ModeOrientChosen = 3, // orientation chosen, ready to drop
    ModeDragging = 4,     // the piece image follows the mouse
};

struct TPuzzleState {
    // Board geometry and grid. Cells holds lines of LineLength cells, one per
    // screen column, each followed by one border cell; after the last line
    // every byte is a border cell.
    std::int32_t RectKind = 6;
    std::int32_t LineCount = 0;
    std::int32_t LineLength = 0;
    std::int32_t LineStride = 0;
    std::array<std::uint8_t, kGridSize> Cells{};
    std::array<std::uint8_t, kGridSize> MirrorCells{};
    TRect BoardRect;

    // Pieces on the board.
    std::array<std::uint8_t, kPieceCount> PieceStatus{};
    std::array<std::uint8_t, kPieceCount> PlaceOrder{};
    std::uint8_t PlacedCount = 0;
    std::array<std::uint8_t, kPaletteCount> Candidates{};
    std::uint8_t CandidateLast = 0;

    // Interaction.
    std::uint8_t PlayMode = ModeChooseX;
    std::uint8_t SelectedPiece = kNone;
    std::uint8_t SelectedOrient = kNone;
    std::uint8_t ShownPiece = kNone;
    std::uint8_t Dragging = 0;
    std::int32_t DragX = 0, DragY = 0;
    TRect SpriteRect, SpriteSourceRect, SpriteClipRect;
    std::int32_t SpriteDX = 0, SpriteDY = 0, SpriteWidth = 0, SpriteHeight = 0;
    TRect OrientPanelRect, OrientMarkRect;
    TRect IconUpRect, IconDownRect, IconUsedRect;

    // Tables of the chosen rectangle. OrientTable: bytes 0..11 the usable
    // orientation count minus one per piece, 12..23 the panel rows per piece,
    // then per piece 8 orientations of 4 offsets at 24 + 32p + 4o + k.
    std::array<std::uint8_t, 408> OrientTable{};
    std::int32_t IStripWidth = 0;
    std::int32_t ViewerClientWidth = 0, ViewerClientHeight = 0, ViewerButtonTop = 0;
    std::string ShapeViewerTitle, AnswerViewerTitle; // Shift_JIS
    std::string AnswerFileName;
    // Where each palette piece's tiles lie in the orientation picture.
    std::array<TRect, kPaletteCount> PieceRegion{};

    // The chosen X start.
    std::array<char, 5> SegmentCode{}; // four digits and a zero byte
    std::string ShapeFileName;
    std::int32_t SegmentFirst = 0, SegmentLast = 0;
    std::string SegmentCaption;
    std::uint8_t XOnMiddleColumn = 0, XOnMiddleRow = 0;

    // Solver, saving, viewers.
    std::uint8_t SavingSolverSolution = 0;
    std::uint8_t SolverStop = 0;
    std::uint8_t SameShapeFound = 0;
    std::uint8_t ShapeViewerOpen = 0, AnswerViewerOpen = 0;

    // Settings and environment.
    std::string IniPath;             // full path of the settings file
    std::string CurrentDir;          // without a trailing separator
    std::array<char, 21> UserName{}; // 20 Shift_JIS bytes padded with spaces, then a zero
    TWindowPos RectDlgPos, AnswerViewerPos, ShapeViewerPos, UserDlgPos, AboutBoxPos;
    std::array<TColour, kPieceCount> PieceColours{};

    // Helpers over the fields.
    int CellIndex(int column, int row) const { return column * LineStride + row; }
    std::uint8_t Cell(int column, int row) const { return Cells[CellIndex(column, row)]; }
    int OrientCount(int piece) const { return OrientTable[piece] + 1; }
    int PanelRows(int piece) const { return OrientTable[12 + piece]; }
    std::uint8_t Offset(int piece, int orient, int k) const {
        return OrientTable[24 + 32 * piece + 4 * orient + k];
    }
    std::string UserNameText() const { return std::string(UserName.data(), 20); }
};

// All pieces free, no piece placed, the solver flags cleared; Cells untouched.
void ResetPieces(TPuzzleState& state);

// Stores a name (Shift_JIS) as UserName: cut to 20 bytes at a whole
// character, padded with ASCII spaces, then the zero byte.
void SetUserName(TPuzzleState& state, const std::string& sjisName);

} // namespace zz
