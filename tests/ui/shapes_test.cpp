#include "core/xstart.h"
#include "draw/pictures.h"
#include "platform/sjis.h"
#include "store/shape_file.h"
#include "tests/support/boards.h"
#include "tests/support/reference_search.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/play_fixture.h"
#include "ui/main_form.h"
#include "ui/shape_viewer.h"
#include "ui/texts.h"

#include <QFileSystemWatcher>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zz {
using namespace zz::test;
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

constexpr TLocalTime kClock{2001, 2, 3, 9, 5};

std::string Bytes(const TShapeRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

QRgb ColourOf(const TPuzzleState& /*s*/, std::uint8_t letter) {
    const TColour c = kDefaultPieceColours[PieceIndexOfLetter(letter)];
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TShapeRecord RecordOf(const std::string& bytes) {
    TShapeRecord r{};
    std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
    return r;
}

// n different whole shapes of 10x6 with the X at start 1, as the player
// saves them on the first n days of 2001.
std::vector<std::string> DistinctShapes(const TUserName& player, int n) {
    TPuzzleState s;
    s = GameOfRectangle(6);
    ApplyXStart(s, 1);
    std::vector<std::string> out;
    test::ReferenceSolve(s, [&](const test::TGrid& grid) {
        TPuzzleState done = s;
        done.Cells = grid;
        const int day = 1 + static_cast<int>(out.size());
        out.push_back(Bytes(MakeShapeRecord(done, player, {2001, 1, day, 0, 0})));
        return static_cast<int>(out.size()) < n;
    });
    return out;
}

// Another copy of the game writing the shape files: the writers' driver, a
// process of its own. Its exit status.
int RunWriter(const std::string& arguments) {
    const int status = std::system(("'" ZZ_WRITER_DRIVER "' " + arguments).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ShapesTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};

    void SetUp() override { Form.show(); }

    void Complete(int rectKind, int start) {
        ASSERT_NO_FATAL_FAILURE(LoadCompleted(Form, rectKind, start)); // the last piece just placed
    }
    void Save() { QTest::mouseClick(SaveButtonOf(Form), Qt::LeftButton); }
    void Toggle() { QTest::mouseClick(ShapesButtonOf(Form), Qt::LeftButton); }
    // Saves the board as it stands, bypassing the command.
    void Store(const TLocalTime& time = kClock) {
        ASSERT_TRUE(AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, time));
    }
    TShapeViewer* Viewer() { return Form.ShapeViewer(); }
    // The viewer's place as the player leaves it: moved there and closed by
    // its close button, which stores it.
    void PlaceViewer(QPoint at) {
        Toggle();
        ASSERT_TRUE(ViewerShown());
        Viewer()->move(at);
        QTest::mouseClick(Viewer()->CloseButton, Qt::LeftButton);
        ASSERT_EQ(Form.PlayerSettings().ShapeViewerPos, (TWindowPos{at.x(), at.y()}));
    }
    // "No.3 / 5": the viewer's place in the file and the file's count.
    QString Place() {
        return Form.ShapeViewer()->RecordAndAuthor->text().section(QStringLiteral("  "), 0, 0);
    }
    std::string ShownBytes() { return Bytes(*Form.ShapeViewer()->Browser().Shown()); }
    // A paging key on the viewer, active as the player's window.
    void ViewerKey(Qt::Key key) {
        Form.ShapeViewer()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return QApplication::activeWindow() == Form.ShapeViewer(); }, 2000));
        QTest::keyClick(Form.ShapeViewer()->windowHandle(), key);
    }
    bool ViewerShown() { return Form.ShapeViewer() && Form.ShapeViewer()->isVisible(); }
    QRgb Pixel(int x, int y) { return Form.ShapeViewer()->BoardPicture->Image().pixel(x, y); }
};

