#include "core/rect_config.h"
#include "core/xstart.h"
#include "draw/pictures.h"
#include "platform/sjis.h"
#include "store/shape_file.h"
#include "tests/support/boards.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "ui/main_form.h"
#include "ui/show_pat.h"

#include <QPixmap>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zz {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

constexpr TLocalTime kClock{2001, 2, 3, 9, 5};

std::string Bytes(const TShapeRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

QRgb ColourOf(const TPuzzleState& s, std::uint8_t letter) {
    const TColour c = s.PieceColours[PieceIndexOfLetter(letter)];
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class ShapesTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};

    void SetUp() override { Form.show(); }

    void Complete(int rectKind, int start) {
        ASSERT_NO_FATAL_FAILURE(test::LoadCompletedBoard(Form.State, rectKind, start));
        Form.Play.PlayMode = TPlayMode::ChoosePiece; // the last piece just placed
    }
    void Save() { QTest::mouseClick(Form.SaveButton, Qt::LeftButton); }
    void Toggle() { QTest::mouseClick(Form.ShapesButton, Qt::LeftButton); }
    // Saves the board as it stands, bypassing the command.
    void Store(const TLocalTime& time = kClock) {
        ASSERT_TRUE(AppendShapeRecord(Form.State, Form.Settings.UserName, time));
    }
    TShowPat* Viewer() { return Form.ShowPat; }
    bool ViewerShown() { return Form.ShowPat && Form.ShowPat->isVisible(); }
    QRgb Pixel(int x, int y) { return Form.ShowPat->PatImg->Image().pixel(x, y); }
};

// Below eleven pieces, and while the command may not act at all.
TEST_F(ShapesTest, SaveRefusesAnIncompleteBoard) {
    Complete(6, 1);
    Form.State.PlacedCount = 10;
    Form.SetMessage(QStringLiteral("前"));
    Save();
    EXPECT_EQ(Services.Events, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_EQ(Form.Message(), QStringLiteral("まだ完成してまへん！ ﾒﾒ"));
    EXPECT_FALSE(std::filesystem::exists("QUINW6_1.ANS"));

    Services.Events.clear();
    Form.SetMessage(QStringLiteral("前"));
    Form.State.PlacedCount = 11;
    for (auto [mode, dragging] : {std::pair{0, 0}, std::pair{4, 1}}) {
        Form.Play.PlayMode = static_cast<TPlayMode>(mode);
        Form.Play.Dragging = static_cast<std::uint8_t>(dragging);
        Save();
        Form.SaveAction->trigger();
    }
    EXPECT_TRUE(Services.Events.empty());
    EXPECT_EQ(Form.Message(), QStringLiteral("前"));
    EXPECT_FALSE(std::filesystem::exists("QUINW6_1.ANS"));
}

TEST_F(ShapesTest, SaveAsksThenAppendsAndRefusesTheSameShapeAfterwards) {
    Complete(6, 1);
    Form.SetMessage(QStringLiteral("前"));
    Services.Answers = {false};
    Save(); // No: nothing happens
    EXPECT_FALSE(std::filesystem::exists("QUINW6_1.ANS"));

    Services.Answers = {true};
    Form.SaveAction->trigger();
    EXPECT_EQ(Services.Events, (std::vector<std::string>{"beep", "ask:完成形保存しますか？", "beep",
                                                         "ask:完成形保存しますか？"}));
    EXPECT_EQ(Services.QuestionKinds, (std::vector<TQuestionKind>{TQuestionKind::Confirmation,
                                                                  TQuestionKind::Confirmation}));
    const std::string saved = ReadFileBytes("QUINW6_1.ANS");
    EXPECT_EQ(saved, Bytes(MakeShapeRecord(Form.State, Form.Settings.UserName, kClock)));
    EXPECT_EQ(saved.substr(26, 16), "2001/02/03 09:05");
    EXPECT_EQ(Form.Message(), QStringLiteral("前")); // a good save says nothing

    Services.Events.clear();
    Save();
    EXPECT_EQ(Services.Events, (std::vector<std::string>{"beep"}));
    EXPECT_EQ(Form.Message(), QStringLiteral("同形が保存済みです"));
    EXPECT_EQ(Form.State.SameShapeFound, 0);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), saved);
}

