// The rules of play without a window: every mode against every input (mouse,
// keys, take back, undo, redo, mirror, new board, hint), the turns of R,
// Shift+R and M, undo and redo of every action, the drop by release and the
// double-click.
#include "core/commands.h"
#include "core/drawn_state.h"
#include "core/play.h"
#include "core/rules.h"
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
        Game = GameOfRectangle(6);
        ResetPlay(Play, Game);
    }
    void In(const TInput& input) {
        for (const TEffect& e : ApplyInput(Game, Play, input)) Effects.push_back(e);
    }
    // What the window shows now.
    TDrawnState Shown() const { return Wanted(Game, Play); }
    // With nothing chosen, the window shows the game as it is: no panel, no
    // mark, no icon pressed, the icons of the pieces on the board used.
    void ExpectShownAsItIs() const {
        ASSERT_LE(Mode(), 1);
        const TDrawnState shown = Shown();
        for (int p = 0; p < kPaletteCount; ++p)
            EXPECT_EQ(shown.Icons[static_cast<std::size_t>(p)],
                      Game.PieceStatus[p] == kUsed ? TIconLook::Used : TIconLook::Normal)
                << "icon " << p;
        EXPECT_EQ(shown.PanelPiece, kNone);
        EXPECT_EQ(shown.MarkedTile, kNone);
        EXPECT_EQ(shown.Board.CellsPainted, Game.PieceStatus[kPieceX] == kUsed);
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
    {"Undo", [](TGame& g) { g.Key(K::Undo); }, "01114", "00001"},
    {"UndoTwice",
     [](TGame& g) {
         g.Key(K::Undo);
         g.Key(K::Undo);
     },
     "00004", "00001"},
    {"RedoWithNothingUndone", [](TGame& g) { g.Key(K::Redo); }, "01234", "01111"},
    // A whole position given: as after undo, except while a piece is carried.
    {"LoadAPosition",
     [](TGame& g) {
         TPuzzleState position = GameOfRectangle(6);
         ApplyXStart(position, 2);
         g.In(TInput::Loads(position));
     },
     "11114", "00001"},
    // Take back is an action of its own: undo brings the piece back, redo
    // has nothing to bring.
    {"TakeBackThenUndo",
     [](TGame& g) {
         g.Key(K::TakeBack);
         g.Key(K::Undo);
     },
     "01114", "01111"},
    {"TakeBackThenRedo",
     [](TGame& g) {
         g.Key(K::TakeBack);
         g.Key(K::Redo);
     },
     "01114", "00001"},
    {"MirrorOffTheAxes", [](TGame& g) { g.Key(K::Mirror); }, "01234", "01111"},
    // A new board only with the X placed and nothing in hand, as its command.
    {"NewBoard", [](TGame& g) { g.Key(K::NewBoard); }, "00234", "00111"},
    {"Hint", [](TGame& g) { g.Key(K::Hint); }, "01234", "01111"},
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
    // Enter again on the piece it just dropped leaves it there.
    {"EnterTwiceWhereThePFits",
     [](TGame& g) {
         g.Key(K::KeyHome);
         for (int i = 0; i < 5; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Right));
         for (int i = 0; i < 3; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Down));
         g.Key(K::KeyEnter);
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
            if (g.Mode() >= 3) {
                EXPECT_NE(g.Play.SelectedOrient, kNone);
            }
            if (g.Mode() >= 2) {
                EXPECT_NE(g.Play.SelectedPiece, kNone);
                EXPECT_EQ(g.Play.ShownPiece, g.Play.SelectedPiece);
            }
            EXPECT_EQ(g.Has(TEffectKind::ModeChanged), g.Mode() != from);
            // What the window shows follows the choice: from mode 2 on the
            // chosen piece's icon pressed and its tiles on the panel, in modes
            // 3 and 4 the chosen tile marked, in mode 4 the carried image;
            // the icons of the pieces on the board used.
            const TDrawnState shown = g.Shown();
            const std::uint8_t chosen = g.Mode() >= 2 ? g.Play.SelectedPiece : kNone;
            EXPECT_EQ(shown.PanelPiece, chosen);
            EXPECT_EQ(shown.MarkedTile, g.Mode() >= 3 ? g.Play.SelectedOrient : kNone);
            for (int p = 0; p < kPaletteCount; ++p)
                EXPECT_EQ(shown.Icons[static_cast<std::size_t>(p)], p == chosen ? TIconLook::Pressed
                                                                    : g.Game.PieceStatus[p] == kUsed
                                                                        ? TIconLook::Used
                                                                        : TIconLook::Normal)
                    << "icon " << p;
            if (g.Mode() == 4) {
                EXPECT_TRUE(shown.Sprite.Shown);
            }
            EXPECT_EQ(shown.Board.CellsPainted, g.Mode() >= 1);
            // Every piece on the board is in the order, and only those.
            int used = 0;
            for (int p = 0; p < kPaletteCount; ++p) used += g.Game.PieceStatus[p] == kUsed;
            EXPECT_EQ(used, g.Game.PlacedCount);
        }
}

