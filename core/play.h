#pragma once
// The rules of play as one layer without a window: what the player is doing
// (TPlayState) and, for each input (a press, move or release on the board
// picture, a press or release on the palette, a key command, take back,
// undo, redo, mirror, a new board, a hint), the new state of the game and of
// the play, and the short list of what else the window has to do about it
// (TEffects): which message to show, a beep, the notices of change, the hint.
// What the pictures show follows from the game and the play alone
// (core/drawn_state.h): the window redraws what differs after each input.
// The main window only turns its events into inputs; the keys and the mouse
// share every rule. Every input that changes the position leaves it in the
// play's history, for undo and redo.
#include "core/geometry.h"
#include "core/history.h"
#include "core/puzzle_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zz {

// What the board and palette presses mean now.
enum class TPlayMode : std::uint8_t {
    ChooseX = 0,      // no X on the board: a press on a start mark places it
    ChoosePiece = 1,  // X placed, no piece chosen
    PieceChosen = 2,  // a piece chosen, its orientation panel shown
    OrientChosen = 3, // an orientation chosen: the piece can be dropped
    Dragging = 4,     // the piece is carried: its image follows the pointer
};
// The mode's established number, 0..4.
constexpr int ModeNumber(TPlayMode mode) {
    return static_cast<int>(mode);
}

// What the player is doing with the game.
struct TPlayState {
    TPlayMode PlayMode = TPlayMode::ChooseX;
    std::uint8_t SelectedPiece = kNone;  // chosen in the palette
    std::uint8_t SelectedOrient = kNone; // chosen in the panel (its marked tile)
    std::uint8_t ShownPiece = kNone;     // whose tiles the panel shows
    // The panel's tile whose mark square is shown inverted: the chosen
    // orientation's, also while a palette press on another piece is held.
    std::uint8_t MarkedTile = kNone;
    // The palette icon shown pressed: the chosen piece's, from its press on.
    std::uint8_t PressedIcon = kNone;
    // Where the carried piece is: the pointer, or the cursor's aim point
    // when keys move it.
    std::int32_t DragX = 0, DragY = 0;

    // The board cursor, shown from the first key on.
    bool CursorShown = false;
    TCell Cursor;

    // The press that picked the piece up is still held, and the pointer has
    // moved since: its release on the board drops the piece there.
    bool DragPressHeld = false, DragMoved = false;
    TPoint DragPress;
    // The last press dropped a piece: the second press of a double-click
    // does nothing then.
    bool JustDropped = false;

    // How many times a rectangle was chosen in its dialog (the same one
    // too): each choice wipes the area of the largest board white first.
    std::uint32_t AreaWipes = 0;

    // The positions of the game, for undo and redo.
    THistory History;
    // The position on the board came by undo or redo, or was loaded with
    // pieces already placed (the puzzle of the day), not by a move of the
    // player's: a board completed so was not played to its end, and a game
    // first seen so is not timed.
    bool Travelled = false;
    // The position the analysis started from, while it shows its completions.
    std::optional<TPuzzleState> BeforeAnalysis;
};

// Nothing chosen, waiting for the X start; the cursor stays as it was, kept
// on the board, and so do the history (a new board can be undone) and the
// count of wipes.
void ResetPlay(TPlayState& play, const TPuzzleState& game);

enum class TButton : std::uint8_t { Left, Middle, Right };
enum class TTurn : std::uint8_t { Clockwise, Anticlockwise, Flip };

enum class TInputKind : std::uint8_t {
    BoardPress,     // a press on the board picture at (X, Y) with Button
    BoardMove,      // the pointer at (X, Y), inside the board picture
    BoardRelease,   // a release on the board picture at (X, Y) with Button
    PalettePress,   // a press on the palette at height Y (any button)
    PaletteRelease, // its release (any button, anywhere)
    TakeBack,       // take back the last piece placed
    Undo,           // back to the position before the last action, whatever it was
    Redo,           // on to the position the last undo left
    Mirror,         // mirror the board about the X start's axis
    NewBoard,       // an empty board waiting for the X start: Board, or the
                    // same board when Board is null; Arg 1 when it was chosen
                    // in the board dialog (the same one too); with no Board,
                    // Arg 3..6 chooses that rectangle
    Hint,           // the player asks where one more piece goes
    AnalysisShows,  // the analysis shows a completion: Cells is its grid
    AnalysisEnds,   // the analysis is over: the board as it was before it
    KeyShown,       // any key: shows the board cursor
    KeyPiece,       // a piece's letter: Arg is the piece (0..10)
    KeyTile,        // 1..8: Arg is the tile (0..7)
    KeyHome,        // the cursor to the top left cell
    KeyMove,        // an arrow: Arg is the direction (TDirection)
    KeyEnter,       // Enter or Space: a click on the cursor's cell
    KeyTurn,        // R, Shift+R, M: Arg is the TTurn
    KeyEscape,      // Escape: what the right button does
    Load,           // a whole position given (Position): the board shows it,
                    // as after undo, and the history keeps it as an action
};
enum class TDirection : std::uint8_t { Left, Right, Up, Down };

