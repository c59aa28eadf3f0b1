/*
 * These tests drive the main window through its buttons and menu actions and check how changing
 * the rectangle or asking for a new board affects the game in play. The fixture owns one form per
 * test. Its helpers bring a game under way, work the modal rectangle dialog from inside the button
 * click that opens it, and compare the board's pixels with the stored pictures. A confirmed choice
 * must put the game back to mode 0 with an empty board, while a cancelled dialog or a refused
 * question must leave cells, picture and mode as they were.
 */
#include "core/rules.h"
#include "draw/board_drawing.h"
#include "draw/drawing.h"
#include "draw/pictures.h"
#include "store/shape_file.h"
#include "tests/support/boards.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "ui/dialogs.h"
#include "ui/main_form.h"
#include "ui/placement.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace zz {
using namespace zz::test;
namespace {

class RectChoiceTest : public ::testing::Test {
protected:
    // The window has to be shown first: a child widget counts as visible only when its ancestors
    // are, and the tests check the mirror button with isVisible().
    RectChoiceTest() { Form.show(); }

    // A game under way: the X at a start, then the pieces given, each at the
    // first place it fits.
    void PlayStart(int column, int row, std::initializer_list<int> pieces = {}) {
        // Presses the middle of a cell: the board begins at pixel 30, cells are 25 wide and 12 is
        // half a cell. Column 1, row 2 gives (67, 92).
        QTest::mousePress(BoardPictureOf(Form), Qt::LeftButton, {},
                          QPoint(30 + 25 * column + 12, 30 + 25 * row + 12));
        ASSERT_EQ(ModeNumber(Form.PlayState().PlayMode), 1);
        // The pieces go into a copy, which the form then takes over as a whole through
        // LoadPosition.
        TPuzzleState position = Form.Game();
        for (int p : pieces) {
            for (int a = 0; a < kGridSize && !PlacePiece(position, p, 0, a); ++a) {
            }
        }
        Form.LoadPosition(position);
    }

    // Opens the rectangle dialog, lets `act` work on it, and reports whether it opened.
    bool ChooseRectangle(const std::function<void(TRectDlg*)>& act) {
        // The driver must exist before the click, because the dialog runs inside it. The act has
        // to end the dialog, since callers check the outcome once the click has returned.
        test::TOnNextModal driver([&](QWidget* w) {
            auto* dialog = qobject_cast<TRectDlg*>(w);
            // ASSERT works here because the lambda returns void; in ChooseRectangle itself, which
            // returns bool, it would not compile.
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
        RectButtonOf(Form)->click();
        return driver.Seen;
    }

    // The board picture shows the empty board of kind with its start marks.
    void ExpectEmptyBoardOf(int kind) {
        const TRect source = BoardSourceRect(kind);
        const QImage& board = BoardPictureOf(Form)->Image();
        const QImage expected = Pictures().EmptyBoards.copy(ToQRect(source));
        EXPECT_EQ(board.copy(30, 30, source.Width(), source.Height()), expected) << kind;
    }

    // The cells as text, so that a test can compare whole boards or search for characters that an
    // empty board does not have.
    std::string Cells() const {
        return std::string(Form.Game().Cells.begin(), Form.Game().Cells.end());
    }

    // The order of these members matters: the directory and the services are built before the form
    // and destroyed after it, and the form is handed the services when it is built.
    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};
};

TEST_F(RectChoiceTest, DialogChecksTheCurrentRectangleAndStartsAFreshBoard) {
    PlayStart(1, 2, {0, 9});
    EXPECT_TRUE(ChooseRectangle([this](TRectDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("新長方形選択"));
        EXPECT_EQ(d->size(), QSize(298, 192));
        // Never placed: centred on the game's window.
        EXPECT_EQ(d->pos(),
                  CentreOn(Form.frameGeometry(), d->frameGeometry().size(), ScreenAreas()));
        EXPECT_TRUE(d->RBtn6->isChecked());
        EXPECT_FALSE(d->RBtn3->isChecked() || d->RBtn4->isChecked() || d->RBtn5->isChecked());
        d->RBtn4->click();
        QTest::mouseClick(d->BtnOk, Qt::LeftButton);
    }));
    const TPuzzleState& s = Form.Game();
    EXPECT_EQ(s.RectKind(), 4);
    // The kind is the short side of a 60-cell board, so kind 4 has 60 / 4 = 15 lines.
    EXPECT_EQ(s.LineCount(), 15);
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 0);
    EXPECT_EQ(s.PlacedCount, 0);
    for (std::uint8_t st : s.PieceStatus) EXPECT_EQ(st, kFree);
    // The literal is two characters, a backslash and B. Finding no other character means that
    // neither the X nor a piece is left in the cells.
    EXPECT_EQ(Cells().find_first_not_of("\\B"), std::string::npos);
    EXPECT_EQ(Form.Message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
    EXPECT_EQ(PiecePictureOf(Form)->Image(), Pictures().PiecePicture);
    ExpectEmptyBoardOf(4);
    EXPECT_FALSE(MirrorButtonOf(Form)->isVisible());
}

TEST_F(RectChoiceTest, SameRectangleConfirmedEmptiesTheBoard) {
    PlayStart(2, 2, {3});
    EXPECT_TRUE(ChooseRectangle([](TRectDlg* d) { QTest::mouseClick(d->BtnOk, Qt::LeftButton); }));
    EXPECT_EQ(Form.Game().RectKind(), 6);
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 0);
    EXPECT_EQ(Cells().find_first_not_of("\\B"), std::string::npos);
    ExpectEmptyBoardOf(6);
    // The white fill took the board's right and bottom frame lines, which the
    // empty board's copy does not cover; everything else is the first picture.
    QImage expected = Pictures().BoardPicture;
    // The 10x6 board covers 250 by 150 pixels from (30, 30), so its last column is x = 279 and its
    // last row y = 179.
    for (int y = 30; y < 180; ++y) expected.setPixel(279, y, 0xFFFFFFFF);
    for (int x = 30; x < 280; ++x) expected.setPixel(x, 179, 0xFFFFFFFF);
    EXPECT_EQ(BoardPictureOf(Form)->Image(), expected);
}

