// The rules of play without a window: every mode against every input (mouse,
// keys, take back, redo, mirror), the turns of R, Shift+R and M, redo, the
// drop by release and the double-click.
#include "core/play.h"
#include "core/rect_config.h"
#include "core/xstart.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zz {
namespace {

TPoint Centre(int c, int r) {
    return geo::CellCentre(c, r);
}

// A 10x6 game and its play, driven by inputs only.
struct TGame {
    TPuzzleState Game;
    TPlayState Play;
    std::vector<TEffect> Effects; // of every input since the last Clear()

    TGame() {
        Game.RectKind = 6;
        InitRectangle(Game);
        Game.PieceColours = kDefaultPieceColours;
        ResetPlay(Play, Game);
    }
    void In(const TInput& input) {
        for (const TEffect& e : ApplyInput(Game, Play, input)) Effects.push_back(e);
    }
    void Press(TPoint p, bool dbl = false) { In(TInput::Press(p.X, p.Y, TButton::Left, dbl)); }
    void Release(TPoint p) { In(TInput::Release(p.X, p.Y)); }
    void Click(TPoint p) {
        Press(p);
        Release(p);
    }
    void Palette(int k) {
        In(TInput::PalettePress(geo::IconCentre(k).Y));
        In(TInput::Of(TInputKind::PaletteRelease));
    }
    void Key(TInputKind kind, int arg = 0) { In(TInput::Of(kind, arg)); }
    int Mode() const { return ModeNumber(Play.PlayMode); }
    bool Has(TEffectKind kind) const {
        for (const TEffect& e : Effects)
            if (e.Kind == kind) return true;
        return false;
    }