// Mirror images count as saved exactly on the X starts that lie on a mirror
// axis of their rectangle.
TEST_F(ShapesTest, MirrorImagesOfSavedShapes) {
    struct TCase {
        int RectKind, Start;
        bool LeftRightRefused, TopBottomRefused;
    } cases[] = {
        {3, 1, false, true}, {4, 6, true, false},  {4, 1, false, false},
        {5, 1, false, true}, {5, 2, false, false}, {6, 1, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.RectKind << " start " << c.Start);
        Complete(c.RectKind, c.Start);
        const TPuzzleState board = Form.State;
        Services.Answers = {true};
        Save();
        for (bool leftRight : {true, false}) {
            Form.State.Cells = test::MirroredCells(board, leftRight);
            const std::int64_t before = ShapeRecordCount(board.ShapeFileName);
            Services.Answers = {true};
            Form.ClearMessage();
            Save();
            const bool refused = leftRight ? c.LeftRightRefused : c.TopBottomRefused;
            EXPECT_EQ(Form.Message() == QStringLiteral("同形が保存済みです"), refused) << leftRight;
            EXPECT_EQ(ShapeRecordCount(board.ShapeFileName), before + (refused ? 0 : 1));
        }
    }
}

TEST_F(ShapesTest, ASaveThatCannotBeWrittenSaysSo) {
    ASSERT_EQ(::mkdir("QUINW6_1.ANS", 0755), 0);
    Complete(6, 1);
    Services.Answers = {true};
    Save();
    EXPECT_EQ(Services.Events,
              (std::vector<std::string>{"beep", "ask:完成形保存しますか？", "beep",
                                        "message:完成形を保存できませんでした。\nQUINW6_1.ANS\n"
                                        "普通のファイルではありません"}));
    EXPECT_EQ(Form.Message(), QStringLiteral("完成形を保存できませんでした！"));
    EXPECT_TRUE(std::filesystem::is_directory("QUINW6_1.ANS"));
    EXPECT_TRUE(std::filesystem::is_empty("QUINW6_1.ANS"));
}

// No records to show: no file, an empty one, one with only a stump. No beep,
// and the viewer stays closed.
TEST_F(ShapesTest, ViewerWithNothingToShowStaysClosed) {
    Complete(6, 1);
    const std::string contents[] = {
        "", Bytes(MakeShapeRecord(Form.State, Form.Settings.UserName, kClock)).substr(0, 100)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        if (i == 1 || i == 2) WriteFileBytes("QUINW6_1.ANS", contents[i - 1]);
        Form.SetMessage(QStringLiteral("前"));
        Toggle();
        EXPECT_EQ(Form.Message(), QStringLiteral("まだ完成形が保存されていない！"));
        EXPECT_EQ(Form.ShapeViewerOpen(), 0);
        EXPECT_FALSE(ViewerShown());
    }
    EXPECT_TRUE(Services.Events.empty());
}

// A shape file that is there but cannot be opened (a folder, a pipe) may
// hold saved shapes: the player hears that it cannot be read, not that
// nothing is saved, and nothing in its place changes.
TEST_F(ShapesTest, AShapeFileThatCannotBeOpenedIsSaidSo) {
    Complete(6, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::filesystem::remove_all("QUINW6_1.ANS");
        const int made = i == 0 ? ::mkdir("QUINW6_1.ANS", 0755) : ::mkfifo("QUINW6_1.ANS", 0644);
        ASSERT_EQ(made, 0);
        Services.Events.clear();
        Toggle();
        EXPECT_EQ(Form.Message(), QStringLiteral("完成形ファイル QUINW6_1.ANS を読めません！"));
        EXPECT_EQ(Services.Events, std::vector<std::string>{"beep"});
        EXPECT_EQ(Form.ShapeViewerOpen(), 0);
        EXPECT_FALSE(ViewerShown());
    }
    EXPECT_TRUE(std::filesystem::is_fifo("QUINW6_1.ANS"));
}

