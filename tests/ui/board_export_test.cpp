// The board as a picture and as text: to the clipboard by the keys and
// entries of the main window and of both viewers, and to a file the player
// names in the file dialog, written whole.
#include "core/board_text.h"
#include "core/xstart.h"
#include "store/shape_file.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/board_export.h"
#include "ui/key_table.h"
#include "ui/shape_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <string>

namespace zz {
namespace {

using test::ReadFileBytes;

bool Activate(QWidget* w) {
    w->activateWindow();
    for (int i = 0; i < 200 && QApplication::activeWindow() != w; ++i) QTest::qWait(5);
    return QApplication::activeWindow() == w;
}

// Whether image is the area of picture with each pixel a k x k block.
::testing::AssertionResult IsZoomedArea(const QImage& image, const QImage& picture,
                                        const QRect& area, int k) {
    if (image.size() != area.size() * k)
        return ::testing::AssertionFailure()
               << "size " << image.width() << "x" << image.height() << ", not " << area.width() * k
               << "x" << area.height() * k;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != picture.pixel(area.x() + x / k, area.y() + y / k))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y;
    return ::testing::AssertionSuccess();
}

class BoardExportTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(Activate(&Form));
    }
    void Key(QWidget* window, const char* portable) {
        const QKeyCombination k = QKeySequence(QString::fromLatin1(portable))[0];
        QTest::keyClick(window->windowHandle(), k.key(), k.keyboardModifiers());
    }
    static QImage ClipboardImage() { return QGuiApplication::clipboard()->image(); }
    static std::string ClipboardText() {
        return QGuiApplication::clipboard()->text().toStdString();
    }
    // Ctrl+E in window, the file dialog answered with name (in the test's
    // folder) and filter, and the write waited for: the message it left.
    QString SaveAs(QWidget* window, const std::string& name, const QString& filter = {}) {
        const QString path = QString::fromStdString(Dir.File(name));
        test::TOnNextModal driver([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (!filter.isEmpty()) dialog->selectNameFilter(filter);
            dialog->selectFile(path);
            // A file already there: the dialog asks whether to replace it; yes.
            auto* replace = new QTimer(dialog);
            QObject::connect(replace, &QTimer::timeout, [replace] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->button(QMessageBox::Yes)) return;
                replace->stop();
                box->button(QMessageBox::Yes)->click();
            });
            replace->start(5);
            static_cast<QDialog*>(dialog)->accept(); // as its Save button
        });
        Form.SetMessage(QStringLiteral("前"));
        Key(window, "Ctrl+E");
        EXPECT_TRUE(driver.Seen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Form.Message() != QStringLiteral("前"); }, 10000));
        auto* writer = Form.findChild<TBoardFileWriter*>();
        EXPECT_TRUE(writer && !writer->Writing());
        // A window manager gives the window back its keys once the dialog goes.
        EXPECT_TRUE(Activate(window));
        return Form.Message();
    }
    QImage Board() const { return test::BoardPictureOf(Form)->Image(); }
    static TBoardExport ExportedOf(const TMainForm& form) {
        return BoardExportOf(test::BoardPictureOf(form)->Image(), form.BoardInPicture(), 1,
                             *form.Game().Board, form.Game().Cells);
    }
};

// At every zoom the copied and the saved picture are the board area with its
// frame line, each picture pixel a k x k block.
TEST_F(BoardExportTest, ThePictureIsTheBoardAreaAtTheWindowsZoom) {
    StartGame();
    for (int i = 0; i < 3; ++i) Place(test::kTenBySixGame[i]);
    const QRect area = Form.BoardInPicture();
    EXPECT_EQ(area, QRect(30, 30, 250, 150)); // 10x6 cells on a 25-pixel pitch
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        Form.ApplyScale(k);
        ASSERT_EQ(Form.ScaleFactor(), k);
        Key(&Form, "Ctrl+C");
        EXPECT_TRUE(IsZoomedArea(ClipboardImage(), Board(), area, k));
        EXPECT_EQ(Form.Message(), QStringLiteral("画像をコピーしました"));

        const std::string name = "board" + std::to_string(k) + ".png";
        EXPECT_EQ(SaveAs(&Form, name),
                  QString::fromStdString(Dir.File(name)) + QStringLiteral(" に保存しました"));
        const std::string bytes = ReadFileBytes(name);
        ASSERT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
        const QImage decoded = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                                static_cast<int>(bytes.size()), "PNG");
        EXPECT_TRUE(IsZoomedArea(decoded, Board(), area, k));
    }
    // The board's own picture is untouched by it all.
    Form.ApplyScale(1);
    EXPECT_TRUE(Services.Messages.empty());
}