// Below eleven pieces, and while the command may not act at all.
TEST_F(ShapesTest, SaveRefusesAnIncompleteBoard) {
    Complete(6, 1);
    QTest::mouseClick(TakeBackButtonOf(Form), Qt::LeftButton); // ten pieces
    Form.SetMessage(QStringLiteral("前"));
    Save();
    EXPECT_EQ(Services.Events, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_EQ(Form.Message(), QStringLiteral("まだ完成してまへん！ ﾒﾒ"));
    EXPECT_FALSE(std::filesystem::exists("QUINW6_1.ANS"));

    Form.Input(TInput::Of(TInputKind::Undo)); // eleven again
    ASSERT_TRUE(GameComplete(Form.Game()));
    Services.Events.clear();
    for (int mode : {0, 4}) {
        PlayToMode(Form, mode);
        Form.SetMessage(QStringLiteral("前"));
        Save();
        SaveActionOf(Form)->trigger();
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
    SaveActionOf(Form)->trigger();
    EXPECT_EQ(Services.Events, (std::vector<std::string>{"beep", "ask:完成形保存しますか？", "beep",
                                                         "ask:完成形保存しますか？"}));
    EXPECT_EQ(Services.QuestionKinds, (std::vector<TQuestionKind>{TQuestionKind::Confirmation,
                                                                  TQuestionKind::Confirmation}));
    const std::string saved = ReadFileBytes("QUINW6_1.ANS");
    EXPECT_EQ(saved, Bytes(MakeShapeRecord(Form.Game(), Form.PlayerSettings().UserName, kClock)));
    EXPECT_EQ(saved.substr(26, 16), "2001/02/03 09:05");
    EXPECT_EQ(Form.Message(), QStringLiteral("前")); // a good save says nothing

    Services.Events.clear();
    Save();
    EXPECT_EQ(Services.Events, (std::vector<std::string>{"beep"}));
    EXPECT_EQ(Form.Message(), QStringLiteral("同形が保存済みです"));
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
        const TPuzzleState board = Form.Game();
        Services.Answers = {true};
        Save();
        for (bool leftRight : {true, false}) {
            TPuzzleState mirrored = board;
            mirrored.Cells = test::MirroredCells(board, leftRight);
            Form.LoadPosition(mirrored);
            const std::int64_t before = ShapeRecordCount(ShapeFileOf(board));
            Services.Answers = {true};
            Form.SetMessage({});
            Save();
            const bool refused = leftRight ? c.LeftRightRefused : c.TopBottomRefused;
            EXPECT_EQ(Form.Message() == QStringLiteral("同形が保存済みです"), refused) << leftRight;
            EXPECT_EQ(ShapeRecordCount(ShapeFileOf(board)), before + (refused ? 0 : 1));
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

// No records to show: no file, an empty one. No beep, and the viewer stays
// closed. (A file of damaged records says so: DamagedRecordsAreRefusedAndCounted.)
TEST_F(ShapesTest, ViewerWithNothingToShowStaysClosed) {
    Complete(6, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        if (i == 1) WriteFileBytes("QUINW6_1.ANS", "");
        Form.SetMessage(QStringLiteral("前"));
        Toggle();
        EXPECT_EQ(Form.Message(), QStringLiteral("まだ完成形が保存されていない！"));
        EXPECT_EQ(Form.ShapeViewer(), nullptr);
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
        EXPECT_EQ(Form.ShapeViewer(), nullptr);
        EXPECT_FALSE(ViewerShown());
    }
    EXPECT_TRUE(std::filesystem::is_fifo("QUINW6_1.ANS"));
}

TEST_F(ShapesTest, ViewerOpensOnTheFirstRecord) {
    Complete(6, 1);
    Store();
    ASSERT_TRUE(AppendShapeRecord(Form.Game(), kSolverAuthorName, {2024, 12, 31, 23, 59}));
    PlaceViewer({120, 90});
    QPixmap iconPicture(16, 16);
    iconPicture.fill(Qt::red);
    Form.setWindowIcon(QIcon(iconPicture));
    Form.SetMessage(QStringLiteral("前"));

    Toggle();
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_NE(Form.ShapeViewer(), nullptr);
    ASSERT_TRUE(ViewerShown());
    TShapeViewer* v = Viewer();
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
    EXPECT_EQ(v->BoardPicture->geometry(), QRect(25, 30, 500, 150));
    EXPECT_EQ(v->RecordAndAuthor->geometry(), QRect(25, 2, 300, 23));
    EXPECT_EQ(v->DateLine->geometry(), QRect(25, 192, 252, 23));
    EXPECT_EQ(v->RecordScroll->geometry(), QRect(25, 220, 146, 27));
    EXPECT_EQ(v->CloseButton->geometry(), QRect(181, 220, 77, 27));
    EXPECT_EQ(v->CloseButton->text(), QStringLiteral("閉る(&C)"));
    for (QWidget* w : {static_cast<QWidget*>(v->RecordAndAuthor),
                       static_cast<QWidget*>(v->DateLine), static_cast<QWidget*>(v->CloseButton)}) {
        EXPECT_EQ(w->font().families().last(), QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(w->font().pixelSize(), 15);
    }
    EXPECT_EQ(v->RecordScroll->orientation(), Qt::Horizontal);
    EXPECT_EQ(v->RecordScroll->minimum(), 0);
    EXPECT_EQ(v->RecordScroll->maximum(), 1);
    EXPECT_EQ(v->RecordScroll->value(), 0);
    EXPECT_EQ(v->RecordAndAuthor->text(),
              QStringLiteral("No.1 / 2  完成者 : 青銅の亀            "));
    EXPECT_EQ(v->DateLine->text(), QStringLiteral("作成日時 : 2001/02/03 09:05"));

    // Each cell a 23-pixel square of its piece's colour, silver between the
    // squares up to the board area's last column and row, white beyond.
    const TPuzzleState& s = Form.Game();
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

    v->RecordScroll->setValue(1);
    EXPECT_EQ(v->Browser().Current(), 1);
    EXPECT_EQ(v->RecordAndAuthor->text(),
              QStringLiteral("No.2 / 2  完成者 : Ｃｏｍ　ちゃん      "));
    EXPECT_EQ(v->DateLine->text(), QStringLiteral("作成日時 : 2024/12/31 23:59"));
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
        TShapeViewer* v = Viewer();
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.Title));
        EXPECT_EQ(v->size(), c.Client);
        EXPECT_EQ(v->RecordScroll->y(), c.ButtonTop);
        EXPECT_EQ(v->CloseButton->y(), c.ButtonTop);
        EXPECT_EQ(v->DateLine->y(), c.ButtonTop - 28);
        EXPECT_EQ(v->RecordAndAuthor->y(), 2);
        const TPuzzleState& s = Form.Game();
        const int right = s.LineCount() * 25 - 1, bottom = s.LineLength() * 25 - 1;
        EXPECT_EQ(Pixel(right - 1, bottom - 1), vga::Silver);
        EXPECT_EQ(Pixel(right, 0), right < 500 ? vga::White : vga::Silver);
        EXPECT_EQ(Pixel(0, bottom), vga::White);
        EXPECT_EQ(Pixel(25 * (s.LineCount() - 1), 25 * (s.LineLength() - 1)),
                  ColourOf(s, s.Cell(s.LineCount() - 1, s.LineLength() - 1)));
        Toggle();
        EXPECT_FALSE(ViewerShown());
    }
}

TEST_F(ShapesTest, SevenHundredRecordsAreAllReachable) {
    Complete(6, 1);
    std::string file;
    for (int i = 0; i < 700; ++i)
        file += Bytes(MakeShapeRecord(Form.Game(), Form.PlayerSettings().UserName,
                                      {2001, 1, 1 + i / 60, 0, i % 60}));
    WriteFileBytes("QUINW6_1.ANS", file);
    Toggle();
    ASSERT_TRUE(ViewerShown());
    QScrollBar* bar = Viewer()->RecordScroll;
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 699);
    bar->setValue(699);
    EXPECT_TRUE(
        Viewer()->RecordAndAuthor->text().startsWith(QStringLiteral("No.700 / 700  完成者 : ")));
    EXPECT_EQ(Viewer()->DateLine->text(), QStringLiteral("作成日時 : 2001/01/12 00:39"));
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_TRUE(Viewer()->RecordAndAuthor->text().startsWith(QStringLiteral("No.1 / 700  ")));
}

// The browse command closes an open viewer without storing its position;
// the close button stores it; the close box only marks the viewer closed.
TEST_F(ShapesTest, ThreeWaysOfClosingTheViewer) {
    Complete(6, 1);
    Store();
    Store({2002, 1, 1, 0, 0});
    PlaceViewer({100, 80});

    Toggle();
    ASSERT_TRUE(ViewerShown());
    Viewer()->move(300, 200);
    Viewer()->RecordScroll->setValue(1);
    Form.SetMessage(QStringLiteral("前"));
    Toggle();
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().ShapeViewerPos, (TWindowPos{100, 80}));
    EXPECT_EQ(Form.Message(), QString());

    Toggle(); // open again: at the remembered place, on record 1
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->pos(), QPoint(100, 80));
    EXPECT_EQ(Viewer()->RecordScroll->value(), 0);
    EXPECT_TRUE(Viewer()->RecordAndAuthor->text().startsWith(QStringLiteral("No.1 / 2  ")));

    Viewer()->move(300, 200);
    QTest::mouseClick(Viewer()->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().ShapeViewerPos, (TWindowPos{300, 200}));
    Toggle();
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->pos(), QPoint(300, 200));

    Viewer()->move(10, 20);
    Viewer()->close(); // what the window's close box does
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().ShapeViewerPos, (TWindowPos{300, 200}));
    Toggle(); // opens, as nothing is open
    EXPECT_TRUE(ViewerShown());
    EXPECT_NE(Form.ShapeViewer(), nullptr);

    Viewer()->move(10, 20);
    Services.Answers = {true};
    QTest::mouseClick(NewBoardButtonOf(Form), Qt::LeftButton); // a new board closes it
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().ShapeViewerPos, (TWindowPos{300, 200}));
    PlayToMode(Form, 1);
    Services.Answers = {true};
    QTest::mouseClick(NewBoardButtonOf(Form), Qt::LeftButton); // harmless when closed
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().ShapeViewerPos, (TWindowPos{300, 200}));
}