// A new game wants shown what the window's first pictures show, which the
// window takes as drawn without drawing anything.
TEST(PlayShown, ANewGameIsTheFirstPictures) {
    TGame g;
    EXPECT_TRUE(g.Shown() == TDrawnState{});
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
    EXPECT_EQ(h.Shown().PanelPiece, 9); // the P's tiles, without a mark
    EXPECT_EQ(h.Shown().MarkedTile, kNone);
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
    g.Game = GameOfRectangle(6);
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
    g.Game = GameOfRectangle(3);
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
    EXPECT_EQ(k.Shown().MarkedTile, flipped);
    EXPECT_TRUE(k.Shown().CursorShown);
    EXPECT_TRUE(k.Effects.empty());
}

// ---- Undo and redo ------------------------------------------------------------------

// Drops piece p in its first orientation at the first cell where it fits.
void DropAnywhere(TGame& g, int p) {
    g.Palette(p);
    g.Click(geo::TileCentre(0));
    const int placed = g.Game.PlacedCount;
    for (int c = 0; c < g.Game.LineCount() && g.Game.PlacedCount == placed; ++c)
        for (int r = 0; r < g.Game.LineLength() && g.Game.PlacedCount == placed; ++r)
            g.Click(Centre(c, r));
    ASSERT_EQ(g.Game.PlacedCount, placed + 1);
}

// 15x4 on its start on the middle column, with the N and the Y on the board.
void OnTheMirrorAxis(TGame& g) {
    g.Key(K::NewBoard, 4);
    for (const TStart& s : RectangleBoard(4)->Starts())
        if (s.Place.Keeps(TSymmetry::FlipColumns))
            g.Click(Centre(s.Place.Centre.Column, s.Place.Centre.Row));
    ASSERT_EQ(MirrorOf(g.Game), TSymmetry::FlipColumns);
    DropAnywhere(g, 0);
    DropAnywhere(g, 1);
    g.Effects.clear();
}

void MoveCursorTo(TGame& g, int column, int row) {
    g.Key(K::KeyHome);
    for (int i = 0; i < column; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Right));
    for (int i = 0; i < row; ++i) g.Key(K::KeyMove, static_cast<int>(TDirection::Down));
}

struct THistoryRow {
    const char* Name;
    std::function<void(TGame&)> Before; // from a new 10x6 game
    std::function<void(TGame&)> Action;
};