    // The X on start 1 (cells (1,1) (0,2) (1,2) (2,2) (1,3)), the N on
    // (3,0) (4,0) (5,0) (5,1) (6,1), then the P chosen, its orientation 0
    // (A## / ##.) chosen, and the P carried: as far as `mode` asks.
    void Reach(int mode) {
        if (mode >= 1) {
            Click(Centre(1, 2));
            Palette(0);
            Click(geo::TileCentre(0));
            Click(Centre(3, 0));
        }
        if (mode >= 2) Palette(9);
        if (mode >= 3) Click(geo::TileCentre(0));
        if (mode >= 4) Click(geo::TileCentre(0)); // carried until the next press
        Effects.clear();
    }
};

struct TRow {
    const char* Name;
    std::function<void(TGame&)> Input;
    const char* To;     // the mode after the input, from modes 0..4
    const char* Placed; // PlacedCount after it, from modes 0..4
};

using K = TInputKind;

const TRow kTable[] = {
    // The board picture.
    {"PressOnStartMark", [](TGame& g) { g.Click(Centre(1, 2)); }, "11232", "01111"},
    {"PressWhereThePFits", [](TGame& g) { g.Click(Centre(5, 3)); }, "01211", "01122"},
    {"PressWithTheAnchorOnABlock", [](TGame& g) { g.Click(Centre(0, 0)); }, "01232", "01111"},
    {"PressOnTheN", [](TGame& g) { g.Click(Centre(5, 1)); }, "01232", "00111"},
    {"PressOnAnotherTile", [](TGame& g) { g.Click(geo::TileCentre(1)); }, "01334", "01111"},
    {"PressOnTheChosenTile", [](TGame& g) { g.Click(geo::TileCentre(0)); }, "01344", "01111"},
    {"PressOnNothing",
     [](TGame& g) {
         g.Click({300, 250});
     },
     "01234", "01111"},
    {"RightButton",
     [](TGame& g) {
         g.In(TInput::Press(300, 250, TButton::Right));
         g.In(TInput::Release(300, 250, TButton::Right));
     },
     "01112", "01111"},
    {"PointerMove", [](TGame& g) { g.In(TInput::Move(140, 140)); }, "01234", "01111"},
    {"ReleaseWithoutAPickUp", [](TGame& g) { g.Release(Centre(5, 3)); }, "01234", "01111"},
    // Press on the marked tile, carry onto the board, let go there.
    {"PickUpCarryAndRelease",
     [](TGame& g) {
         g.Press(geo::TileCentre(0));
         g.In(TInput::Move(200, 200));
         g.In(TInput::Move(Centre(5, 3).X, Centre(5, 3).Y));
         g.Release(Centre(5, 3));
     },
     "01314", "01121"},
    // The second press of a double-click where the first one dropped.
    {"DoubleClickWhereThePFits",
     [](TGame& g) {
         g.Click(Centre(5, 3));
         g.Press(Centre(5, 3), true);
         g.Release(Centre(5, 3));
     },
     "01211", "01122"},
    // The palette.
    {"PaletteFreePiece", [](TGame& g) { g.Palette(8); }, "02224", "01111"},
    {"PaletteChosenPiece", [](TGame& g) { g.Palette(9); }, "02114", "01111"},
    {"PalettePlacedPiece", [](TGame& g) { g.Palette(0); }, "01114", "00001"},
    // The commands.
    {"TakeBack", [](TGame& g) { g.Key(K::TakeBack); }, "01114", "00001"},
    {"RedoWithNothingTakenBack", [](TGame& g) { g.Key(K::Redo); }, "01234", "01111"},
    {"TakeBackThenRedo",
     [](TGame& g) {
         g.Key(K::TakeBack);
         g.Key(K::Redo);
     },
     "01114", "01111"},
    {"MirrorOffTheAxes", [](TGame& g) { g.Key(K::Mirror); }, "01234", "01111"},
    // The keys.
    {"KeyOfAFreePiece", [](TGame& g) { g.Key(K::KeyPiece, 8); }, "02224", "01111"},
    {"KeyOfTheChosenPiece", [](TGame& g) { g.Key(K::KeyPiece, 9); }, "02114", "01111"},
    {"KeyOfAPlacedPiece", [](TGame& g) { g.Key(K::KeyPiece, 0); }, "01114", "00001"},
    {"KeyOfAnotherTile", [](TGame& g) { g.Key(K::KeyTile, 1); }, "01334", "01111"},
    {"KeyOfTheChosenTile", [](TGame& g) { g.Key(K::KeyTile, 0); }, "01344", "01111"},
    {"Home", [](TGame& g) { g.Key(K::KeyHome); }, "01234", "01111"},
    {"Arrow", [](TGame& g) { g.Key(K::KeyMove, static_cast<int>(TDirection::Down)); }, "01234",
     "01111"},
    {"EnterOnTheTopLeftCell", [](TGame& g) { g.Key(K::KeyEnter); }, "01232", "01111"},
    {"EnterWhereThePFits",
     [](TGame& g) {
         g.Key(K::KeyHome);
         for (int i = 0; i < 5; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Right));
         for (int i = 0; i < 3; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Down));
         g.Key(K::KeyEnter);
     },
     "01211", "01122"},
    {"SpaceOnTheStartMark",
     [](TGame& g) {
         g.Key(K::KeyHome);
         g.Key(K::KeyMove, static_cast<int>(TDirection::Right));
         g.Key(K::KeyMove, static_cast<int>(TDirection::Down));
         g.Key(K::KeyMove, static_cast<int>(TDirection::Down));
         g.Key(K::KeyEnter);
     },
     "11232", "01111"},
    {"TurnClockwise", [](TGame& g) { g.Key(K::KeyTurn, static_cast<int>(TTurn::Clockwise)); },
     "01334", "01111"},
    {"TurnAnticlockwise",
     [](TGame& g) { g.Key(K::KeyTurn, static_cast<int>(TTurn::Anticlockwise)); }, "01334", "01111"},
    {"Flip", [](TGame& g) { g.Key(K::KeyTurn, static_cast<int>(TTurn::Flip)); }, "01334", "01111"},
    {"Escape", [](TGame& g) { g.Key(K::KeyEscape); }, "01112", "01111"},
};

