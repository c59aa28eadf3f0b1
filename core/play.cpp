#include "core/play.h"

#include "core/commands.h"

#include "core/rules.h"
#include "core/xstart.h"

#include <algorithm>
#include <utility>

namespace zz {

bool TEffects::Has(TEffectKind kind) const {
    return std::any_of(begin(), end(), [kind](const TEffect& e) { return e.Kind == kind; });
}

void ResetPlay(TPlayState& play, const TPuzzleState& game) {
    const bool cursorShown = play.CursorShown;
    TCell cursor = play.Cursor;
    THistory history = std::move(play.History);
    const std::uint32_t wipes = play.AreaWipes;
    play = TPlayState{};
    play.History = std::move(history);
    play.AreaWipes = wipes;
    play.CursorShown = cursorShown;
    cursor.Column = std::clamp(cursor.Column, 0, std::max(0, game.LineCount() - 1));
    cursor.Row = std::clamp(cursor.Row, 0, std::max(0, game.LineLength() - 1));
    play.Cursor = cursor;
}

bool SpriteWanted(const TPlayState& play, TPoint& at) {
    if (play.PlayMode == TPlayMode::Dragging) {
        at = {play.DragX, play.DragY};
        return true;
    }
    if (play.PlayMode == TPlayMode::OrientChosen && play.CursorShown) {
        at = geo::AimPoint(play.Cursor.Column, play.Cursor.Row);
        return true;
    }
    return false;
}

// ---- Turning a piece -----------------------------------------------------------

namespace {

using TShapeCells = std::array<TCell, 5>;

// The five cells relative to the anchor (the top cell of the leftmost
// column), the four others in grid order: column by column, top to bottom.
TShapeCells Normalised(TShapeCells cells) {
    std::sort(cells.begin(), cells.end(), [](const TCell& a, const TCell& b) {
        return a.Column != b.Column ? a.Column < b.Column : a.Row < b.Row;
    });
    const TCell anchor = cells[0];
    for (TCell& c : cells) c = {c.Column - anchor.Column, c.Row - anchor.Row};
    return cells;
}

TShapeCells ShapeOf(int p, int o) {
    TShapeCells cells{};
    for (int k = 0; k < 4; ++k)
        cells[k + 1] = {kOrientationSteps[p][o][k].Dc, kOrientationSteps[p][o][k].Dr};
    return cells;
}

// Columns to the right and rows down: a clockwise quarter turn takes right to down.
TShapeCells Transformed(const TShapeCells& cells, TTurn turn) {
    TShapeCells out{};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const TCell c = cells[k];
        switch (turn) {
        case TTurn::Clockwise:
            out[k] = {-c.Row, c.Column};
            break;
        case TTurn::Anticlockwise:
            out[k] = {c.Row, -c.Column};
            break;
        case TTurn::Flip:
            out[k] = {-c.Column, c.Row};
            break;
        }
    }
    return Normalised(out);
}

} // namespace

int TurnedOrientation(const TPuzzleState& game, int p, int o, TTurn turn) {
    if (p < 0 || p >= kPaletteCount || o < 0 || o >= kOrientationTotal[p]) return o;
    const int usable = std::min(game.OrientCount(p), kOrientationTotal[p]);
    TShapeCells shape = Transformed(ShapeOf(p, o), turn);
    // Four quarter turns bring any shape back: one of them is usable, since
    // orientation o itself is.
    for (int tries = 0; tries < 4; ++tries) {
        for (int e = 0; e < usable; ++e)
            if (Normalised(ShapeOf(p, e)) == shape) return e;
        shape = Transformed(shape, turn == TTurn::Anticlockwise ? turn : TTurn::Clockwise);
    }
    return o;
}

// ---- The rules -------------------------------------------------------------------

namespace {

bool IsPalettePiece(int k) {
    return k >= 0 && k < kPaletteCount;
}

class TRules {
public:
    TRules(TPuzzleState& game, TPlayState& play) : Game(game), Play(play) {}

    void Apply(const TInput& in);
    TEffects Out;
    // The board is shown anew (a notice of change even where the position
    // stays as it was, as after a new board on an empty one).
    bool BoardRenewed = false;

private:
    bool Choosing() const {
        return Play.PlayMode == TPlayMode::PieceChosen || Play.PlayMode == TPlayMode::OrientChosen;
    }
    bool OnBoard(int x, int y) const { return Game.BoardRect().Contains(x, y); }
    bool OnPanel(int x, int y) const {
        return IsPalettePiece(Play.ShownPiece) && Game.TilesArea(Play.ShownPiece).Contains(x, y);
    }