const THistoryRow kHistoryTable[] = {
    {"PlaceTheX", [](TGame&) {}, [](TGame& g) { g.Click(Centre(1, 2)); }},
    {"DropByClick", [](TGame& g) { g.Reach(3); }, [](TGame& g) { g.Click(Centre(5, 3)); }},
    {"DropByCarry", [](TGame& g) { g.Reach(4); },
     [](TGame& g) {
         g.In(TInput::Move(Centre(5, 3).X, Centre(5, 3).Y));
         g.Click(Centre(5, 3));
     }},
    {"DropByEnter",
     [](TGame& g) {
         g.Reach(3);
         MoveCursorTo(g, 5, 3);
     },
     [](TGame& g) { g.Key(K::KeyEnter); }},
    {"TakeOffByClick", [](TGame& g) { g.Reach(1); }, [](TGame& g) { g.Click(Centre(5, 1)); }},
    {"TakeOffByEnter",
     [](TGame& g) {
         g.Reach(1);
         MoveCursorTo(g, 5, 1);
     },
     [](TGame& g) { g.Key(K::KeyEnter); }},
    {"TakeOffByKey", [](TGame& g) { g.Reach(1); }, [](TGame& g) { g.Key(K::KeyPiece, 0); }},
    {"TakeOffByPalette", [](TGame& g) { g.Reach(1); }, [](TGame& g) { g.Palette(0); }},
    {"TakeBack", [](TGame& g) { g.Reach(1); }, [](TGame& g) { g.Key(K::TakeBack); }},
    {"TakeBackDuringAChoice", [](TGame& g) { g.Reach(3); }, [](TGame& g) { g.Key(K::TakeBack); }},
    {"Mirror", OnTheMirrorAxis, [](TGame& g) { g.Key(K::Mirror); }},
    {"NewBoard", [](TGame& g) { g.Reach(1); }, [](TGame& g) { g.Key(K::NewBoard); }},
    {"NewBoardAfterAStartOnTheAxis", OnTheMirrorAxis, [](TGame& g) { g.Key(K::NewBoard); }},
    {"TheSameRectangleChosenAgain", [](TGame& g) { g.Reach(1); },
     [](TGame& g) { g.Key(K::NewBoard, 6); }},
};

// Undo takes any action back to the position before it, redo brings it
// again, as often as asked; the icons, the board and the mirror button
// follow, and nothing is chosen afterwards.
TEST(PlayHistory, UndoAndRedoEveryAction) {
    for (const THistoryRow& row : kHistoryTable) {
        SCOPED_TRACE(row.Name);
        TGame g;
        row.Before(g);
        const TPuzzleState before = g.Game;
        const int modeBefore = g.Game.PieceStatus[kPieceX] == kUsed ? 1 : 0;
        row.Action(g);
        const TPuzzleState after = g.Game;
        const int modeAfter = g.Mode();
        ASSERT_FALSE(after == before);
        for (int round = 0; round < 2; ++round) {
            g.Effects.clear();
            g.Key(K::Undo);
            EXPECT_TRUE(g.Game == before);
            EXPECT_EQ(g.Mode(), modeBefore);
            EXPECT_TRUE(g.Has(TEffectKind::BoardChanged));
            EXPECT_EQ(g.Play.SelectedPiece, kNone);
            g.ExpectShownAsItIs();
            g.Key(K::Redo);
            EXPECT_TRUE(g.Game == after);
            EXPECT_EQ(g.Mode(), modeAfter);
            g.ExpectShownAsItIs();
        }
    }
}

// A new action after an undo: what was undone is gone, and undo goes back
// through the new action first.
TEST(PlayHistory, ANewActionDropsWhatWasUndone) {
    TGame g;
    g.Reach(3);
    g.Click(Centre(5, 3)); // the P
    const TPuzzleState withP = g.Game;
    g.Key(K::Undo);
    const TPuzzleState withN = g.Game;
    DropAnywhere(g, 7); // the Z
    const TPuzzleState withZ = g.Game;
    g.Effects.clear();
    g.Key(K::Redo);
    EXPECT_TRUE(g.Game == withZ);
    EXPECT_TRUE(g.Effects.empty());
    g.Key(K::Undo);
    EXPECT_TRUE(g.Game == withN);
    g.Key(K::Redo);
    EXPECT_TRUE(g.Game == withZ);
    EXPECT_FALSE(g.Game == withP);
}