// Every mode against every input: the mode it leads to, the pieces on the
// board afterwards, and the invariants of the play: dragging exactly in
// mode 4, a chosen orientation in modes 3 and 4, a chosen piece from mode 2
// on, and the panel showing the chosen piece.
TEST(PlayRules, EveryModeAgainstEveryInput) {
    for (const TRow& row : kTable)
        for (int from = 0; from <= 4; ++from) {
            SCOPED_TRACE(testing::Message() << row.Name << " from mode " << from);
            TGame g;
            g.Reach(from);
            ASSERT_EQ(g.Mode(), from);
            row.Input(g);
            EXPECT_EQ(g.Mode(), row.To[from] - '0');
            EXPECT_EQ(g.Game.PlacedCount, row.Placed[from] - '0');
            EXPECT_EQ(g.Play.Dragging, g.Mode() == 4 ? 1 : 0);
            if (g.Mode() >= 3) {
                EXPECT_NE(g.Play.SelectedOrient, kNone);
            }
            if (g.Mode() >= 2) {
                EXPECT_NE(g.Play.SelectedPiece, kNone);
                EXPECT_EQ(g.Play.ShownPiece, g.Play.SelectedPiece);
            }
            EXPECT_EQ(g.Has(TEffectKind::ModeChanged), g.Mode() != from);
            // Every piece on the board is in the order, and only those.
            int used = 0;
            for (int p = 0; p < kPaletteCount; ++p) used += g.Game.PieceStatus[p] == kUsed;
            EXPECT_EQ(used, g.Game.PlacedCount);
        }
}

// A drop shows the remark, the eleventh a congratulation; a refusal says so.
TEST(PlayRules, DropsTellWhatHappened) {
    TGame g;
    g.Reach(3);
    g.Click(Centre(0, 0));
    EXPECT_EQ(g.Effects.back(),
              (TEffect{TEffectKind::Message, static_cast<int>(TMessage::Refused)}));
    EXPECT_FALSE(g.Has(TEffectKind::BoardChanged));
    g.Effects.clear();
    g.Click(Centre(5, 3));
    EXPECT_TRUE(g.Has(TEffectKind::PlayMessage));
    EXPECT_TRUE(g.Has(TEffectKind::BoardChanged));
    EXPECT_TRUE(g.Has(TEffectKind::DrawBoard));
    EXPECT_EQ(g.Game.Cell(6, 4), 'P');
}

// The release drops only after the pointer moved with the button held; a
// refusal there is the refused drop of a carried piece.
TEST(PlayRules, ReleaseDropsOnlyAfterAMove) {
    TGame g;
    g.Reach(3);
    g.Press(geo::TileCentre(0));
    g.Release(geo::TileCentre(0)); // no move: carried
    EXPECT_EQ(g.Mode(), 4);
    g.Release(Centre(5, 3)); // the button is up already
    EXPECT_EQ(g.Mode(), 4);
    g.In(TInput::Move(Centre(5, 3).X, Centre(5, 3).Y));
    g.Press(Centre(5, 3)); // the next press drops, as always
    EXPECT_EQ(g.Mode(), 1);

    TGame h;
    h.Reach(3);
    h.Press(geo::TileCentre(0));
    h.In(TInput::Move(Centre(0, 0).X, Centre(0, 0).Y));
    h.Effects.clear();
    h.Release(Centre(0, 0));
    EXPECT_EQ(h.Mode(), 2);
    EXPECT_TRUE(h.Has(TEffectKind::VectPice));
    EXPECT_EQ(h.Effects[1], (TEffect{TEffectKind::Message, static_cast<int>(TMessage::Refused)}));
    // A move from outside the picture is not followed and is no move.
    TGame k;
    k.Reach(3);
    k.Press(geo::TileCentre(0));
    k.In(TInput::Move(-5, 100));
    EXPECT_FALSE(k.Play.DragMoved);
    EXPECT_EQ(k.Play.DragX, geo::TileCentre(0).X);
}

// The double-click's second press leaves the piece its first press dropped;
// anywhere else it is an ordinary press.
TEST(PlayRules, DoubleClickNeverTakesTheDroppedPieceOff) {
    TGame g;
    g.Reach(3);
    g.Click(Centre(5, 3));
    ASSERT_EQ(g.Game.PlacedCount, 2);
    g.Effects.clear();
    g.Press(Centre(5, 3), true);
    EXPECT_EQ(g.Game.PlacedCount, 2);
    EXPECT_TRUE(g.Effects.empty()); // the remark stays
    g.Release(Centre(5, 3));
    g.Press(Centre(5, 3), true); // a later double-click takes it off as a press would
    EXPECT_EQ(g.Game.PlacedCount, 1);
}