    void PalettePress(int y);
    void PaletteRelease();
    void BoardPress(const TInput& in);
    void RightButton();
    void BoardMove(int x, int y);
    void BoardRelease(const TInput& in);
    void TakeBack();
    void Travel(const TPuzzleState* to, const TPuzzleState& from);
    void Mirror();
    void NewBoard(const TBoardRef& board, bool chosen);
    void Hint();
    void AnalysisShows(const TGrid* cells);
    void AnalysisEnds();
    void MoveCursor(TCell to);
    void Turn(TTurn turn);

    // The pictures' part of the play, which the window follows.
    void PressIcon(int k);
    void ReleaseIcon(int k);
    void UnmarkPanel();

    void ChooseOrientation(int e);
    void ReturnPiece();
    bool DropPiece(int a);
    void PlacementEnding();
    void GiveUpChoice();
    void StartDrag(int x, int y);
    void DropFromDrag(int x, int y);
    void CarriedToCursor();

    TPuzzleState& Game;
    TPlayState& Play;
};

void TRules::Apply(const TInput& in) {
    if (!InputActs(in, Play.PlayMode)) return;
    switch (in.Kind) {
    case TInputKind::BoardPress:
        BoardPress(in);
        return;
    case TInputKind::BoardMove:
        BoardMove(in.X, in.Y);
        return;
    case TInputKind::BoardRelease:
        BoardRelease(in);
        return;
    case TInputKind::PalettePress:
        PalettePress(in.Y);
        return;
    case TInputKind::PaletteRelease:
        PaletteRelease();
        return;
    case TInputKind::TakeBack:
        TakeBack();
        return;
    case TInputKind::Undo:
    case TInputKind::Redo: {
        const TPuzzleState from = Game;
        Travel(in.Kind == TInputKind::Undo ? Play.History.Undo() : Play.History.Redo(), from);
        return;
    }
    case TInputKind::Mirror:
        Mirror();
        return;
    case TInputKind::NewBoard:
        // Of(NewBoard, k): rectangle k (3..6) chosen in the dialog; 0: the
        // same board again.
        if (!in.Board && in.Arg != 0) {
            NewBoard(RectangleBoard(in.Arg), true);
            return;
        }
        NewBoard(in.Board, in.Arg != 0);
        return;
    case TInputKind::Hint:
        Hint();
        return;
    case TInputKind::AnalysisShows:
        AnalysisShows(in.Cells);
        return;
    case TInputKind::AnalysisEnds:
        AnalysisEnds();
        return;
    case TInputKind::Load:
        if (in.Position) Travel(in.Position, TPuzzleState(Game));
        return;
    default:
        break;
    }
    // A key: the cursor shows from the first one on.
    Play.CursorShown = true;
    switch (in.Kind) {
    case TInputKind::KeyPiece:
        if (!IsPalettePiece(in.Arg)) return;
        Apply(TInput::PalettePress(geo::IconCentre(in.Arg).Y));
        Apply(TInput::Of(TInputKind::PaletteRelease));
        return;
    case TInputKind::KeyTile: {
        if (in.Arg < 0 || in.Arg >= geo::kTileCount) return;
        const TPoint at = geo::TileCentre(in.Arg);
        Apply(TInput::Press(at.X, at.Y));
        Apply(TInput::Release(at.X, at.Y));
        return;
    }
    case TInputKind::KeyHome:
        MoveCursor({0, 0});
        return;
    case TInputKind::KeyMove: {
        TCell to = Play.Cursor;
        switch (static_cast<TDirection>(in.Arg)) {
        case TDirection::Left:
            --to.Column;
            break;
        case TDirection::Right:
            ++to.Column;
            break;
        case TDirection::Up:
            --to.Row;
            break;
        case TDirection::Down:
            ++to.Row;
            break;
        }
        MoveCursor(to);
        return;
    }
    case TInputKind::KeyEnter: {
        // The piece goes where the held button lets it go, not to the cursor.
        if (Play.DragPressHeld) return;
        const TPoint at = geo::CellCentre(Play.Cursor.Column, Play.Cursor.Row);
        Apply(TInput::Press(at.X, at.Y));
        Apply(TInput::Release(at.X, at.Y));
        return;
    }
    case TInputKind::KeyTurn:
        Turn(static_cast<TTurn>(in.Arg));
        return;
    case TInputKind::KeyEscape:
        RightButton();
        return;
    default:
        return;
    }
}

// ---- The palette ---------------------------------------------------------------

// Any button: the press chooses the piece under the pointer, the release acts
// on the piece the press chose.
void TRules::PalettePress(int y) {
    Out.Add(TEffectKind::ClearMessage);
    const int k = geo::PaletteSlotAt(y);
    if (y < 0 || !IsPalettePiece(k)) return;
    if (Play.PlayMode == TPlayMode::ChoosePiece) {
        PressIcon(k);
        Play.SelectedPiece = static_cast<std::uint8_t>(k);
    } else if (Choosing()) {
        ReleaseIcon(Play.ShownPiece);
        PressIcon(k);
        Play.SelectedPiece = static_cast<std::uint8_t>(k);
        Play.PlayMode = TPlayMode::PieceChosen;
    }
}

void TRules::PaletteRelease() {
    if (!IsPalettePiece(Play.SelectedPiece)) return; // no press chose a piece
    if (Game.PieceStatus[Play.SelectedPiece] == kUsed) {
        // The icon of a piece on the board: that piece comes off.
        ReturnPiece();
        UnmarkPanel();
        Play.ShownPiece = kNone;
        Play.SelectedOrient = kNone;
        Play.PlayMode = TPlayMode::ChoosePiece;
        return;
    }
    if (Play.PlayMode == TPlayMode::ChoosePiece) {
        UnmarkPanel(); // its tiles; the pressed icon stays as the mark of the chosen piece
        Play.ShownPiece = Play.SelectedPiece;
        Play.SelectedOrient = kNone;
        Play.PlayMode = TPlayMode::PieceChosen;
        return;
    }
    if (!Choosing()) return;
    UnmarkPanel();
    if (Play.ShownPiece == Play.SelectedPiece) {
        // The chosen piece pressed again: nothing is chosen any more.
        ReleaseIcon(Play.SelectedPiece);
        Play.ShownPiece = kNone;
        Play.SelectedPiece = kNone;
        Play.PlayMode = TPlayMode::ChoosePiece;
    } else {
        Play.ShownPiece = Play.SelectedPiece;
        Play.PlayMode = TPlayMode::PieceChosen;
    }
}

// ---- What the pictures show -----------------------------------------------------

// One icon shows pressed: the chosen piece's. Pressing another one lets the
// first one go.
void TRules::PressIcon(int k) {
    Play.PressedIcon = static_cast<std::uint8_t>(k);
}

// The icon shows its piece free or used again.
void TRules::ReleaseIcon(int k) {
    if (Play.PressedIcon == k) Play.PressedIcon = kNone;
}

// The panel shown afresh, empty or with the chosen piece's tiles, has no
// mark.
void TRules::UnmarkPanel() {
    Play.MarkedTile = kNone;
}

// ---- The orientation panel -------------------------------------------------------

void TRules::ChooseOrientation(int e) {
    if (!IsPalettePiece(Play.SelectedPiece) || e < 0 || e >= Game.OrientCount(Play.SelectedPiece))
        return;
    Play.MarkedTile = static_cast<std::uint8_t>(e); // the mark moves here
    Play.SelectedOrient = static_cast<std::uint8_t>(e);
    Play.PlayMode = TPlayMode::OrientChosen;
}

// R, Shift+R and M: the turned shape's tile is chosen and marked. With no
// orientation chosen yet, the turn starts from the first tile.
void TRules::Turn(TTurn turn) {
    const int p = Play.SelectedPiece;
    if (!IsPalettePiece(p) || p != Play.ShownPiece) return;
    switch (Play.PlayMode) {
    case TPlayMode::PieceChosen:
        ChooseOrientation(TurnedOrientation(Game, p, 0, turn));
        return;
    case TPlayMode::OrientChosen: {
        const int e = TurnedOrientation(Game, p, Play.SelectedOrient, turn);
        if (e != Play.SelectedOrient) ChooseOrientation(e);
        return;
    }
    case TPlayMode::Dragging: {
        // The carried piece turns where it is; the mark moves with it.
        const int e = TurnedOrientation(Game, p, Play.SelectedOrient, turn);
        if (e == Play.SelectedOrient) return;
        Play.MarkedTile = static_cast<std::uint8_t>(e);
        Play.SelectedOrient = static_cast<std::uint8_t>(e);
        return;
    }
    default:
        return;
    }
}

// ---- Taking pieces off the board and putting them on --------------------------------

void TRules::ReturnPiece() {
    const int p = Play.SelectedPiece;
    if (!IsPalettePiece(p)) return;
    LiftPiece(Game, p);
    BoardRenewed = true;
    ReleaseIcon(p);
    Play.SelectedPiece = kNone;
    Out.Add(TEffectKind::ClearMessage);
}

bool TRules::DropPiece(int a) {
    if (!PlacePiece(Game, Play.SelectedPiece, Play.SelectedOrient, a)) return false;
    BoardRenewed = true;
    UnmarkPanel();
    Play.PlayMode = TPlayMode::ChoosePiece;
    Play.JustDropped = true;
    return true;
}

// After a successful drop: the piece's icon shows it used, nothing is chosen,
// and the panel shows a remark, or the congratulation for the eleventh piece.
void TRules::PlacementEnding() {
    ReleaseIcon(Play.SelectedPiece);
    Play.ShownPiece = kNone;
    Play.SelectedPiece = kNone;
    Play.SelectedOrient = kNone;
    Play.PlayMode = TPlayMode::ChoosePiece;
    Out.Add(GameComplete(Game) ? TEffectKind::DoneMessage : TEffectKind::PlayMessage);
}

// The chosen piece goes back to being free in the palette, its panel closes.
void TRules::GiveUpChoice() {
    // (A key can come between a palette press on a placed piece and its
    // release: that piece's icon shows it used again.)
    ReleaseIcon(Play.SelectedPiece);
    Play.ShownPiece = kNone;
    Play.SelectedPiece = kNone;
    Play.SelectedOrient = kNone;
    Play.PlayMode = TPlayMode::ChoosePiece;
    UnmarkPanel();
}

// ---- The board picture -----------------------------------------------------------

void TRules::RightButton() {
    // Gives up the current choice, or the drag and with it the orientation.
    Out.Add(TEffectKind::ClearMessage);
    if (Choosing()) {
        GiveUpChoice();
    } else if (Play.PlayMode == TPlayMode::Dragging) {
        Play.DragPressHeld = false;
        UnmarkPanel(); // the same tiles, without the mark
        Play.ShownPiece = Play.SelectedPiece;
        Play.SelectedOrient = kNone;
        Play.PlayMode = TPlayMode::PieceChosen;
    }
}

void TRules::BoardPress(const TInput& in) {
    if (in.Button == TButton::Right) {
        RightButton();
        return;
    }
    Out.Add(TEffectKind::ClearMessage);
    const int x = in.X, y = in.Y;
    const bool onBoard = OnBoard(x, y);
    const bool onPanel = OnPanel(x, y);
    const TCell cell = geo::CellAt(x, y);
    const int a = Game.CellIndex(cell.Column, cell.Row);
    switch (Play.PlayMode) {
    case TPlayMode::ChooseX:
        if (!onBoard || !SelectXStart(Game, cell.Column, cell.Row)) return;
        BoardRenewed = true;
        Play.PlayMode = TPlayMode::ChoosePiece;
        return;
    case TPlayMode::ChoosePiece: {
        // A click on a placed piece takes it off; the X stays.
        if (!onBoard || Game.PlacedCount == 0) return;
        const int p = PieceIndexOfLetter(Game.Cells[static_cast<std::size_t>(a)]);
        if (!IsPalettePiece(p)) return;
        Play.SelectedPiece = static_cast<std::uint8_t>(p);
        ReturnPiece();
        return;
    }
    case TPlayMode::PieceChosen:
        if (onPanel) ChooseOrientation(geo::TileAt(x, y));
        return;
    case TPlayMode::OrientChosen:
        if (onBoard) {
            if (DropPiece(a))
                PlacementEnding();
            else
                Out.Add(TEffectKind::Message, static_cast<int>(TMessage::Refused));
        } else if (onPanel) {
            const int e = geo::TileAt(x, y);
            if (e >= Game.OrientCount(Play.SelectedPiece)) return;
            if (e == Play.SelectedOrient)
                StartDrag(x, y);
            else
                ChooseOrientation(e);
        }
        return;
    case TPlayMode::Dragging:
        // Only a press on the board ends the drag; elsewhere it goes on.
        if (onBoard) DropFromDrag(x, y);
        return;
    }
}

// The carried piece meets the board at (x, y): dropped, or refused and the
// orientation has to be chosen again.
void TRules::DropFromDrag(int x, int y) {
    const TCell cell = geo::CellAt(x, y);
    Play.DragPressHeld = false;
    if (DropPiece(Game.CellIndex(cell.Column, cell.Row))) {
        PlacementEnding();
        return;
    }
    Out.Add(TEffectKind::Message, static_cast<int>(TMessage::Refused));
    UnmarkPanel();
    Play.ShownPiece = Play.SelectedPiece;
    Play.SelectedOrient = kNone;
    Play.PlayMode = TPlayMode::PieceChosen;
}

void TRules::StartDrag(int x, int y) {
    Play.DragX = x;
    Play.DragY = y;
    Play.PlayMode = TPlayMode::Dragging;
    Play.DragPressHeld = true;
    Play.DragMoved = false;
    Play.DragPress = {x, y};
}

// The picture follows the pointer. While a button is held Qt keeps sending
// moves from outside the picture; those are not followed, the image stays
// where it was last drawn.
void TRules::BoardMove(int x, int y) {
    if (Play.PlayMode != TPlayMode::Dragging) return;
    if (x < 0 || y < 0 || x >= geo::kMainWidth || y >= geo::kMainHeight) return;
    Play.DragX = x;
    Play.DragY = y;
    if (Play.DragPressHeld && !(Play.DragPress == TPoint{x, y})) Play.DragMoved = true;
}

// The press that picked the piece up, let go on the board after the pointer
// moved: the piece drops there. Let go without a move, it stays carried
// until the next press.
void TRules::BoardRelease(const TInput& in) {
    if (in.Button == TButton::Right) return;
    const bool dropHere = Play.PlayMode == TPlayMode::Dragging && Play.DragPressHeld &&
                          Play.DragMoved && OnBoard(in.X, in.Y);
    Play.DragPressHeld = false;
    Play.DragMoved = false;
    if (!dropHere) return;
    Out.Add(TEffectKind::ClearMessage);
    DropFromDrag(in.X, in.Y);
}

void TRules::MoveCursor(TCell to) {
    to.Column = std::clamp(to.Column, 0, std::max(0, Game.LineCount() - 1));
    to.Row = std::clamp(to.Row, 0, std::max(0, Game.LineLength() - 1));
    Play.Cursor = to;
    CarriedToCursor();
}

// A carried piece follows the cursor, its anchor on the cursor's cell; not
// while the press that picked it up is held: then it stays with the pointer,
// where its release drops it.
void TRules::CarriedToCursor() {
    if (Play.PlayMode != TPlayMode::Dragging || Play.DragPressHeld) return;
    const TPoint aim = geo::AimPoint(Play.Cursor.Column, Play.Cursor.Row);
    Play.DragX = aim.X;
    Play.DragY = aim.Y;
}

// ---- Take back, undo, redo, mirror, new board, hint --------------------------------

void TRules::TakeBack() {
    Out.Add(TEffectKind::ClearMessage);
    if (Game.PlacedCount == 0) {
        Out.Add(TEffectKind::Beep);
        Out.Add(TEffectKind::Message, static_cast<int>(TMessage::Naked));
        return;
    }
    if (Choosing()) GiveUpChoice();
    const int p = TakeBackLast(Game);
    BoardRenewed = true;
    if (IsPalettePiece(p)) {
        Play.SelectedPiece = static_cast<std::uint8_t>(p);
        ReleaseIcon(p);
    }
    Play.PlayMode = TPlayMode::ChoosePiece;
}

// Undo and redo: the game goes back (or on) to a position of its history. A
// choice in hand is given up first; the board, the icons whose piece changed
// and the mirror button follow the position.
void TRules::Travel(const TPuzzleState* to, const TPuzzleState& from) {
    if (!to) return;
    Out.Add(TEffectKind::ClearMessage);
    if (Choosing()) GiveUpChoice();
    Game = *to;
    Play.SelectedPiece = kNone;
    Play.ShownPiece = kNone;
    Play.SelectedOrient = kNone;
    Play.PlayMode = XPlaced(Game) ? TPlayMode::ChoosePiece : TPlayMode::ChooseX;
    BoardRenewed = true;
    for (int p = 0; p < kPaletteCount; ++p)
        if (from.PieceStatus[p] != Game.PieceStatus[p]) ReleaseIcon(p);
    // Another board: the cursor stays on it.
    Play.Cursor.Column = std::clamp(Play.Cursor.Column, 0, std::max(0, Game.LineCount() - 1));
    Play.Cursor.Row = std::clamp(Play.Cursor.Row, 0, std::max(0, Game.LineLength() - 1));
    if (!XPlaced(Game)) Out.Add(TEffectKind::Message, static_cast<int>(TMessage::ChooseX));
}

void TRules::Mirror() {
    if (!MirrorBoard(Game)) return;
    BoardRenewed = true;
}

// An empty board, of the game's board or of another one, waiting for the X
// start. A board chosen in its dialog (the same one too) wipes the area of
// the largest board first.
void TRules::NewBoard(const TBoardRef& board, bool chosen) {
    if (chosen) ++Play.AreaWipes;
    Game = GameOfBoard(board ? board : Game.Board);
    ResetPlay(Play, Game);
    BoardRenewed = true;
    Out.Add(TEffectKind::Message, static_cast<int>(TMessage::ChooseX));
}

// While a piece is carried the board is not the one a hint would be for.
void TRules::Hint() {
    if (Play.PlayMode == TPlayMode::Dragging) {
        Out.Add(TEffectKind::Message, static_cast<int>(TMessage::HintWhileCarry));
        return;
    }
    Out.Add(TEffectKind::Hint);
}

// The cell holds the piece placed last.
bool OnLastPlaced(const TPuzzleState& game, TCell cell) {
    if (game.PlacedCount == 0) return false;
    const int p = game.PlaceOrder[game.PlacedCount - 1];
    return IsPalettePiece(p) && game.Cell(cell.Column, cell.Row) == kPieceLetters[p];
}

// The analysis shows each completion it finds on the board, every piece
// used; at its end the board is exactly as it was. Neither is an action of
// the player's: the history does not see them.
void TRules::AnalysisShows(const TGrid* cells) {
    if (!cells) return;
    if (!Play.BeforeAnalysis) Play.BeforeAnalysis = Game;
    Game.Cells = *cells;
    for (int p = 0; p < kPaletteCount; ++p) Game.PieceStatus[p] = kUsed;
    BoardRenewed = true;
}

void TRules::AnalysisEnds() {
    if (Play.BeforeAnalysis) Game = *Play.BeforeAnalysis;
    Play.BeforeAnalysis.reset();
    BoardRenewed = true;
}

} // namespace