struct TInput {
    TInputKind Kind = TInputKind::KeyShown;
    std::int32_t X = 0, Y = 0;
    TButton Button = TButton::Left;
    bool DoubleClick = false; // the second press of a double-click
    int Arg = 0;
    const TGrid* Cells = nullptr;           // AnalysisShows
    TBoardRef Board = nullptr;              // NewBoard
    const TPuzzleState* Position = nullptr; // Load

    static TInput Press(int x, int y, TButton b = TButton::Left, bool dbl = false) {
        return {TInputKind::BoardPress, x, y, b, dbl, 0};
    }
    static TInput Move(int x, int y) {
        return {TInputKind::BoardMove, x, y, TButton::Left, false, 0};
    }
    static TInput Release(int x, int y, TButton b = TButton::Left) {
        return {TInputKind::BoardRelease, x, y, b, false, 0};
    }
    static TInput PalettePress(int y) {
        return {TInputKind::PalettePress, 0, y, TButton::Left, false, 0};
    }
    static TInput Of(TInputKind kind, int arg = 0) {
        return {kind, 0, 0, TButton::Left, false, arg};
    }
    static TInput Shows(const TGrid& cells) {
        return {TInputKind::AnalysisShows, 0, 0, TButton::Left, false, 0, &cells, nullptr};
    }
    static TInput Loads(const TPuzzleState& position) {
        TInput in = Of(TInputKind::Load);
        in.Position = &position;
        return in;
    }
    // A new board: the same one (null), or the one chosen in the board dialog.
    static TInput NewBoardOf(TBoardRef board, bool chosen) {
        return {TInputKind::NewBoard, 0, 0, TButton::Left, false, chosen ? 1 : 0, nullptr,
                std::move(board)};
    }
};

enum class TEffectKind : std::uint8_t {
    ClearMessage, // empty the message panel
    Message,      // show Arg (TMessage)
    PlayMessage,  // show a remark picked at random
    DoneMessage,  // show a congratulation picked at random
    Beep,         // the system's default beep
    BoardChanged, // Cells, the pieces or their order changed, or the board was shown anew
    ModeChanged,  // PlayMode changed
    Hint,         // a hint can be given: the window shows it
};
enum class TMessage : std::uint8_t {
    Refused,        // a drop where the piece does not fit
    Naked,          // take back with only the X on the board
    ChooseX,        // a new board: where does the X go
    HintWhileCarry, // a hint asked for while a piece is carried
    LoadWhileCarry, // another position asked for while a piece is carried
};

struct TEffect {
    TEffectKind Kind;
    int Arg = 0;
    bool operator==(const TEffect&) const = default;
};

// The effects of one input, in the order they are to be carried out.
class TEffects {
public:
    void Add(TEffectKind kind, int arg = 0) { Items.push_back({kind, arg}); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
    std::size_t size() const { return Items.size(); }
    bool empty() const { return Items.empty(); }
    bool Has(TEffectKind kind) const;

private:
    std::vector<TEffect> Items;
};

// Applies one input to the game and the play and returns what the window
// has to do. No window, no file, no clock: the random remarks and the beep
// are effects.
TEffects ApplyInput(TPuzzleState& game, TPlayState& play, const TInput& input);

// Whether the carried piece's image is on the board picture now, and where
// its pointer is: while it is carried, and while an orientation is chosen
// with the cursor shown (then it follows the cursor).
bool SpriteWanted(const TPlayState& play, TPoint& at);

// The orientation of piece p that shows orientation o turned, among those
// usable in this rectangle; where the turned shape is not usable, the next
// turn in the same direction that is (after a flip: the next clockwise one).
int TurnedOrientation(const TPuzzleState& game, int p, int o, TTurn turn);

} // namespace zz