// R, Shift+R and M choose the tile of the turned or flipped shape; four
// quarter turns, a turn and its opposite, two flips come back.
TEST(PlayRules, TurnsChooseTheTurnedShapesTile) {
    TGame g;
    g.Game.RectKind = 6;
    InitRectangle(g.Game);
    for (int p = 0; p < kPaletteCount; ++p)
        for (int o = 0; o < g.Game.OrientCount(p); ++o) {
            SCOPED_TRACE(testing::Message() << p << "/" << o);
            int e = o;
            for (int i = 0; i < 4; ++i) e = TurnedOrientation(g.Game, p, e, TTurn::Clockwise);
            EXPECT_EQ(e, o);
            EXPECT_EQ(TurnedOrientation(g.Game, p,
                                        TurnedOrientation(g.Game, p, o, TTurn::Clockwise),
                                        TTurn::Anticlockwise),
                      o);
            EXPECT_EQ(TurnedOrientation(g.Game, p, TurnedOrientation(g.Game, p, o, TTurn::Flip),
                                        TTurn::Flip),
                      o);
        }
    // Read from the tiles: N 0 is "A##. / ..##"; a clockwise turn stands it
    // up as ".# / .# / A# / #." (4), its flip is ".### / A#.." (1).
    EXPECT_EQ(TurnedOrientation(g.Game, 0, 0, TTurn::Clockwise), 4);
    EXPECT_EQ(TurnedOrientation(g.Game, 0, 0, TTurn::Flip), 1);
    // On 20x3 N lies only on its side: the next usable turn is half a turn,
    // "A#.. / .###" (3).
    g.Game.RectKind = 3;
    InitRectangle(g.Game);
    EXPECT_EQ(TurnedOrientation(g.Game, 0, 0, TTurn::Clockwise), 3);
    EXPECT_EQ(TurnedOrientation(g.Game, 0, 0, TTurn::Anticlockwise), 3);
    // The I lies flat on 20x3: any turn keeps it so.
    EXPECT_EQ(TurnedOrientation(g.Game, 10, 0, TTurn::Clockwise), 0);

    // As keys: the mark moves from the old tile to the new one.
    TGame k;
    k.Reach(3);
    k.Key(K::KeyTurn, static_cast<int>(TTurn::Flip));
    const int flipped = TurnedOrientation(k.Game, 9, 0, TTurn::Flip);
    EXPECT_EQ(k.Play.SelectedOrient, flipped);
    EXPECT_EQ(k.Effects, (std::vector<TEffect>{{TEffectKind::CursorMoved, 0},
                                               {TEffectKind::InvertMark, 0},
                                               {TEffectKind::InvertMark, flipped}}));
}

// Redo puts the pieces taken back where they were, the last taken first; a
// new drop or a mirror leaves nothing to put back.
TEST(PlayRules, RedoPutsBackWhatWasTakenBack) {
    TGame g;
    g.Reach(3);
    g.Click(Centre(5, 3)); // P
    const auto full = g.Game.Cells;
    const auto order = g.Game.PlaceOrder;
    g.Key(K::TakeBack);
    g.Key(K::TakeBack);
    EXPECT_EQ(g.Game.PlacedCount, 0);
    g.Key(K::Redo);
    EXPECT_EQ(g.Game.PlacedCount, 1);
    EXPECT_EQ(g.Game.PlaceOrder[0], 0); // the N first
    EXPECT_EQ(g.Game.PieceStatus[0], kUsed);
    g.Effects.clear();
    g.Key(K::Redo);
    EXPECT_EQ(g.Game.Cells, full);
    EXPECT_EQ(g.Game.PlaceOrder, order);
    EXPECT_TRUE(g.Has(TEffectKind::IconUsed));
    EXPECT_TRUE(g.Has(TEffectKind::BoardChanged));
    g.Key(K::Redo); // nothing left
    EXPECT_EQ(g.Game.Cells, full);

    g.Key(K::TakeBack);
    g.Palette(7); // Z
    g.Click(geo::TileCentre(0));
    g.Click(Centre(7, 0));
    ASSERT_EQ(g.Game.PlacedCount, 2);
    g.Key(K::Redo); // the new drop cleared it
    EXPECT_EQ(g.Game.PlacedCount, 2);

    // During a choice redo gives the choice up first.
    TGame h;
    h.Reach(1);
    h.Key(K::TakeBack);
    h.Palette(8);
    h.Key(K::Redo);
    EXPECT_EQ(h.Mode(), 1);
    EXPECT_EQ(h.Game.PlacedCount, 1);
    EXPECT_EQ(h.Play.SelectedPiece, kNone);
}