TEST_F(ShapesTest, ViewerOpensOnTheFirstRecord) {
    Complete(6, 1);
    Store();
    Form.State.SavingSolverSolution = 1;
    Store({2024, 12, 31, 23, 59});
    Form.State.SavingSolverSolution = 0;
    Form.Settings.ShapeViewerPos = {120, 90};
    QPixmap iconPicture(16, 16);
    iconPicture.fill(Qt::red);
    Form.setWindowIcon(QIcon(iconPicture));
    Form.SetMessage(QStringLiteral("前"));

    Toggle();
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_EQ(Form.ShapeViewerOpen(), 1);
    ASSERT_TRUE(ViewerShown());
    TShowPat* v = Viewer();
    EXPECT_FALSE(v->isModal());
    EXPECT_TRUE(v->isWindow());
    EXPECT_EQ(v->parentWidget(), &Form);
    EXPECT_EQ(v->windowIcon().cacheKey(), Form.windowIcon().cacheKey());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("完成形閲覧 QUIN6*10"));
    EXPECT_EQ(v->pos(), QPoint(120, 90));
    EXPECT_EQ(v->size(), QSize(340, 260));
    EXPECT_FALSE(v->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(v->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(v->font().pixelSize(), 14);
    EXPECT_EQ(v->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(v->PatImg->geometry(), QRect(25, 30, 500, 150));
    EXPECT_EQ(v->PanelNam->geometry(), QRect(25, 2, 300, 23));
    EXPECT_EQ(v->PanelDate->geometry(), QRect(25, 192, 252, 23));
    EXPECT_EQ(v->ScrollBar1->geometry(), QRect(25, 220, 146, 27));
    EXPECT_EQ(v->BtnOk->geometry(), QRect(181, 220, 77, 27));
    EXPECT_EQ(v->BtnOk->text(), QStringLiteral("閉る(&C)"));
    for (QWidget* w : {static_cast<QWidget*>(v->PanelNam), static_cast<QWidget*>(v->PanelDate),
                       static_cast<QWidget*>(v->BtnOk)}) {
        EXPECT_EQ(w->font().families().last(), QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(w->font().pixelSize(), 15);
    }
    EXPECT_EQ(v->ScrollBar1->orientation(), Qt::Horizontal);
    EXPECT_EQ(v->ScrollBar1->minimum(), 0);
    EXPECT_EQ(v->ScrollBar1->maximum(), 1);
    EXPECT_EQ(v->ScrollBar1->value(), 0);
    EXPECT_EQ(v->PanelNam->text(), QStringLiteral("No.1 / 2  完成者 : 青銅の亀            "));
    EXPECT_EQ(v->PanelDate->text(), QStringLiteral("作成日時 : 2001/02/03 09:05"));

    // Each cell a 23-pixel square of its piece's colour, silver between the
    // squares up to the board area's last column and row, white beyond.
    const TPuzzleState& s = Form.State;
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 6; ++r) {
            const QRgb colour = ColourOf(s, s.Cell(c, r));
            EXPECT_EQ(Pixel(25 * c, 25 * r), colour) << c << "," << r;
            EXPECT_EQ(Pixel(25 * c + 22, 25 * r + 22), colour) << c << "," << r;
            EXPECT_EQ(Pixel(25 * c + 23, 25 * r + 10), vga::Silver) << c << "," << r;
            EXPECT_EQ(Pixel(25 * c + 10, 25 * r + 23), vga::Silver) << c << "," << r;
        }
    EXPECT_EQ(Pixel(248, 148), vga::Silver);
    EXPECT_EQ(Pixel(249, 10), vga::White);
    EXPECT_EQ(Pixel(10, 149), vga::White);
    EXPECT_EQ(Pixel(499, 0), vga::White);

    v->ScrollBar1->setValue(1);
    EXPECT_EQ(v->RecordIndex, 1);
    EXPECT_EQ(v->PanelNam->text(), QStringLiteral("No.2 / 2  完成者 : Ｃｏｍ　ちゃん      "));
    EXPECT_EQ(v->PanelDate->text(), QStringLiteral("作成日時 : 2024/12/31 23:59"));
}

TEST_F(ShapesTest, ViewerLayoutFollowsTheRectangle) {
    struct TCase {
        int RectKind, Start;
        const char* Title;
        QSize Client;
        int ButtonTop;
    } cases[] = {
        {3, 1, "完成形閲覧 QUIN3*20", {560, 185}, 145},
        {4, 2, "完成形閲覧 QUIN4*15", {435, 210}, 170},
        {5, 2, "完成形閲覧 QUIN5*12", {360, 225}, 185},
        {6, 4, "完成形閲覧 QUIN6*10", {340, 260}, 220},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Complete(c.RectKind, c.Start);
        Store();
        Toggle();
        ASSERT_TRUE(ViewerShown());
        TShowPat* v = Viewer();
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.Title));
        EXPECT_EQ(v->size(), c.Client);
        EXPECT_EQ(v->ScrollBar1->y(), c.ButtonTop);
        EXPECT_EQ(v->BtnOk->y(), c.ButtonTop);
        EXPECT_EQ(v->PanelDate->y(), c.ButtonTop - 28);
        EXPECT_EQ(v->PanelNam->y(), 2);
        const TPuzzleState& s = Form.State;
        const int right = s.LineCount * 25 - 1, bottom = s.LineLength * 25 - 1;
        EXPECT_EQ(Pixel(right - 1, bottom - 1), vga::Silver);
        EXPECT_EQ(Pixel(right, 0), right < 500 ? vga::White : vga::Silver);
        EXPECT_EQ(Pixel(0, bottom), vga::White);
        EXPECT_EQ(Pixel(25 * (s.LineCount - 1), 25 * (s.LineLength - 1)),
                  ColourOf(s, s.Cell(s.LineCount - 1, s.LineLength - 1)));
        Toggle();
        EXPECT_FALSE(ViewerShown());
    }
}

