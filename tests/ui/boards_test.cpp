// The boards beside the four rectangles, played in the real window: chosen
// in the board dialog, played by the mouse to a solution, saved, browsed in
// both viewers with the found mark, and the choice undone.
#include "core/game_clock.h"
#include "solve/solver.h"
#include "store/board_file.h"
#include "store/shape_file.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/board_dialog.h"
#include "ui/board_editor.h"
#include "ui/shape_viewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <filesystem>
#include <memory>
#include <vector>

namespace zz::test {
namespace {

class BoardsTest : public PlayFixture {
protected:
    // The board dialog, answered by choosing the board of that row.
    void ChooseInDialog(int row) {
        TOnNextModal driver([row](QWidget* w) {
            auto* dialog = qobject_cast<TBoardDlg*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->List->setCurrentRow(row);
            QTest::mouseClick(dialog->BtnOk, Qt::LeftButton);
        });
        Form.Execute(TCommand::ChooseBoard);
        ASSERT_TRUE(driver.Seen);
    }
    // The pieces of the first solution the search finds from the position.
    std::vector<TMove> FirstSolution() const {
        std::vector<TMove> moves;
        const TPuzzleState& s = Form.Game();
        TSolver(s).SolveAll(s, [&](const TSolution& solution) {
            for (const TPlacement& p : solution.Placements())
                moves.push_back(
                    {p.Piece, p.Orient, p.Anchor / s.LineStride(), p.Anchor % s.LineStride()});
            return false;
        });
        return moves;
    }
};

TEST_F(BoardsTest, TheSquareWithItsHoleIsPlayedSavedAndBrowsed) {
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN88C.DAT", "BQUIN88C.DAT");
    const std::vector<TBoardRef> boards = BuiltInBoards();
    ASSERT_EQ(boards[4], SquareBoard(1));
    const QImage before = BoardPictureOf(Form)->Image();
    ChooseInDialog(4);
    ASSERT_EQ(Form.Game().Board, SquareBoard(1));
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 0);
    // The hole stays white, the rest of the board is cells; the 10x6 is gone.
    EXPECT_EQ(CellColour(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(CellColour(7, 7), qRgb(0, 0, 0));
    EXPECT_EQ(CellColour(9, 0), qRgb(255, 255, 255));

    // The X on start 1, then the first solution piece by piece.
    const TCell start = SquareBoard(1)->Starts()[0].Place.Centre;
    ClickCell(start.Column, start.Row);
    ASSERT_EQ(Form.Game().XStart, 1);
    const std::vector<TMove> moves = FirstSolution();
    ASSERT_EQ(moves.size(), 11u);
    for (const TMove& m : moves) Place(m);
    ASSERT_TRUE(GameComplete(Form.Game()));
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) {
            const bool hole = c >= 3 && c <= 4 && r >= 3 && r <= 4;
            EXPECT_EQ(CellColour(c, r) == qRgb(255, 255, 255), hole) << c << "," << r;
        }

    // Saved into the start's own file, found again as the same shape.
    Services.DefaultAnswer = true;
    Form.Execute(TCommand::SaveShape);
    EXPECT_EQ(ShapeRecordCount("QUINW8C_1.ANS"), 1);
    EXPECT_TRUE(FindSameShape(Form.Game()));

    // The completed-shape viewer shows it on the square's board.
    Form.Execute(TCommand::ToggleShapeViewer);
    ASSERT_TRUE(Form.ShapeViewer());
    EXPECT_EQ(Form.ShapeViewer()->windowTitle(), QStringLiteral("完成形閲覧 8×8 中央の穴"));
    Form.Execute(TCommand::ToggleShapeViewer);

    // The all-answers viewer: start 1's block, the solution played marked found.
    Form.Execute(TCommand::ToggleAnswerViewer);
    ASSERT_TRUE(Form.AnswerViewer());
    TAnswerViewer* v = Form.AnswerViewer();
    EXPECT_EQ(v->windowTitle(), QStringLiteral("全解答閲覧 8×8 中央の穴"));
    EXPECT_EQ(v->RecordScroll->minimum(), 0);
    EXPECT_EQ(v->RecordScroll->maximum(), 18);
    EXPECT_EQ(v->FoundCount(), 1);
    Form.Execute(TCommand::ToggleAnswerViewer);

    // The new board and the choice are undone like any action: back to the
    // empty square, then to the 10x6 as it was.
    Form.Input(TInput::Of(TInputKind::NewBoard)); // the same board again
    ASSERT_EQ(Form.Game().PlacedCount, 0);
    Form.Input(TInput::Of(TInputKind::Undo));
    EXPECT_TRUE(GameComplete(Form.Game()));
    for (std::size_t i = 0; i <= moves.size() + 1; ++i) Form.Input(TInput::Of(TInputKind::Undo));
    EXPECT_EQ(Form.Game().Board, RectangleBoard(6));
    EXPECT_EQ(BoardPictureOf(Form)->Image().copy(31, 31, 248, 148), before.copy(31, 31, 248, 148));
    // Nothing of the taller square is left under the 10x6.
    const QImage& now = BoardPictureOf(Form)->Image();
    for (int y = 181; y < 232; ++y)
        for (int x = 30; x < 232; ++x)
            ASSERT_EQ(now.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

// The dialog lists every board, the rectangles first as the rectangle
// dialog orders them, and a cancelled choice keeps the game.
TEST_F(BoardsTest, TheDialogListsEveryBoardAndACancelKeepsTheGame) {
    ClickCell(1, 2);
    const TPuzzleState game = Form.Game();
    TOnNextModal driver([](QWidget* w) {
        auto* dialog = qobject_cast<TBoardDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        QStringList names;
        for (int i = 0; i < dialog->List->count(); ++i) names << dialog->List->item(i)->text();
        EXPECT_EQ(names, (QStringList{QStringLiteral("10×6"), QStringLiteral("12×5"),
                                      QStringLiteral("15×4"), QStringLiteral("20×3"),
                                      QStringLiteral("8×8 中央の穴"), QStringLiteral("8×8 隅の穴"),
                                      QStringLiteral("8×8 辺の穴"),
                                      QStringLiteral("8×8 中央を外れた穴")}));
        EXPECT_EQ(dialog->List->currentRow(), 0); // the board played
        QTest::keyClick(dialog->List, Qt::Key_Down);
        QTest::mouseClick(dialog->BtnCan, Qt::LeftButton);
    });
    Form.Execute(TCommand::ChooseBoard);
    ASSERT_TRUE(driver.Seen);
    EXPECT_TRUE(Form.Game() == game);
}

// The editor driven as a player would; checked once it is played. A failed
// check leaves it open for the caller to close.
void DrawTheWideBoard(TBoardEditor* editor, bool& checked) {
    TBoardGrid* grid = editor->Grid;
    const int px = TBoardGrid::kCellPixels;
    // Two cells by the mouse: a press marks, a drag marks what it crosses.
    QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(px / 2, px / 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(px + px / 2, px / 2),
                     grid->mapToGlobal(QPointF(px + px / 2, px / 2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(px + px / 2, px / 2));
    EXPECT_EQ(editor->Status->text(), QStringLiteral("2 / 60 マス"));
    // A third by the keys, then cleared again by them.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->Cells().CellCount(), 3);
    QTest::keyClick(grid, Qt::Key_Space);
    // Sixty cells too tall for the window, and in two pieces: no count, no play.
    grid->SetCells(TBoard(3, 20));
    EXPECT_EQ(editor->Status->text(),
              QStringLiteral("60 マス：盤が大きすぎます（20×6 か 14×8 まで）"));
    EXPECT_FALSE(editor->BtnPlay->isEnabled());
    TBoard apart(13, 5);
    for (int r = 0; r < 5; ++r) apart.Set(6, r, false);
    grid->SetCells(apart);
    EXPECT_EQ(editor->Status->text(), QStringLiteral("60 マス：つながっていません"));
    EXPECT_FALSE(editor->BtnPlay->isEnabled());
    // 10 columns of 6 rows: counted in the background, then named and played.
    grid->SetCells(TBoard(10, 6));
    QSignalSpy counted(editor, &TBoardEditor::CountDone);
    ASSERT_TRUE(counted.wait(20000));
    EXPECT_EQ(editor->Solutions(), 2339);
    EXPECT_EQ(editor->Status->text(), QStringLiteral("60 マス：解 2339 通り"));
    EXPECT_FALSE(editor->BtnPlay->isEnabled()); // no name yet
    editor->Name->setText(QStringLiteral("横長"));
    EXPECT_TRUE(editor->BtnPlay->isEnabled());
    checked = true;
    QTest::mouseClick(editor->BtnPlay, Qt::LeftButton);
}

// The editor: cells marked by the mouse and the keys, the count of cells and
// whether they hang together said at once, the solutions counted in the
// background; the board named, kept in the player's file and played.
TEST_F(BoardsTest, ABoardDrawnIsCountedKeptAndPlayed) {
    bool checked = false;
    const auto drawing = [&](QWidget* w) {
        auto* editor = qobject_cast<TBoardEditor*>(w);
        ASSERT_NE(editor, nullptr);
        DrawTheWideBoard(editor, checked);
        if (!checked) editor->reject();
    };
    // The board dialog's button, then the editor once the dialog has gone.
    std::unique_ptr<TOnNextModal> editorDriver;
    TOnNextModal driver([&](QWidget* w) {
        auto* dialog = qobject_cast<TBoardDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->BtnNew, Qt::LeftButton);
        editorDriver = std::make_unique<TOnNextModal>(drawing);
    });
    Form.Execute(TCommand::ChooseBoard);
    ASSERT_TRUE(checked);
    ASSERT_EQ(Form.Game().Board->Family(), TBoardFamily::Player);
    EXPECT_EQ(Form.Game().Board->Source().Name, "横長");
    EXPECT_EQ(Form.Game().LineCount(), 10);
    EXPECT_EQ(Form.Game().LineLength(), 6);
    TBoardFileContent own;
    TFileError error;
    ASSERT_TRUE(ReadBoardFile("ZOZID32.BRD", own, error));
    ASSERT_EQ(own.Boards.size(), 1u);
    EXPECT_EQ(own.Boards[0], (TPlayerBoard{"横長", TBoard(10, 6)}));
    // Its best times have keys of its own.
    const TPuzzleState game = GameWithX(Form.Game().Board, 1);
    EXPECT_EQ(BestTimeKey(game), Form.Game().Board->Id() + "-9001");

    // The next dialog lists it after the built-in boards.
    TOnNextModal again([](QWidget* w) {
        auto* dialog = qobject_cast<TBoardDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->List->count(), 9);
        EXPECT_EQ(dialog->List->item(8)->text(), QStringLiteral("横長"));
        EXPECT_EQ(dialog->List->currentRow(), 8);
        QTest::mouseClick(dialog->BtnCan, Qt::LeftButton);
    });
    Form.Execute(TCommand::ChooseBoard);
    EXPECT_TRUE(again.Seen);
}

// Screenshots for the README: the 8x8 square mid-game.
TEST_F(BoardsTest, DISABLED_Screenshots) {
    const QString folder = qEnvironmentVariable("ZZ_SCREENSHOT_DIR");
    ASSERT_FALSE(folder.isEmpty());
    ChooseInDialog(4);
    const TCell start = SquareBoard(1)->Starts()[2].Place.Centre;
    ClickCell(start.Column, start.Row);
    const std::vector<TMove> moves = FirstSolution();
    ASSERT_EQ(moves.size(), 11u);
    for (std::size_t i = 0; i < 6; ++i) Place(moves[i]);
    Choose(moves[6].Piece, moves[6].Orient);
    EXPECT_TRUE(Form.grab().save(folder + QStringLiteral("/board-8x8.png")));

    // The editor with a board drawn and counted.
    TBoardEditor editor(&Form);
    // The 8x8 square without its corners, a little down and right of the grid's corner.
    TBoard cross(10, 10, false);
    for (int c = 1; c < 9; ++c)
        for (int r = 1; r < 9; ++r)
            if (!((c == 1 || c == 8) && (r == 1 || r == 8))) cross.Set(c, r, true);
    editor.Grid->SetCells(cross);
    editor.Name->setText(QStringLiteral("角なし"));
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy counted(&editor, &TBoardEditor::CountDone);
    if (!editor.Solutions()) counted.wait(60000);
    EXPECT_TRUE(editor.grab().save(folder + QStringLiteral("/board-editor.png")));
}

} // namespace
} // namespace zz::test