// Undo while a piece is carried waits for it; during a choice it gives the
// choice up first, as take back does.
TEST(PlayHistory, UndoDuringACarryOrAChoice) {
    TGame g;
    g.Reach(4);
    g.Key(K::Undo);
    g.Key(K::Redo);
    EXPECT_EQ(g.Mode(), 4);
    EXPECT_EQ(g.Game.PlacedCount, 1);
    EXPECT_TRUE(g.Effects.empty());

    TGame h;
    h.Reach(3);
    h.Key(K::Undo);
    EXPECT_EQ(h.Mode(), 1);
    EXPECT_EQ(h.Game.PlacedCount, 0);
    h.ExpectShownAsItIs();
}

// One guard: in every mode, an input the guard refuses changes nothing and
// says nothing, and a command that is an input acts exactly when its input
// does; the commands and the rules never disagree.
TEST(Guard, EveryInputAndCommandAgreeInEveryMode) {
    const TInput inputs[] = {
        TInput::Press(Centre(5, 3).X, Centre(5, 3).Y),
        TInput::Release(Centre(5, 3).X, Centre(5, 3).Y),
        TInput::Move(140, 140),
        TInput::PalettePress(geo::IconCentre(2).Y),
        TInput::Of(TInputKind::PaletteRelease),
        TInput::Of(TInputKind::TakeBack),
        TInput::Of(TInputKind::Undo),
        TInput::Of(TInputKind::Redo),
        TInput::Of(TInputKind::Mirror),
        TInput::Of(TInputKind::NewBoard),
        TInput::Of(TInputKind::NewBoard, 4),
        TInput::Of(TInputKind::NewBoard, 9),
        TInput::NewBoardOf(SquareBoard(1), true),
        TInput::NewBoardOf(nullptr, false),
        TInput::Of(TInputKind::Hint),
        TInput::Of(TInputKind::AnalysisEnds),
        TInput::Of(TInputKind::KeyShown),
        TInput::Of(TInputKind::KeyPiece, 2),
        TInput::Of(TInputKind::KeyTile, 1),
        TInput::Of(TInputKind::KeyHome),
        TInput::Of(TInputKind::KeyMove, 1),
        TInput::Of(TInputKind::KeyEnter),
        TInput::Of(TInputKind::KeyTurn, 0),
        TInput::Of(TInputKind::KeyEscape),
    };
    int refused = 0;
    for (int mode = 0; mode <= 4; ++mode) {
        for (const TInput& in : inputs) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " input "
                                            << static_cast<int>(in.Kind) << " " << in.Arg);
            TGame g;
            g.Reach(mode);
            ASSERT_EQ(g.Mode(), mode);
            g.Effects.clear();
            if (InputActs(in, g.Play.PlayMode)) continue;
            ++refused;
            const TPuzzleState game = g.Game;
            const TDrawnState shown = g.Shown();
            g.In(in);
            EXPECT_TRUE(g.Game == game);
            EXPECT_EQ(g.Mode(), mode);
            EXPECT_TRUE(g.Shown() == shown);
            EXPECT_TRUE(g.Effects.empty());
        }
        for (TCommand c : kAllCommands)
            if (const std::optional<TInput> in = InputOf(c)) {
                EXPECT_EQ(CommandActs(c, static_cast<TPlayMode>(mode)),
                          InputActs(*in, static_cast<TPlayMode>(mode)))
                    << "mode " << mode << " command " << static_cast<int>(c);
            }
    }
    EXPECT_GE(refused, 20);
}

// The undo of a new board after a whole game brings every piece back at
// once, every icon used.
TEST(PlayHistory, UndoOfANewBoardAfterAWholeGame) {
    TGame g;
    g.Reach(1);
    for (int p = 1; p < kPaletteCount; ++p) {
        g.Game.PieceStatus[p] = kUsed; // as if placed: the history keeps what is there
        g.Game.PlaceOrder[g.Game.PlacedCount++] = static_cast<std::uint8_t>(p);
    }
    g.Key(K::NewBoard);
    g.Effects.clear();
    g.Key(K::Undo);
    EXPECT_EQ(g.Game.PlacedCount, kPaletteCount);
    for (TIconLook look : g.Shown().Icons) EXPECT_EQ(look, TIconLook::Used);
    EXPECT_EQ(g.Effects.back(), (TEffect{TEffectKind::ModeChanged, 0}));
}