// A shape saved while the viewer is open (here by this process, as another
// copy of the game would, so no notice of the game's own tells the viewer)
// is counted by the viewer as the file changes, on the shape it showed.
TEST_F(ShapesTest, RecordsSavedWhileOpenAreCountedAtOnce) {
    Complete(6, 1);
    Store();
    Toggle();
    ASSERT_TRUE(ViewerShown());
    Store({2002, 2, 2, 2, 2});
    EXPECT_TRUE(QTest::qWaitFor([this] { return Viewer()->RecordScroll->maximum() == 1; }, 5000));
    EXPECT_EQ(Place(), QStringLiteral("No.1 / 2"));
    EXPECT_EQ(Viewer()->RecordScroll->value(), 0);
    Viewer()->RecordScroll->setValue(1);
    EXPECT_EQ(Viewer()->DateLine->text(), QStringLiteral("作成日時 : 2002/02/02 02:02"));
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
    TPuzzleState underStart5 = Form.Game();
    underStart5.XStart = 5; // saved under start 5's code
    ASSERT_TRUE(AppendShapeRecord(underStart5, Form.PlayerSettings().UserName, {2009, 9, 9, 9, 9}));
    // X at start 5 of 20x3 (no board of its own needed to browse).
    Form.LoadPosition(GameWithX(3, 5));
    Toggle();
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->RecordScroll->maximum(), 1);
    Viewer()->RecordScroll->setValue(1);
    EXPECT_EQ(Viewer()->DateLine->text(), QStringLiteral("作成日時 : 2009/09/09 09:09"));
}