TEffects ApplyInput(TPuzzleState& game, TPlayState& play, const TInput& input) {
    const TPlayMode before = play.PlayMode;
    const TPuzzleState position = game;
    const bool justDropped = play.JustDropped;
    const bool keepsDrop =
        input.Kind == TInputKind::BoardMove || input.Kind == TInputKind::BoardRelease;
    if (!keepsDrop) play.JustDropped = false;
    TRules rules(game, play);
    // The second press of a double-click lands where the first one just
    // dropped a piece: it must not take that piece straight off again. Nor
    // must Enter pressed again at once on the piece it just dropped.
    const bool secondClick = input.Kind == TInputKind::BoardPress && input.DoubleClick;
    const bool secondEnter = input.Kind == TInputKind::KeyEnter && OnLastPlaced(game, play.Cursor);
    if (!(justDropped && (secondClick || secondEnter))) rules.Apply(input);
    const bool analysis =
        input.Kind == TInputKind::AnalysisShows || input.Kind == TInputKind::AnalysisEnds;
    if (analysis) return rules.Out; // the board drawn, the game as the analysis left it
    const bool moved = !(game == position);
    const bool travelled = input.Kind == TInputKind::Undo || input.Kind == TInputKind::Redo;
    if (moved && !travelled) play.History.Record(position, game);
    // A position loaded with only the X on it is the same as the X placed.
    const bool given = input.Kind == TInputKind::Load && game.PlacedCount > 0;
    if (moved) play.Travelled = travelled || given;
    if (moved || rules.BoardRenewed) rules.Out.Add(TEffectKind::BoardChanged);
    if (play.PlayMode != before) rules.Out.Add(TEffectKind::ModeChanged);
    return rules.Out;
}

} // namespace zz