TEST_F(RectChoiceTest, FromTwentyByThreeToTenBySixLeavesNoTraceOfTheLongBoard) {
    ChooseRectangle([](TRectDlg* d) {
        d->RBtn3->click();
        d->BtnOk->click();
    });
    ASSERT_EQ(Form.Game().RectKind(), 3);
    // Puts the X on the long board, so the change back to 10x6 has a game to clear as well as a
    // larger picture.
    PlayStart(5, 1);
    ChooseRectangle([](TRectDlg* d) {
        d->RBtn6->click();
        d->BtnOk->click();
    });
    ASSERT_EQ(Form.Game().RectKind(), 6);
    const QImage& img = BoardPictureOf(Form)->Image();
    int notWhite = 0;
    // Scans the height of the 10x6 board across the width of the 20x3 one. Pixels inside the
    // current board are left out here and compared by ExpectEmptyBoardOf below. Counting them
    // gives one failure with a number instead of one for each pixel.
    for (int y = 30; y < 180; ++y)
        for (int x = 30; x < 529; ++x)
            if (!Form.Game().BoardRect().Contains(x, y)) notWhite += img.pixel(x, y) != 0xFFFFFFFF;
    EXPECT_EQ(notWhite, 0);
    ExpectEmptyBoardOf(6);
}

TEST_F(RectChoiceTest, CancelKeepsTheBoardAndTheMirrorButtonButClosesViewers) {
    ChooseRectangle([](TRectDlg* d) { // every 20x3 start lies on the mirror axis
        d->RBtn3->click();
        d->BtnOk->click();
    });
    PlayStart(4, 1, {0});
    ASSERT_TRUE(MirrorButtonOf(Form)->isVisible());
    // A saved shape of 20x3 in the file of every 20x3 start, so that the
    // completed-shape viewer can open.
    TPuzzleState saved;
    // The helper's own fatal failures would end only the helper; the wrapper makes them end this
    // test too.
    ASSERT_NO_FATAL_FAILURE(test::LoadCompletedBoard(saved, 3, 1));
    ASSERT_TRUE(AppendShapeRecord(saved, Form.PlayerSettings().UserName, {}));
    ShapesButtonOf(Form)->click();
    ASSERT_NE(Form.ShapeViewer(), nullptr);
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN320.DAT", "BQUIN320.DAT");
    AnswersButtonOf(Form)->click();
    ASSERT_NE(Form.AnswerViewer(), nullptr);
    // The state to compare with is taken after both viewers are open, just before the dialog is
    // asked for.
    const std::string before = Cells();
    const QImage picture = BoardPictureOf(Form)->Image();
    const TWindowPos stored = Form.PlayerSettings().RectDlgPos;
    EXPECT_TRUE(ChooseRectangle([&](TRectDlg* d) {
        // Both viewers closed before the dialog shows.
        EXPECT_EQ(Form.ShapeViewer(), nullptr);
        EXPECT_EQ(Form.AnswerViewer(), nullptr);
        // Another kind is chosen and the dialog moved before Cancel, so a choice or position that
        // slipped through would show in the checks below.
        d->RBtn5->click();
        d->move(400, 410);
        QTest::mouseClick(d->BtnCan, Qt::LeftButton);
    }));
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(Form.Game().RectKind(), 3);
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 1);
    EXPECT_EQ(Form.Game().PlacedCount, 1);
    EXPECT_EQ(BoardPictureOf(Form)->Image(), picture);
    EXPECT_TRUE(MirrorButtonOf(Form)->isVisible());      // the game goes on, mirror and all
    EXPECT_EQ(Form.PlayerSettings().RectDlgPos, stored); // cancel stores nothing
    // ... and the mirror still works.
    MirrorButtonOf(Form)->click();
    EXPECT_NE(BoardPictureOf(Form)->Image(), picture);
}