TEST_F(ShapesTest, ViewerCommandActsOnlyWithXPlacedAndNoDrag) {
    Complete(6, 1);
    Store();
    for (int mode : {0, 4}) {
        PlayToMode(Form, mode);
        Form.SetMessage(QStringLiteral("前"));
        Toggle();
        ShapesActionOf(Form)->trigger();
    }
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.ShapeViewer(), nullptr);
    EXPECT_EQ(Form.Message(), QStringLiteral("前"));
    PlayToMode(Form, 2);
    ShapesActionOf(Form)->trigger();
    EXPECT_TRUE(ViewerShown());
}

// A name is shown as the text it is, never as markup.
TEST_F(ShapesTest, ANameIsShownAsPlainText) {
    Complete(6, 1);
    TShapeRecord r = MakeShapeRecord(Form.Game(), Form.PlayerSettings().UserName, kClock);
    const std::string author = "<b>x</b>" + std::string(12, ' ');
    std::memcpy(r.Author.data(), author.data(), 20);
    WriteFileBytes("QUINW6_1.ANS", Bytes(r));
    Toggle();
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Viewer()->RecordAndAuthor->textFormat(), Qt::PlainText);
    EXPECT_EQ(Viewer()->RecordAndAuthor->text(),
              QStringLiteral("No.1 / 1  完成者 : ") + QString::fromStdString(author));
}