TEST_F(ShapesTest, SevenHundredRecordsAreAllReachable) {
    Complete(6, 1);
    std::string file;
    for (int i = 0; i < 700; ++i)
        file += Bytes(
            MakeShapeRecord(Form.State, Form.Settings.UserName, {2001, 1, 1 + i / 60, 0, i % 60}));
    WriteFileBytes("QUINW6_1.ANS", file);
    Toggle();
    ASSERT_TRUE(ViewerShown());
    QScrollBar* bar = Viewer()->ScrollBar1;
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 699);
    bar->setValue(699);
    EXPECT_TRUE(Viewer()->PanelNam->text().startsWith(QStringLiteral("No.700 / 700  完成者 : ")));
    EXPECT_EQ(Viewer()->PanelDate->text(), QStringLiteral("作成日時 : 2001/01/12 00:39"));
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_TRUE(Viewer()->PanelNam->text().startsWith(QStringLiteral("No.1 / 700  ")));
}

// The browse command closes an open viewer without storing its position;
// the close button stores it; the close box only marks the viewer closed.
TEST_F(ShapesTest, ThreeWaysOfClosingTheViewer) {
    Complete(6, 1);
    Store();
    Store({2002, 1, 1, 0, 0});
    Form.Settings.ShapeViewerPos = {100, 80};

    Toggle();
    ASSERT_TRUE(ViewerShown());
    Viewer()->move(300, 200);
    Viewer()->ScrollBar1->setValue(1);
    Form.SetMessage(QStringLiteral("前"));
    Toggle();
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewerOpen(), 0);
    EXPECT_EQ(Form.Settings.ShapeViewerPos, (TWindowPos{100, 80}));
    EXPECT_EQ(Form.Message(), QString());

    Toggle(); // open again: at the remembered place, on record 1
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->pos(), QPoint(100, 80));
    EXPECT_EQ(Viewer()->ScrollBar1->value(), 0);
    EXPECT_TRUE(Viewer()->PanelNam->text().startsWith(QStringLiteral("No.1 / 2  ")));

    Viewer()->move(300, 200);
    QTest::mouseClick(Viewer()->BtnOk, Qt::LeftButton);
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewerOpen(), 0);
    EXPECT_EQ(Form.Settings.ShapeViewerPos, (TWindowPos{300, 200}));
    Toggle();
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->pos(), QPoint(300, 200));

    Viewer()->move(10, 20);
    Viewer()->close(); // what the window's close box does
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewerOpen(), 0);
    EXPECT_EQ(Form.Settings.ShapeViewerPos, (TWindowPos{300, 200}));
    Toggle(); // opens, as nothing is open
    EXPECT_TRUE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewerOpen(), 1);

    Viewer()->move(10, 20);
    Form.CloseShapeViewer(); // before a new board or rectangle
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewerOpen(), 0);
    EXPECT_EQ(Form.Settings.ShapeViewerPos, (TWindowPos{300, 200}));
    Form.CloseShapeViewer(); // harmless when closed
    EXPECT_EQ(Form.ShapeViewerOpen(), 0);
}