// The cursor shows from the first key, stays on the board, and a carried
// piece or a chosen orientation follows it.
TEST(PlayRules, TheCursorAndWhatFollowsIt) {
    TGame g;
    TPoint at;
    EXPECT_FALSE(g.Play.CursorShown);
    g.Key(K::KeyMove, static_cast<int>(TDirection::Left));
    EXPECT_TRUE(g.Play.CursorShown);
    EXPECT_EQ(g.Play.Cursor, (TCell{0, 0}));
    for (int i = 0; i < 30; ++i) {
        g.Key(K::KeyMove, static_cast<int>(TDirection::Right));
        g.Key(K::KeyMove, static_cast<int>(TDirection::Down));
    }
    EXPECT_EQ(g.Play.Cursor, (TCell{9, 5}));
    g.Key(K::KeyHome);
    EXPECT_EQ(g.Play.Cursor, (TCell{0, 0}));

    TGame h;
    h.Reach(2);
    EXPECT_FALSE(SpriteWanted(h.Play, at));
    h.Key(K::KeyTile, 0);
    ASSERT_TRUE(SpriteWanted(h.Play, at)); // mode 3: at the cursor
    EXPECT_EQ(at, geo::AimPoint(0, 0));
    h.Key(K::KeyTile, 0); // picked up at the tile, as a click there
    ASSERT_TRUE(SpriteWanted(h.Play, at));
    EXPECT_EQ(at, geo::TileCentre(0));
    h.Key(K::KeyMove, static_cast<int>(TDirection::Right));
    ASSERT_TRUE(SpriteWanted(h.Play, at));
    EXPECT_EQ(at, geo::AimPoint(1, 0));

    // A rectangle change keeps the cursor on the smaller board.
    h.Play.Cursor = {9, 5};
    h.Game.RectKind = 3;
    InitRectangle(h.Game);
    ResetPlay(h.Play, h.Game);
    EXPECT_EQ(h.Play.Cursor, (TCell{9, 2}));
    EXPECT_TRUE(h.Play.CursorShown);
    EXPECT_EQ(h.Play.RedoCount, 0);
}

// While the press that picked the piece up is held, the arrows, Home and
// Enter move only the cursor: the piece stays with the pointer, and the
// release drops it there.
TEST(PlayRules, KeysLeaveAPieceCarriedWithTheButtonHeld) {
    TGame g;
    g.Reach(3);
    g.Press(geo::TileCentre(0)); // picked up, the button held
    const TPoint pointer = geo::AimPoint(5, 3);
    g.In(TInput::Move(pointer.X, pointer.Y));
    g.Key(K::KeyHome);
    for (int i = 0; i < 6; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Right));
    for (int i = 0; i < 3; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Down));
    g.Key(K::KeyEnter); // the P would fit there
    EXPECT_EQ(g.Mode(), 4);
    EXPECT_EQ(g.Play.Cursor, (TCell{6, 3}));
    EXPECT_EQ(g.Game.PlacedCount, 1);
    TPoint at;
    ASSERT_TRUE(SpriteWanted(g.Play, at));
    EXPECT_EQ(at, pointer);
    g.Release(pointer);
    EXPECT_EQ(g.Mode(), 1);
    EXPECT_EQ(g.Game.Cell(5, 3), 'P');
}

} // namespace
} // namespace zz