// One line per row as the picture shows it: the pieces' letters, '.' empty,
// '#' off the board.
TEST_F(BoardExportTest, TheTextGridOfARectangleASquareWithItsHoleAndAPartlyFilledBoard) {
    const struct {
        const char* Name;
        TPuzzleState Position;
        const char* Text;
    } cases[] = {
        {"the empty 20x3", GameOfRectangle(3),
         "....................\n....................\n....................\n"},
        {"the 8x8 with its hole in the centre", GameOfBoard(SquareBoard(1)),
         // clang-format off
         "........\n"
         "........\n"
         "........\n"
         "...##...\n"
         "...##...\n"
         "........\n"
         "........\n"
         "........\n"},
        {"the 8x8 with its hole in a corner", GameOfBoard(SquareBoard(2)),
         "##......\n"
         "##......\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.LoadPosition(c.Position);
        Key(&Form, "Ctrl+Shift+C");
        EXPECT_EQ(ClipboardText(), c.Text);
        EXPECT_EQ(Form.Message(), QStringLiteral("文字でコピーしました"));
    }
    // The 10x6 with the X on start 1 (centred on column 1, row 2) and the
    // game's first piece, an L in the top left corner.
    Form.LoadPosition(GameOfRectangle(6));
    StartGame();
    Place(test::kTenBySixGame[0]);
    Key(&Form, "Ctrl+Shift+C");
    const std::string text = ClipboardText();
    EXPECT_EQ(text, BoardText(*Form.Game().Board, Form.Game().Cells));
    ASSERT_EQ(text.size(), 6u * 11u);
    EXPECT_EQ(text[11 + 1], 'X'); // row 1, column 1
    EXPECT_EQ(text.substr(22, 11).substr(0, 3), "XXX");
    EXPECT_EQ(std::count(text.begin(), text.end(), 'X'), 5);
    EXPECT_EQ(std::count(text.begin(), text.end(), 'L'), 5);
    EXPECT_EQ(std::count(text.begin(), text.end(), '.'), 50);
    EXPECT_EQ(text[0], 'L'); // the anchor cell
    // And saved, by the text filter or a name ending in .txt.
    EXPECT_TRUE(SaveAs(&Form, "grid.txt").endsWith(QStringLiteral(" に保存しました")));
    EXPECT_EQ(ReadFileBytes("grid.txt"), text);
    EXPECT_TRUE(SaveAs(&Form, "grid2", TextFilter()).endsWith(QStringLiteral(" に保存しました")));
    EXPECT_EQ(ReadFileBytes("grid2.txt"), text);
}

// The viewers copy and save the record they show, by the same keys and by
// their context menu; the main window's board stays out of it.
TEST_F(BoardExportTest, BothViewersTakeTheirOwnRecord) {
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    ASSERT_NO_FATAL_FAILURE(test::LoadCompleted(Form, 6, 1));
    ASSERT_TRUE(AppendShapeRecord(Form.Game(), Form.PlayerSettings().UserName, {2001, 1, 1, 0, 0}));
    const std::string completed = BoardText(*Form.Game().Board, Form.Game().Cells);
    Form.ApplyScale(2);

    Key(&Form, "Ctrl+L");
    TShapeViewer* shapes = Form.ShapeViewer();
    ASSERT_TRUE(shapes);
    ASSERT_TRUE(Activate(shapes));
    Key(shapes, "Ctrl+Shift+C");
    EXPECT_EQ(ClipboardText(), completed); // the shape saved is the board's
    Key(shapes, "Ctrl+C");
    EXPECT_TRUE(
        IsZoomedArea(ClipboardImage(), shapes->BoardPicture->Image(), QRect(0, 0, 249, 149), 2));
    shapes->close();
    ASSERT_TRUE(Activate(&Form));

    Key(&Form, "Ctrl+A");
    TAnswerViewer* answers = Form.AnswerViewer();
    ASSERT_TRUE(answers);
    ASSERT_TRUE(Activate(answers));
    Key(answers, "Right"); // the record after the first
    ASSERT_EQ(answers->Browser().Current(), answers->Browser().First() + 1);
    Key(answers, "Ctrl+Shift+C");
    const std::string second = ClipboardText();
    EXPECT_NE(second, completed);
    EXPECT_EQ(second, BoardText(*Form.Game().Board, answers->Browser().Shown()->Grid));
    for (const char letter : std::string("NYVLUWFZTPIX"))
        EXPECT_EQ(std::count(second.begin(), second.end(), letter), 5) << letter;
    // The context menu's entry does the same as the key.
    QGuiApplication::clipboard()->clear();
    QAction* copy = nullptr;
    for (QAction* a : answers->actions())
        if (a->text() == QStringLiteral("画像をコピー(&I)")) copy = a;
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    EXPECT_TRUE(
        IsZoomedArea(ClipboardImage(), answers->BoardPicture->Image(), QRect(0, 0, 249, 149), 2));
    EXPECT_TRUE(SaveAs(answers, "answer.txt").endsWith(QStringLiteral(" に保存しました")));
    EXPECT_EQ(ReadFileBytes("answer.txt"), second);
}

// A file that cannot be written is told plainly, nothing is called saved, and
// a file already there keeps its bytes.
TEST_F(BoardExportTest, ATargetThatCannotBeWrittenIsToldAndTheOldFileStays) {
    StartGame();
    test::WriteFileBytes("keep.png", "OLD");
    const QString failed = QStringLiteral("保存できませんでした");
    const int beeps = Services.Beeps;
    EXPECT_EQ(SaveAs(&Form, "missing/board.png"), failed);
    ASSERT_TRUE(
        test::WithFileSizeLimit(100, [&] { EXPECT_EQ(SaveAs(&Form, "keep.png"), failed); }));
    EXPECT_EQ(ReadFileBytes("keep.png"), "OLD");
    EXPECT_FALSE(std::filesystem::exists("missing"));
    ASSERT_EQ(Services.Messages.size(), 2u);
    for (const std::string& m : Services.Messages)
        EXPECT_EQ(m.rfind("ファイルを保存できませんでした。\n", 0), 0u) << m;
    EXPECT_NE(Services.Messages[1].find("keep.png"), std::string::npos);
    EXPECT_EQ(Services.Beeps - beeps, 2);
    // A folder by the name: not written, and said why.
    std::filesystem::create_directory("folder.png");
    TFileError error;
    EXPECT_FALSE(WriteBoardExport("folder.png", ExportedOf(Form), TExportKind::Picture, error));
    EXPECT_NE(error.Problem, TFileProblem::None);
    EXPECT_TRUE(std::filesystem::is_directory("folder.png"));
    // And replaced when it can be.
    EXPECT_TRUE(SaveAs(&Form, "keep.png").endsWith(QStringLiteral(" に保存しました")));
    EXPECT_EQ(ReadFileBytes("keep.png").substr(1, 3), "PNG");
    // A folder that may not be written, for a player without privileges.
    std::filesystem::create_directory("locked");
    std::filesystem::permissions("locked", std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    const std::optional<bool> refused = test::AsUnprivileged([] {
        TFileError why;
        return !WriteBoardExport("locked/board.txt", {QImage(), "x\n"}, TExportKind::Text, why) &&
               why.Problem != TFileProblem::None;
    });
    if (refused) {
        EXPECT_TRUE(*refused);
    }
    EXPECT_FALSE(std::filesystem::exists("locked/board.txt"));
}

// The new keys are no keys of play, and the viewers' keys that are also the
// main window's are its copy and save keys, which there take the viewer's
// record (and so are not handed to the main window).
TEST(BoardExportKeys, NoKeyClashesWithPlayOrTheViewers) {
    for (const TCommandKey& k : kCommandKeys) {
        SCOPED_TRACE(k.Key);
        const QKeyCombination key = QKeySequence(QString::fromLatin1(k.Key))[0];
        EXPECT_EQ(FindPlayKey(key.key(), key.keyboardModifiers()).Entry, nullptr);
        for (const TViewerKey& v : kViewerKeys) {
            if (QKeySequence(QString::fromLatin1(v.Key)) != QKeySequence(key)) continue;
            EXPECT_FALSE(ActsInViewers(k));
            EXPECT_STREQ(v.Name, k.Name);
        }
    }
    for (const char* key : {"Ctrl+C", "Ctrl+Shift+C", "Ctrl+E"})
        EXPECT_TRUE(ViewersBindKey(key)) << key;
}

} // namespace
} // namespace zz
