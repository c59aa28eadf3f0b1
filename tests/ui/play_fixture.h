#pragma once
// A main window in a fresh folder with scripted desktop services, and the
// mouse actions of play as Qt Test events: choose a rectangle's start, press
// and release a palette slot, click an orientation slot, click a board cell,
// carry the chosen piece over the board and drop it. A position is reached
// by playing it or by loading it whole through the window's own path
// (LoadPosition), never by writing the window's fields.
#include "core/geometry.h"
#include "core/xstart.h"
#include "draw/board_drawing.h"
#include "tests/support/boards.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/form_parts.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/paint_spy.h"
#include "ui/dialogs.h"
#include "ui/main_form.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>

namespace zz::test {

// The position of rectangle kind with the X on start k, loaded (PlayMode 1).
inline void LoadStarted(TMainForm& form, int kind, int k) {
    TPuzzleState position = GameOfRectangle(kind);
    ApplyXStart(position, k);
    form.LoadPosition(position);
}
// The completed board of rectangle kind from start k, loaded: as just after
// its last piece was placed (PlayMode 1).
inline void LoadCompleted(TMainForm& form, int kind, int start) {
    TPuzzleState position;
    LoadCompletedBoard(position, kind, start);
    form.LoadPosition(position);
}

// Plays to the given mode (0..4) with the inputs of the mouse: a choice in
// hand given up by the right button, the X on the board's first start, the
// first free piece chosen, its orientation 0, picked up. Mode 0: the same
// board again, empty.
inline void PlayToMode(TMainForm& form, int mode) {
    for (int i = 0; i < 2 && ModeNumber(form.PlayState().PlayMode) > 1; ++i) {
        form.Input(TInput::Press(0, 0, TButton::Right));
        form.Input(TInput::Release(0, 0, TButton::Right));
    }
    if (mode == 0) {
        if (form.PlayState().PlayMode != TPlayMode::ChooseX)
            form.Input(TInput::NewBoardOf(nullptr, false));
        return;
    }
    const auto click = [&](TPoint at) {
        form.Input(TInput::Press(at.X, at.Y));
        form.Input(TInput::Release(at.X, at.Y));
    };
    if (form.PlayState().PlayMode == TPlayMode::ChooseX) {
        const TCell x = form.Game().Board->Starts().front().Place.Centre;
        click(geo::CellCentre(x.Column, x.Row));
    }
    if (mode >= 2) {
        int p = 0;
        while (p < kPaletteCount && form.Game().PieceStatus[p] == kUsed) ++p;
        form.Input(TInput::PalettePress(geo::IconCentre(p).Y));
        form.Input(TInput::Of(TInputKind::PaletteRelease));
    }
    if (mode >= 3) click(geo::TileCentre(0));
    if (mode >= 4) click(geo::TileCentre(0));
    EXPECT_EQ(ModeNumber(form.PlayState().PlayMode), mode);
}

// The player's name through the user dialog, as the player changes it
// (once the game is past its X start, when the command acts).
inline void RenameThroughTheDialog(TMainForm& form, const QString& name) {
    if (form.PlayState().PlayMode == TPlayMode::ChooseX) PlayToMode(form, 1);
    TOnNextModal driver([=](QWidget* w) {
        auto* dialog = qobject_cast<TUserDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->EditUser->setText(name);
        QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
    });
    form.Execute(TCommand::User);
    EXPECT_TRUE(driver.Seen);
}

// The rectangle dialog moved to `at` by the player and closed by OK, which
// stores its place (and chooses the rectangle it shows).
inline void PlaceRectDialog(TMainForm& form, QPoint at) {
    TOnNextModal driver([=](QWidget* w) {
        auto* dialog = qobject_cast<TRectDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->move(at);
        QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
    });
    form.Execute(TCommand::ChoiceRect);
    EXPECT_TRUE(driver.Seen);
    EXPECT_EQ(form.PlayerSettings().RectDlgPos, (TWindowPos{at.x(), at.y()}));
}

class PlayFixture : public ::testing::Test {
protected:
    // Shown, so that Qt Test's mouse moves reach the board picture.
    void SetUp() override {
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    // The middle of a board cell.
    static QPoint CellPoint(int column, int row) { return Q(geo::CellCentre(column, row)); }
    // Where the pointer puts the moving image exactly over the board's cells.
    static QPoint AimPoint(int column, int row) { return Q(geo::AimPoint(column, row)); }
    // The middle of the orientation panel's slot for orientation e.
    static QPoint SlotPoint(int e) { return Q(geo::TileCentre(e)); }
    static QPoint Q(TPoint p) { return {p.X, p.Y}; }

    // The empty board of another rectangle in PlayMode 0: the rectangle
    // chosen, as its dialog chooses it.
    void UseRectangle(int kind) { Form.Input(TInput::Of(TInputKind::NewBoard, kind)); }
    // Clicks the centre of start k (1-based) of rectangle kind.
    void StartGame(int kind = 6, int k = 1) {
        if (Form.Game().RectKind() != kind) UseRectangle(kind);
        const TCell at =
            RectangleBoard(kind)->Starts()[static_cast<std::size_t>(k - 1)].Place.Centre;
        ClickBoard(CellPoint(at.Column, at.Row));
    }

    void PressSlot(int k, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(PiecePictureOf(Form), button, {}, QPoint(15, 30 * k + 15));
    }
    void ReleaseSlot(int k, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(PiecePictureOf(Form), button, {}, QPoint(15, 30 * k + 15));
    }
    void ClickSlot(int k, Qt::MouseButton button = Qt::LeftButton) {
        PressSlot(k, button);
        ReleaseSlot(k, button);
    }
    void ClickBoard(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(BoardPictureOf(Form), button, {}, p);
    }
    void ClickCell(int column, int row, Qt::MouseButton button = Qt::LeftButton) {
        ClickBoard(CellPoint(column, row), button);
    }
    void ClickOrient(int e) { ClickBoard(SlotPoint(e)); }
    void MoveTo(QPoint p) { QTest::mouseMove(BoardPictureOf(Form), p); }
    void ClickBack() { QTest::mouseClick(TakeBackButtonOf(Form), Qt::LeftButton); }

    // Chooses the piece and its orientation (PlayMode 3).
    void Choose(int piece, int orient) {
        ClickSlot(piece);
        ClickOrient(orient);
    }
    // Chooses and picks up the piece (PlayMode 4), the image at the slot.
    void PickUp(int piece, int orient) {
        Choose(piece, orient);
        ClickOrient(orient);
    }
    // Drops a piece by clicking its anchor cell.
    void Place(const TMove& m) {
        Choose(m.Piece, m.Orient);
        ClickCell(m.Column, m.Row);
    }
    // Carries a piece from its slot over the board, through the given
    // points, and drops it with its anchor on the move's cell.
    void Carry(const TMove& m, std::initializer_list<QPoint> via = {}) {
        PickUp(m.Piece, m.Orient);
        for (QPoint p : via) MoveTo(p);
        MoveTo(AimPoint(m.Column, m.Row));
        ClickBoard(AimPoint(m.Column, m.Row));
    }

    // The colour in the middle of a board cell.
    QRgb CellColour(int column, int row) const {
        return BoardPictureOf(Form)->Image().pixel(CellPoint(column, row));
    }

    TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};
};

} // namespace zz::test