// Another rectangle is an action like any other: undo brings the game on
// the rectangle before back, redo the new one.
TEST(PlayHistory, AnotherRectangleIsUndoneLikeAnyAction) {
    TGame g;
    g.Reach(1);
    const TPuzzleState before = g.Game;
    g.Key(K::NewBoard, 4);
    EXPECT_EQ(g.Shown().Board.AreaWipes, 1u);
    EXPECT_EQ(g.Game.RectKind(), 4);
    EXPECT_EQ(g.Game.PlacedCount, 0);
    const TPuzzleState after = g.Game;
    g.Key(K::Undo);
    EXPECT_TRUE(g.Game == before);
    EXPECT_EQ(g.Game.RectKind(), 6);
    EXPECT_EQ(g.Shown().Board.Board, RectangleBoard(6));
    g.Key(K::Redo);
    EXPECT_TRUE(g.Game == after);
    EXPECT_EQ(g.Mode(), 0);
    g.Key(K::NewBoard, 9); // no such rectangle
    EXPECT_EQ(g.Game.RectKind(), 4);
    EXPECT_TRUE(g.Game == after);
}

// Take back keeps its meaning beside undo: the last piece placed comes off,
// whatever the last action was, and with only the X it beeps and says so.
TEST(PlayHistory, TakeBackIsNotUndo) {
    TGame g;
    g.Reach(1);
    g.Click(Centre(1, 2)); // a click on the X takes nothing off
    g.Palette(9);
    g.Click(geo::TileCentre(0));
    g.Click(Centre(5, 3));
    g.Click(Centre(3, 0)); // the N taken off by a click
    ASSERT_EQ(g.Game.PlacedCount, 1);
    g.Key(K::TakeBack); // the P, not the N back
    EXPECT_EQ(g.Game.PlacedCount, 0);
    EXPECT_EQ(g.Game.Cell(5, 3), kEmptyCell);
    g.Effects.clear();
    g.Key(K::TakeBack);
    EXPECT_EQ(g.Effects,
              (std::vector<TEffect>{{TEffectKind::ClearMessage, 0},
                                    {TEffectKind::Beep, 0},
                                    {TEffectKind::Message, static_cast<int>(TMessage::Naked)}}));
    g.Key(K::Undo); // the take back of the P
    EXPECT_EQ(g.Game.Cell(5, 3), 'P');
    g.Key(K::Undo); // the N's click
    EXPECT_EQ(g.Game.Cell(3, 0), 'N');
}

// The analysis shows its completions through the rules and at its end the
// game is exactly as it was; neither is an action to undo or a change of
// the game for the views.
TEST(PlayHistory, TheAnalysisLeavesTheGameAndItsHistoryAsTheyWere) {
    TGame g;
    g.Reach(1);
    const TPuzzleState before = g.Game;
    std::array<std::uint8_t, kGridSize> found = g.Game.Cells;
    for (int c = 0; c < g.Game.LineCount(); ++c)
        for (int r = 0; r < g.Game.LineLength(); ++r)
            if (found[static_cast<std::size_t>(g.Game.CellIndex(c, r))] == kEmptyCell)
                found[static_cast<std::size_t>(g.Game.CellIndex(c, r))] = 'T';
    g.In(TInput::Shows(found));
    EXPECT_EQ(g.Game.Cells, found);
    EXPECT_EQ(g.Game.PieceStatus[9], kUsed);
    EXPECT_TRUE(g.Effects.empty());
    // The board shows the completion; the palette still shows the game the
    // analysis started from.
    EXPECT_EQ(g.Shown().Board.Cells, found);
    EXPECT_EQ(g.Shown().Icons[9], TIconLook::Normal);
    EXPECT_EQ(g.Shown().Icons[0], TIconLook::Used);
    g.In(TInput::Shows(found));
    g.Key(K::AnalysisEnds);
    EXPECT_TRUE(g.Game == before);
    EXPECT_FALSE(g.Has(TEffectKind::BoardChanged));
    g.Key(K::Undo); // the N's drop, the last action
    EXPECT_EQ(g.Game.PlacedCount, 0);
    g.Key(K::Redo);
    EXPECT_FALSE(g.Play.History.CanRedo());
}