TEST_F(RectChoiceTest, ConfirmedPositionReachesTheSettingsFileAtClose) {
    ChooseRectangle([](TRectDlg* d) {
        d->move(321, 123);
        d->BtnOk->click();
    });
    // OK puts the position into the settings in memory; the file is read only after the form has
    // closed.
    EXPECT_EQ(Form.PlayerSettings().RectDlgPos, (TWindowPos{321, 123}));
    Form.close();
    const std::string ini = test::ReadFileBytes("ZOZID32.INI");
    EXPECT_NE(ini.find("RectDlgLeft=321\r\nRectDlgTop=123\r\n"), std::string::npos);
}

TEST_F(RectChoiceTest, DialogOnlyBeforeAPieceIsChosen) {
    for (int mode : {2, 3, 4}) {
        PlayToMode(Form, mode);
        // No dialog is expected. If one did open, the driver would close it, so the test would
        // fail on Seen instead of waiting for an answer.
        test::TOnNextModal driver([](QWidget* w) { w->close(); });
        RectButtonOf(Form)->click();
        RectActionOf(Form)->trigger();
        EXPECT_FALSE(driver.Seen) << mode;
    }
}

TEST_F(RectChoiceTest, NewBoardAsksFirstAndNoKeepsEverything) {
    NewBoardButtonOf(Form)->click(); // before the X start: nothing at all
    EXPECT_TRUE(Services.Questions.empty());

    PlayStart(1, 2, {0, 4});
    // A saved shape of 10x6 in this start's file.
    TPuzzleState saved;
    ASSERT_NO_FATAL_FAILURE(test::LoadCompletedBoard(saved, 6, 1));
    ASSERT_TRUE(AppendShapeRecord(saved, Form.PlayerSettings().UserName, {}));
    ShapesButtonOf(Form)->click();
    ASSERT_NE(Form.ShapeViewer(), nullptr);
    const std::string before = Cells();
    const QImage picture = BoardPictureOf(Form)->Image();

    Services.Answers = {false};
    NewBoardButtonOf(Form)->click();
    // Fatal, because the next two lines read the first element.
    ASSERT_EQ(Services.Questions.size(), 1u);
    EXPECT_EQ(Services.Questions[0], "現在の駒組みが失われますがいいですか？");
    EXPECT_EQ(Services.QuestionKinds[0], TQuestionKind::Information);
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(Form.Game().PlacedCount, 2);
    EXPECT_NE(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(BoardPictureOf(Form)->Image(), picture);

    // The second request goes through the menu action, so both ways of asking for a new board are
    // covered.
    Services.Answers = {true};
    NewBoardActionOf(Form)->trigger();
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(ModeNumber(Form.PlayState().PlayMode), 0);
    EXPECT_EQ(Form.Game().PlacedCount, 0);
    EXPECT_EQ(Form.Game().RectKind(), 6);
    EXPECT_EQ(Cells().find_first_not_of("\\B"), std::string::npos);
    EXPECT_EQ(Form.Message(), QStringLiteral("駒Ｘを置く位置を＊から選択"));
    // The whole picture matches the first one, frame lines included, unlike after confirming the
    // same rectangle in the dialog.
    EXPECT_EQ(BoardPictureOf(Form)->Image(), Pictures().BoardPicture);
    EXPECT_EQ(PiecePictureOf(Form)->Image(), Pictures().PiecePicture);
}

} // namespace
} // namespace zz