// A record that is no saved shape (random bytes, all 0xFF, another
// rectangle's, a name that is no Shift_JIS, one cut off at the end) is never
// shown: the viewer pages over the whole ones, the message panel says how
// many it could not show, and the file is not touched. A file without a
// whole record is not opened and says so; the delete of a whole record goes
// round the damaged ones and keeps them byte for byte.
TEST_F(ShapesTest, DamagedRecordsAreRefusedAndCounted) {
    Complete(6, 1);
    const std::vector<std::string> shape = DistinctShapes(Form.PlayerSettings().UserName, 3);
    ASSERT_EQ(shape.size(), 3u);
    std::mt19937 random(11);
    std::string noise(123, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string ones(123, '\xFF');
    TPuzzleState twelveByFive;
    ASSERT_NO_FATAL_FAILURE(test::LoadCompletedBoard(twelveByFive, 5, 2));
    const std::string otherRectangle =
        Bytes(MakeShapeRecord(twelveByFive, Form.PlayerSettings().UserName, kClock));
    std::string mojibake = shape[2];
    mojibake.replace(0, 4, "\xFF\xFF\x82\x20");
    const std::string cut = shape[2].substr(0, 100);

    struct TCase {
        const char* Name;
        std::string File;
        int Records, SecondAt;
    } cases[] = {
        {"random bytes", shape[0] + noise + shape[1], 3, 2},
        {"all 0xFF", shape[0] + ones + shape[1], 3, 2},
        {"another rectangle's", shape[0] + otherRectangle + shape[1], 3, 2},
        {"a name that is no Shift_JIS", shape[0] + mojibake + shape[1], 3, 2},
        {"a record cut off at the end", shape[0] + shape[1] + cut, 2, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFileBytes("QUINW6_1.ANS", c.File);
        Services.Events.clear();
        Toggle();
        ASSERT_TRUE(ViewerShown());
        TShapeViewer* v = Viewer();
        // Said as the all-answers viewer says it: no beep, as it opens.
        EXPECT_EQ(Form.Message(), QStringLiteral("QUINW6_1.ANS は壊れています（1 件）"));
        EXPECT_TRUE(Services.Events.empty());
        EXPECT_EQ(Place(), QStringLiteral("No.1 / %1").arg(c.Records));
        EXPECT_EQ(ShownBytes(), shape[0]);
        EXPECT_EQ(v->RecordScroll->maximum(), 1); // the two whole ones
        v->RecordScroll->setValue(1);
        EXPECT_EQ(Place(), QStringLiteral("No.%1 / %2").arg(c.SecondAt + 1).arg(c.Records));
        EXPECT_EQ(v->DateLine->text(), QStringLiteral("作成日時 : 2001/01/02 00:00"));
        // The board is the second shape's, cell by cell.
        const TShapeRecord& second = *v->Browser().Shown();
        EXPECT_EQ(Bytes(second), shape[1]);
        for (int col = 0; col < 10; ++col)
            for (int row = 0; row < 6; ++row)
                EXPECT_EQ(
                    Pixel(25 * col + 11, 25 * row + 11),
                    ColourOf(Form.Game(), second.Grid[static_cast<std::size_t>(col * 7 + row)]));
        EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), c.File);
        Toggle();
    }

    // Nothing whole: not opened, with the count.
    WriteFileBytes("QUINW6_1.ANS", noise + ones + cut);
    Services.Events.clear();
    Toggle();
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.Message(), QStringLiteral("QUINW6_1.ANS は壊れています（3 件）"));
    EXPECT_EQ(Services.Events, std::vector<std::string>{"beep"});

    // Deleting round the damaged records.
    WriteFileBytes("QUINW6_1.ANS", shape[0] + noise + shape[1] + ones);
    Toggle();
    ASSERT_TRUE(ViewerShown());
    EXPECT_EQ(Form.Message(), QStringLiteral("QUINW6_1.ANS は壊れています（2 件）"));
    // A writer elsewhere leaves part of a record at the end: counted at once.
    {
        std::ofstream append("QUINW6_1.ANS", std::ios::binary | std::ios::app);
        append << cut;
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return Form.Message() == QStringLiteral("QUINW6_1.ANS は壊れています（3 件）"); },
        5000));
    Viewer()->RecordScroll->setValue(1);
    ASSERT_EQ(Place(), QStringLiteral("No.3 / 4"));
    Services.Answers = {true};
    QTest::mouseClick(Viewer()->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), shape[0] + noise + ones + cut);
    EXPECT_EQ(Place(), QStringLiteral("No.1 / 3")); // the nearest whole one
    EXPECT_EQ(ShownBytes(), shape[0]);
    Services.Events.clear();
    Services.Answers = {true};
    QTest::mouseClick(Viewer()->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), noise + ones + cut);
    // No shape left: the viewer closes and says why.
    EXPECT_FALSE(ViewerShown());
    EXPECT_EQ(Form.Message(), QStringLiteral("QUINW6_1.ANS は壊れています（3 件）"));
    EXPECT_EQ(Services.Events.back(), "beep");
}