// A position given whole is shown as the game's own changes of position are
// and kept as an action: undo goes back to the position before it. With only
// the X on it, it is the X placed: a game played from there counts; with
// pieces given, the position came to the player, as after redo.
TEST(PlayHistory, ALoadedPositionIsAnActionToUndo) {
    TGame g;
    g.Reach(3);
    const TPuzzleState before = g.Game;
    TPuzzleState position = GameOfRectangle(6);
    ApplyXStart(position, 2);
    g.Effects.clear();
    g.In(TInput::Loads(position));
    EXPECT_TRUE(g.Game == position);
    EXPECT_EQ(g.Mode(), 1);
    EXPECT_TRUE(g.Has(TEffectKind::BoardChanged));
    EXPECT_FALSE(g.Play.Travelled);
    g.Key(K::Undo);
    EXPECT_TRUE(g.Game == before);
    g.Key(K::Redo);
    EXPECT_TRUE(g.Game == position);

    TPuzzleState given = position;
    for (int a = 0; given.PlacedCount == 0 && a < kGridSize; ++a) PlacePiece(given, 0, 0, a);
    ASSERT_EQ(given.PlacedCount, 1);
    g.In(TInput::Loads(given));
    EXPECT_TRUE(g.Game == given);
    EXPECT_TRUE(g.Play.Travelled);
}

// A hint is for the board as it is: while a piece is carried the panel says
// why there is none; before the X there is nothing to hint at.
TEST(PlayRules, HintAsksTheWindowOrSaysWhyNot) {
    TGame g;
    g.Key(K::Hint);
    EXPECT_TRUE(g.Effects.empty());
    g.Reach(3);
    g.Key(K::Hint);
    EXPECT_EQ(g.Effects, (std::vector<TEffect>{{TEffectKind::Hint, 0}}));
    g.Click(geo::TileCentre(0)); // carried
    g.Effects.clear();
    g.Key(K::Hint);
    EXPECT_EQ(g.Effects, (std::vector<TEffect>{
                             {TEffectKind::Message, static_cast<int>(TMessage::HintWhileCarry)}}));
    EXPECT_EQ(g.Mode(), 4);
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
    h.Game = GameOfRectangle(3);
    ResetPlay(h.Play, h.Game);
    EXPECT_EQ(h.Play.Cursor, (TCell{9, 2}));
    EXPECT_TRUE(h.Play.CursorShown);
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

// The mirror button follows the X start's axis through undo, redo and a new
// board.
TEST(PlayShown, TheMirrorButtonFollowsTheStart) {
    TGame g;
    g.Key(K::NewBoard, 4);
    EXPECT_EQ(g.Shown().Mirror, TMirrorLook::Hidden);
    OnTheMirrorAxis(g);
    EXPECT_EQ(g.Shown().Mirror, TMirrorLook::LeftRight);
    g.Key(K::Undo);
    g.Key(K::Undo);
    g.Key(K::Undo); // the X taken off
    EXPECT_EQ(g.Shown().Mirror, TMirrorLook::Hidden);
    g.Key(K::Redo);
    EXPECT_EQ(g.Shown().Mirror, TMirrorLook::LeftRight);
    g.Key(K::NewBoard);
    EXPECT_EQ(g.Shown().Mirror, TMirrorLook::Hidden);
    g.Key(K::NewBoard, 3);
    g.Click(Centre(2, 1)); // every 20x3 start lies on the middle row
    EXPECT_EQ(g.Shown().Mirror, TMirrorLook::TopBottom);
}

} // namespace
} // namespace zz