TEST_F(ShapesTest, RecordsSavedWhileOpenAppearAfterReopening) {
    Complete(6, 1);
    Store();
    Toggle();
    ASSERT_TRUE(ViewerShown());
    Store();
    EXPECT_EQ(Viewer()->ScrollBar1->maximum(), 0);
    Toggle();
    Toggle();
    EXPECT_EQ(Viewer()->ScrollBar1->maximum(), 1);
}

TEST_F(ShapesTest, EachStartBrowsesItsOwnFileExcept20x3) {
    Complete(6, 1);
    Store();
    Complete(6, 2);
    Toggle();
    EXPECT_EQ(Form.Message(), QStringLiteral("まだ完成形が保存されていない！"));
    EXPECT_FALSE(ViewerShown());

    Complete(3, 1);
    Store();
    std::memcpy(Form.State.SegmentCode.data(), "0305", 5);
    Store({2009, 9, 9, 9, 9});
    // X at start 5 of 20x3 (no board of its own needed to browse).
    InitRectangle(Form.State);
    ApplyXStart(Form.State, 5);
    Form.Play.PlayMode = TPlayMode::ChoosePiece;
    Toggle();
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->ScrollBar1->maximum(), 1);
    Viewer()->ScrollBar1->setValue(1);
    EXPECT_EQ(Viewer()->PanelDate->text(), QStringLiteral("作成日時 : 2009/09/09 09:09"));
}

TEST_F(ShapesTest, ViewerCommandActsOnlyWithXPlacedAndNoDrag) {
    Complete(6, 1);
    Store();
    Form.SetMessage(QStringLiteral("前"));
    for (auto [mode, dragging] : {std::pair{0, 0}, std::pair{4, 1}}) {
        Form.Play.PlayMode = static_cast<TPlayMode>(mode);
        Form.Play.Dragging = static_cast<std::uint8_t>(dragging);
        Toggle();
        Form.ShapesAction->trigger();
    }
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewerOpen(), 0);
    EXPECT_EQ(Form.Message(), QStringLiteral("前"));
    Form.Play.PlayMode = static_cast<TPlayMode>(2);
    Form.Play.Dragging = 0;
    Form.ShapesAction->trigger();
    EXPECT_TRUE(ViewerShown());
}

// A damaged record: bytes that are no cell codes are painted black, names
// are shown as plain text, fields without their zero byte end at the field.
TEST_F(ShapesTest, DamagedRecordsAreShownSafely) {
    Complete(6, 1);
    TShapeRecord r = MakeShapeRecord(Form.State, Form.Settings.UserName, kClock);
    const std::string author = "<b>x</b>" + std::string(13, ' ');
    std::memcpy(r.Author.data(), author.data(), 21); // no zero byte
    std::memset(r.Made.data(), '9', 17);
    r.Grid[0] = 0;     // column 0, row 0
    r.Grid[8] = 'c';   // column 1, row 1
    r.Grid[16] = 0xFF; // column 2, row 2
    r.Grid[24] = '\\'; // column 3, row 3: an empty cell
    r.Grid[9] = 'x';   // column 1, row 2
    std::string bad = Bytes(r);
    bad[21 + 5 + 17 + 80 - 1] = 'I'; // last grid byte: past the board, never drawn
    WriteFileBytes("QUINW6_1.ANS", bad + std::string("\x82", 1));

    Toggle();
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->PanelNam->textFormat(), Qt::PlainText);
    EXPECT_EQ(Viewer()->PanelNam->text(),
              QStringLiteral("No.1 / 1  完成者 : ") + QString::fromStdString(author));
    EXPECT_EQ(Viewer()->PanelDate->text(), QStringLiteral("作成日時 : ") + QString(17, u'9'));
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(Pixel(25 * d + 5, 25 * d + 5),
                  d < 4 ? vga::Black : ColourOf(Form.State, Form.State.Cell(4, 4)))
            << d;
    EXPECT_EQ(Pixel(30, 55), vga::Black);
    EXPECT_EQ(Viewer()->ScrollBar1->maximum(), 0); // the stump is no record
}