// A record that can no longer be read while paging leaves the display as it was.
TEST_F(ShapesTest, UnreadableRecordKeepsTheDisplay) {
    Complete(6, 1);
    Store();
    Store({2002, 2, 2, 2, 2});
    Toggle();
    ASSERT_TRUE(ViewerShown());
    const QImage before = Viewer()->BoardPicture->Image();
    WriteFileBytes("QUINW6_1.ANS", ReadFileBytes("QUINW6_1.ANS").substr(0, 123));
    Viewer()->RecordScroll->setValue(1);
    EXPECT_EQ(Viewer()->Browser().Current(), 1);
    EXPECT_TRUE(Viewer()->RecordAndAuthor->text().startsWith(QStringLiteral("No.1 / 2  ")));
    EXPECT_EQ(Viewer()->DateLine->text(), QStringLiteral("作成日時 : 2001/02/03 09:05"));
    EXPECT_EQ(Viewer()->BoardPicture->Image(), before);
}

// Another copy of the game changed the file while the viewer was open: the
// delete removes the record shown, found by its bytes, and the viewer shows
// the file's new count; a record the other copy deleted is said to be gone.
TEST_F(ShapesTest, DeleteAfterAnotherCopyChangedTheFile) {
    Complete(6, 1);
    const std::vector<std::string> r = DistinctShapes(Form.PlayerSettings().UserName, 5);
    ASSERT_EQ(r.size(), 5u);
    WriteFileBytes("QUINW6_1.ANS", r[0] + r[1] + r[2] + r[3] + r[4]);
    Toggle();
    ASSERT_TRUE(ViewerShown());
    Viewer()->RecordScroll->setValue(2);
    ASSERT_TRUE(Viewer()->RecordAndAuthor->text().startsWith(QStringLiteral("No.3 / 5  ")));
    WriteFileBytes("QUINW6_1.ANS", r[1] + r[2] + r[3] + r[4]); // the other copy deletes No.1
    Services.Answers = {true};
    QTest::mouseClick(Viewer()->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[1] + r[3] + r[4]);
    EXPECT_TRUE(Viewer()->RecordAndAuthor->text().startsWith(QStringLiteral("No.2 / 3  ")));
    EXPECT_EQ(Viewer()->DateLine->text(), QStringLiteral("作成日時 : 2001/01/04 00:00"));
    EXPECT_EQ(Viewer()->RecordScroll->maximum(), 2);

    WriteFileBytes("QUINW6_1.ANS", r[1] + r[4]); // the other copy deletes the one shown
    Services.Answers = {true};
    QTest::mouseClick(Viewer()->DeleteButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS"), r[1] + r[4]);
    EXPECT_TRUE(Viewer()->RecordAndAuthor->text().startsWith(QStringLiteral("No.2 / 2  ")));
    EXPECT_EQ(Viewer()->DateLine->text(), QStringLiteral("この完成形はもう削除されています！"));
    EXPECT_EQ(Services.Events.back(), "beep");
    EXPECT_EQ(Viewer()->RecordScroll->maximum(), 1);
}

// Another copy of the game, a process of its own, deletes and saves while
// the viewer is open: the count, the shape shown (kept by its bytes) and the
// paging keys follow the file: by the watcher of the file as soon as it
// changes, and, with the watcher silent, before each step.
TEST_F(ShapesTest, TheViewerFollowsAnotherCopyOfTheGame) {
    Complete(6, 1);
    const std::vector<std::string> s = DistinctShapes(Form.PlayerSettings().UserName, 7);
    ASSERT_EQ(s.size(), 7u);
    WriteFileBytes("QUINW6_1.ANS", s[0] + s[1] + s[2] + s[3] + s[4]);
    WriteFileBytes("more.ANS", s[5] + s[6]); // what the other copy saves
    Toggle();
    ASSERT_TRUE(ViewerShown());
    TShapeViewer* v = Viewer();
    ViewerKey(Qt::Key_Right);
    ViewerKey(Qt::Key_Right);
    ASSERT_EQ(Place(), QStringLiteral("No.3 / 5"));

    // It deletes No.1: the place and the count change at once, on the same shape.
    ASSERT_EQ(RunWriter("delete QUINW6_1.ANS"), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Place() == QStringLiteral("No.2 / 4"); }, 5000))
        << Place().toStdString();
    EXPECT_EQ(ShownBytes(), s[2]);
    ViewerKey(Qt::Key_Right);
    EXPECT_EQ(Place(), QStringLiteral("No.3 / 4"));
    EXPECT_EQ(ShownBytes(), s[3]);

    QFileSystemWatcher* watcher = v->findChild<QFileSystemWatcher*>();
    ASSERT_NE(watcher, nullptr);
    const QSignalBlocker silent(watcher);
    // Two saves: End goes to the last of the six.
    ASSERT_EQ(RunWriter("save-record QUINW6_1.ANS more.ANS 0"), 0);
    ASSERT_EQ(RunWriter("save-record QUINW6_1.ANS more.ANS 1"), 0);
    EXPECT_EQ(Place(), QStringLiteral("No.3 / 4")); // nothing told the viewer yet
    ViewerKey(Qt::Key_End);
    EXPECT_EQ(Place(), QStringLiteral("No.6 / 6"));
    EXPECT_EQ(v->Browser().Shown()->Grid, RecordOf(s[6]).Grid);
    EXPECT_EQ(v->RecordScroll->maximum(), 5);
    // From No.4, an earlier one deleted: PageDown and → stop at the last of five.
    ViewerKey(Qt::Key_Left);
    ViewerKey(Qt::Key_Left);
    ASSERT_EQ(Place(), QStringLiteral("No.4 / 6"));
    ASSERT_EQ(RunWriter("delete QUINW6_1.ANS"), 0);
    ViewerKey(Qt::Key_PageDown);
    EXPECT_EQ(Place(), QStringLiteral("No.5 / 5"));
    EXPECT_EQ(v->Browser().Shown()->Grid, RecordOf(s[6]).Grid);
    ViewerKey(Qt::Key_Right);
    EXPECT_EQ(Place(), QStringLiteral("No.5 / 5"));
    ViewerKey(Qt::Key_Left);
    EXPECT_EQ(Place(), QStringLiteral("No.4 / 5"));
    EXPECT_EQ(v->Browser().Shown()->Grid, RecordOf(s[5]).Grid);
}