// A record that can no longer be read while paging leaves the display as it was.
TEST_F(ShapesTest, UnreadableRecordKeepsTheDisplay) {
    Complete(6, 1);
    Store();
    Store({2002, 2, 2, 2, 2});
    Toggle();
    ASSERT_TRUE(ViewerShown());
    const QImage before = Viewer()->PatImg->Image();
    WriteFileBytes("QUINW6_1.ANS", ReadFileBytes("QUINW6_1.ANS").substr(0, 123));
    Viewer()->ScrollBar1->setValue(1);
    EXPECT_EQ(Viewer()->RecordIndex, 1);
    EXPECT_TRUE(Viewer()->PanelNam->text().startsWith(QStringLiteral("No.1 / 2  ")));
    EXPECT_EQ(Viewer()->PanelDate->text(), QStringLiteral("作成日時 : 2001/02/03 09:05"));
    EXPECT_EQ(Viewer()->PatImg->Image(), before);
}

// Another copy of the game changed the file while the viewer was open: the
// delete removes the record shown, found by its bytes, and the viewer shows
// the file's new count; a record the other copy deleted is said to be gone.
TEST_F(ShapesTest, DeleteAfterAnotherCopyChangedTheFile) {
    Complete(6, 1);
    std::string r[5];
    for (int i = 0; i < 5; ++i) {
        TPuzzleState s = Form.State;
        s.Cells[0] = static_cast<std::uint8_t>('a' + i); // five different grids
        r[i] = Bytes(MakeShapeRecord(s, Form.Settings.UserName, {2001, 1, 1 + i, 0, 0}));
    }
    WriteFileBytes("QUINW6_1.ANS", r[0] + r[1] + r[2] + r[3] + r[4]);
    Toggle();
    ASSERT_TRUE(ViewerShown());
    Viewer()->ScrollBar1->setValue(2);
    ASSERT_TRUE(Viewer()->PanelNam->text().startsWith(QStringLiteral("No.3 / 5  ")));
    WriteFileBytes("QUINW6_1.ANS", r[1] + r[2] + r[3] + r[4]); // the other copy deletes No.1
    Services.Answers = {true};
    QTest::mouseClick(Viewer()->BtnDel, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[1] + r[3] + r[4]);
    EXPECT_TRUE(Viewer()->PanelNam->text().startsWith(QStringLiteral("No.2 / 3  ")));
    EXPECT_EQ(Viewer()->PanelDate->text(), QStringLiteral("作成日時 : 2001/01/04 00:00"));
    EXPECT_EQ(Viewer()->ScrollBar1->maximum(), 2);

    WriteFileBytes("QUINW6_1.ANS", r[1] + r[4]); // the other copy deletes the one shown
    Services.Answers = {true};
    QTest::mouseClick(Viewer()->BtnDel, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[1] + r[4]);
    EXPECT_TRUE(Viewer()->PanelNam->text().startsWith(QStringLiteral("No.2 / 2  ")));
    EXPECT_EQ(Viewer()->PanelDate->text(), QStringLiteral("この完成形はもう削除されています！"));
    EXPECT_EQ(Services.Events.back(), "beep");
    EXPECT_EQ(Viewer()->ScrollBar1->maximum(), 1);
}

// The analysis and the save command test the shape again when they write: a
// shape another copy saved while the question was open is not saved twice.
TEST_F(ShapesTest, ASaveRefusesAShapeAnotherCopySavedMeanwhile) {
    Complete(6, 1);
    Services.Answers = {true};
    // The other copy saves it while the question is open.
    Services.OnQuestion = [&](const std::string&) { Store({2001, 1, 1, 0, 0}); };
    Save();
    EXPECT_EQ(Form.MessagePanel->text(), QStringLiteral("同形が保存済みです"));
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS").size(), 123u);
}

} // namespace
} // namespace zz