// With the folder gone (or the file turned into something that cannot be
// opened) while the viewer is open, 削除 says why, in the player's language,
// and the viewer stays on what it showed.
TEST_F(ShapesTest, ADeleteThatFindsNoFileSaysWhy) {
    Complete(6, 1);
    const std::vector<std::string> s = DistinctShapes(Form.PlayerSettings().UserName, 2);
    struct TCase {
        const char* Name;
        std::function<void(const std::string& folder)> Break;
        const char* Reason;
    } cases[] = {
        {"the folder removed",
         [](const std::string& folder) { std::filesystem::remove_all(folder); },
         "ファイルかフォルダが見つかりません"},
        {"a loop of links",
         [](const std::string&) {
             std::filesystem::remove("QUINW6_1.ANS");
             ASSERT_EQ(::symlink("LOOP.ANS", "QUINW6_1.ANS"), 0);
             ASSERT_EQ(::symlink("QUINW6_1.ANS", "LOOP.ANS"), 0);
         },
         "シンボリックリンクが循環しています"},
        {"a link to a name too long",
         [](const std::string&) {
             std::filesystem::remove("QUINW6_1.ANS");
             ASSERT_EQ(::symlink(std::string(300, 'n').c_str(), "QUINW6_1.ANS"), 0);
         },
         "ファイル名かフォルダのパスが長すぎます"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TTempDir here; // a folder of its own
        WriteFileBytes("QUINW6_1.ANS", s[0] + s[1]);
        Toggle();
        ASSERT_TRUE(ViewerShown());
        Viewer()->RecordScroll->setValue(1);
        const QImage before = Viewer()->BoardPicture->Image();
        c.Break(here.Path());
        Services.Events.clear();
        Services.Answers = {true};
        QTest::mouseClick(Viewer()->DeleteButton, Qt::LeftButton);
        ASSERT_TRUE(ViewerShown());
        EXPECT_NE(Form.ShapeViewer(), nullptr);
        EXPECT_EQ(Services.Events,
                  (std::vector<std::string>{"ask:この完成形を削除しますか？", "beep",
                                            std::string("message:完成形を削除できませんでした。\n"
                                                        "QUINW6_1.ANS\n") +
                                                c.Reason}));
        EXPECT_EQ(Viewer()->DateLine->text(), QStringLiteral("削除できませんでした！"));
        EXPECT_EQ(Place(), QStringLiteral("No.2 / 2"));
        EXPECT_EQ(Viewer()->BoardPicture->Image(), before);
        // A step over a file that cannot be read keeps the display too.
        ViewerKey(Qt::Key_Home);
        EXPECT_EQ(Place(), QStringLiteral("No.2 / 2"));
        EXPECT_EQ(Viewer()->BoardPicture->Image(), before);
        Toggle();
    }
}

// The other errors a player can meet have words of their own: in Japanese
// here, never the system's English.
TEST(FileProblemText, CommonErrorsHaveWordsOfTheirOwn) {
    std::set<QString> texts;
    for (const int e : {ELOOP, ENAMETOOLONG, EIO, EMFILE, ENFILE, ETXTBSY, ESTALE}) {
        TFileError error;
        error.FromErrno(e, "QUINW6_1.ANS", "cannot write");
        const QString text = FileProblemText(error);
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]"))))
            << e << " " << text.toStdString();
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 6u); // one for both kinds of too many open files
}

// The analysis and the save command test the shape again when they write: a
// shape another copy saved while the question was open is not saved twice.
TEST_F(ShapesTest, ASaveRefusesAShapeAnotherCopySavedMeanwhile) {
    Complete(6, 1);
    Services.Answers = {true};
    // The other copy saves it while the question is open.
    Services.OnQuestion = [&](const std::string&) { Store({2001, 1, 1, 0, 0}); };
    Save();
    EXPECT_EQ(MessagePanelOf(Form)->text(), QStringLiteral("同形が保存済みです"));
    EXPECT_EQ(ReadFileBytes("QUINW6_1.ANS").size(), 123u);
}

} // namespace
} // namespace zz
