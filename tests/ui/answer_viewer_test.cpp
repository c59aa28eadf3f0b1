#include "core/xstart.h"
#include "draw/pictures.h"
#include "solve/answer_file.h"
#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/play_fixture.h"
#include "ui/answer_viewer.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zz {
using namespace zz::test;
namespace {

class AnswerViewerTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
    TScriptedServices Services;
    TMainForm Form{Services};

    void SetUp() override { Form.show(); }

    // The answer file of the build, copied beside the game.
    static void CopyAnswerFile(const char* name) {
        std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/" + name, name);
    }

    // The rectangle loaded, X start k applied and play begun.
    void Start(int kind, int k) { LoadStarted(Form, kind, k); }

    void Command() { QTest::mouseClick(AnswersButtonOf(Form), Qt::LeftButton); }
    // The viewer's place as the player leaves it: moved there and closed by
    // its close button, which stores it.
    void PlaceViewer(QPoint at) {
        Command();
        ASSERT_NE(Viewer(), nullptr);
        Viewer()->move(at);
        QTest::mouseClick(Viewer()->CloseButton, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(Form.PlayerSettings().AnswerViewerPos, (TWindowPos{at.x(), at.y()}));
    }

    TAnswerViewer* Viewer() const { return Form.AnswerViewer(); }

    // The colour a board cell of the viewer shows, by its centre pixel.
    QRgb CellPixel(int c, int r) const {
        return Viewer()->BoardPicture->Image().pixel(25 * c + 11, 25 * r + 11);
    }

    QRgb PieceRgb(std::uint8_t letter) const {
        const TColour c =
            kDefaultPieceColours[static_cast<std::size_t>(PieceIndexOfLetter(letter))];
        return qRgb(c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
    }

    // Every cell of the picture shows the colour of that record's letter.
    void ExpectShows(const std::string& file, int recordSize, int index) {
        const std::string bytes = test::ReadFileBytes(file);
        const TPuzzleState& s = Form.Game();
        for (int c = 0; c < s.LineCount(); ++c)
            for (int r = 0; r < s.LineLength(); ++r) {
                const auto letter = static_cast<std::uint8_t>(bytes.at(
                    static_cast<std::size_t>(index * recordSize + 3 + c * s.LineStride() + r)));
                ASSERT_EQ(CellPixel(c, r), PieceRgb(letter)) << "cell " << c << "," << r;
            }
    }

    void CloseWindow() {
        Viewer()->close();
        QApplication::processEvents(); // the closed window deletes itself
    }
};

TEST_F(AnswerViewerTest, OpensOnTheFirstSolutionOfTheStart) {
    // 15x4, start 2: records 145..162.
    CopyAnswerFile("BQUIN415.DAT");
    Start(4, 2);
    PlaceViewer({40, 50});
    Form.SetMessage(QStringLiteral("前のメッセージ"));
    Command();
    TAnswerViewer* v = Viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_NE(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.Message(), QString());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("全解答閲覧 QUIN4*15"));
    EXPECT_EQ(v->pos(), QPoint(40, 50));
    EXPECT_EQ(v->size(), QSize(435, 210));
    EXPECT_EQ(v->parentWidget(), &Form);
    EXPECT_TRUE(v->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(v->windowFlags() & Qt::WindowMinimizeButtonHint);

    EXPECT_EQ(v->BoardPicture->geometry(), QRect(24, 32, 500, 150));
    EXPECT_EQ(v->RecordNumber->geometry(), QRect(16, 142, 248, 22));
    EXPECT_EQ(v->RecordScroll->geometry(), QRect(16, 170, 145, 26));
    EXPECT_EQ(v->CloseButton->geometry(), QRect(171, 170, 76, 26));
    EXPECT_EQ(v->CloseButton->text(), QStringLiteral("閉る(&C)"));
    EXPECT_EQ(v->RecordNumber->font().families().last(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(v->RecordNumber->font().pixelSize(), 15);

    EXPECT_EQ(v->RecordScroll->minimum(), 145);
    EXPECT_EQ(v->RecordScroll->maximum(), 162);
    EXPECT_EQ(v->RecordScroll->value(), 145);
    EXPECT_EQ(v->RecordScroll->singleStep(), 1);
    EXPECT_EQ(v->RecordScroll->pageStep(), 5);
    EXPECT_EQ(v->Browser().Current(), 145);
    EXPECT_EQ(v->NumberText(), QStringLiteral("146"));
    EXPECT_EQ(v->RecordNumber->text(), QStringLiteral("閲覧番号: 146 (146-163)"));

    // 23-pixel squares on a 25-pixel pitch over the silver board area; the
    // rest of the picture stays white.
    ExpectShows("BQUIN415.DAT", 78, 145);
    const QImage& img = v->BoardPicture->Image();
    EXPECT_EQ(img.pixel(22, 22), PieceRgb(static_cast<std::uint8_t>(
                                     test::ReadFileBytes("BQUIN415.DAT")[145 * 78 + 3])));
    EXPECT_EQ(img.pixel(23, 10), vga::Silver);
    EXPECT_EQ(img.pixel(24, 10), vga::Silver);
    EXPECT_EQ(img.pixel(10, 23), vga::Silver);
    // The board area ends one pixel short of the last pitch.
    EXPECT_EQ(img.pixel(373, 98), vga::Silver);
    EXPECT_EQ(img.pixel(374, 10), vga::White);
    EXPECT_EQ(img.pixel(10, 99), vga::White);
    EXPECT_EQ(img.pixel(374, 99), vga::White);
}

TEST_F(AnswerViewerTest, PagingShowsTheNextRecordsAndClearsTheMessage) {
    CopyAnswerFile("BQUIN610.DAT");
    Start(6, 3); // records 831..1092
    Command();
    TAnswerViewer* v = Viewer();
    ASSERT_NE(v, nullptr);
    // One record per arrow, five beside the thumb, never out of the block; a
    // step that does not move shows nothing new and leaves the message.
    struct TStep {
        QAbstractSlider::SliderAction Action;
        int Record;
        bool Moves;
    } steps[] = {{QAbstractSlider::SliderSingleStepAdd, 832, true},
                 {QAbstractSlider::SliderPageStepAdd, 837, true},
                 {QAbstractSlider::SliderSingleStepSub, 836, true},
                 {QAbstractSlider::SliderToMinimum, 831, true},
                 {QAbstractSlider::SliderSingleStepSub, 831, false},
                 {QAbstractSlider::SliderToMaximum, 1092, true},
                 {QAbstractSlider::SliderPageStepAdd, 1092, false}};
    for (const TStep& step : steps) {
        Form.SetMessage(QStringLiteral("何か"));
        v->RecordScroll->triggerAction(step.Action);
        EXPECT_EQ(v->Browser().Current(), step.Record);
        EXPECT_EQ(v->RecordNumber->text(),
                  QStringLiteral("閲覧番号: %1 (832-1093)").arg(step.Record + 1));
        ExpectShows("BQUIN610.DAT", 72, step.Record);
        EXPECT_EQ(Form.Message(), step.Moves ? QString() : QStringLiteral("何か")) << step.Record;
    }
}

TEST_F(AnswerViewerTest, TheCommandTogglesAndOnlyTheCloseButtonStoresThePlace) {
    CopyAnswerFile("BQUIN512.DAT");
    Start(5, 9);
    PlaceViewer({10, 20});
    Command();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->windowTitle(), QStringLiteral("全解答閲覧 QUIN5*12"));
    EXPECT_EQ(Viewer()->size(), QSize(360, 225));
    EXPECT_EQ(Viewer()->RecordNumber->text(), QStringLiteral("閲覧番号: 986 (986-1010)"));
    Viewer()->move(70, 80);

    Command(); // closes, the place is not stored
    QApplication::processEvents();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().AnswerViewerPos, (TWindowPos{10, 20}));

    Command(); // opens again where it was stored
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->pos(), QPoint(10, 20));
    Viewer()->move(90, 60);
    QTest::mouseClick(Viewer()->CloseButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().AnswerViewerPos, (TWindowPos{90, 60}));

    // The window's own close box: closed, the place not stored, and the next
    // command opens it again.
    Command();
    ASSERT_NE(Viewer(), nullptr);
    Viewer()->move(5, 5);
    CloseWindow();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().AnswerViewerPos, (TWindowPos{90, 60}));
    Command();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_NE(Form.AnswerViewer(), nullptr);

    // Closing for a new board or rectangle: no place stored either.
    Viewer()->move(33, 44);
    Services.Answers = {true};
    QTest::mouseClick(NewBoardButtonOf(Form), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.PlayerSettings().AnswerViewerPos, (TWindowPos{90, 60}));
}

TEST_F(AnswerViewerTest, MissingFileBeepsAndSaysSo) {
    Start(6, 1); // no answer file in the folder
    Form.SetMessage(QStringLiteral("前"));
    Command();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Services.Events, std::vector<std::string>{"beep"});
    EXPECT_EQ(Form.Message(), QStringLiteral("全回答ファイルがありません！"));

    // The file of another rectangle does not count.
    CopyAnswerFile("BQUIN415.DAT");
    Command();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Services.Beeps, 2);
}

// A file that is there but cannot be read (a folder, a pipe) is named, and
// what is in its place stays.
TEST_F(AnswerViewerTest, AnAnswerFileThatCannotBeReadIsNamed) {
    Start(6, 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::filesystem::remove_all("BQUIN610.DAT");
        const int made = i == 0 ? ::mkdir("BQUIN610.DAT", 0755) : ::mkfifo("BQUIN610.DAT", 0644);
        ASSERT_EQ(made, 0);
        Services.Events.clear();
        Command();
        EXPECT_EQ(Viewer(), nullptr);
        EXPECT_EQ(Form.AnswerViewer(), nullptr);
        EXPECT_EQ(Services.Events, std::vector<std::string>{"beep"});
        EXPECT_EQ(Form.Message(), QStringLiteral("全回答ファイル BQUIN610.DAT を読めません！"));
    }
    EXPECT_TRUE(std::filesystem::is_fifo("BQUIN610.DAT"));
}

// A file cut short: each start shows what the file holds of its block, and
// the player reads how many of the expected records there are.
TEST_F(AnswerViewerTest, AnAnswerFileCutShortShowsItsWholeRecords) {
    const std::string whole = test::ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT");
    ASSERT_EQ(whole.size(), 2339u * 72);
    const std::string cut = whole.substr(0, 500 * 72 + 30); // 500 records and a stump
    test::WriteFileBytes("BQUIN610.DAT", cut);
    const QString note = QStringLiteral("BQUIN610.DAT は 2339 件中 500 件のみ");
    const auto& starts = RectangleBoard(6)->Starts();
    int checked = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const TStart& x = starts[k];
        SCOPED_TRACE(k + 1);
        Start(6, static_cast<int>(k + 1));
        Command();
        ASSERT_NE(Viewer(), nullptr);
        TAnswerViewer* v = Viewer();
        EXPECT_EQ(Form.Message(), note);
        if (x.First < 500) {
            EXPECT_EQ(v->RecordScroll->maximum(), std::min(x.Last(), 499));
            v->RecordScroll->triggerAction(QAbstractSlider::SliderToMaximum);
            EXPECT_EQ(Form.Message(), note); // said again with every record shown
            EXPECT_TRUE(v->RecordNumber->text().startsWith(QStringLiteral("閲覧番号: ")));
        } else {
            EXPECT_FALSE(v->RecordScroll->isEnabled());
            EXPECT_EQ(v->RecordNumber->text(), TAnswerViewer::NotInFileText());
        }
        checked |= x.First < 500 ? (x.Last() >= 500 ? 1 : 2) : 4;
        Command();
        QApplication::processEvents();
    }
    EXPECT_EQ(checked, 7); // a block wholly in the file, one cut, one beyond it
    EXPECT_TRUE(test::ReadFileBytes("BQUIN610.DAT") == cut);
}

TEST_F(AnswerViewerTest, IgnoredBeforeTheXStartAndWhileDragging) {
    CopyAnswerFile("BQUIN610.DAT");
    Form.SetMessage(QStringLiteral("そのまま"));
    Command(); // PlayMode 0
    Start(6, 2);
    PlayToMode(Form, 4);
    Form.SetMessage(QStringLiteral("そのまま"));
    Command();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Form.Message(), QStringLiteral("そのまま"));
    EXPECT_EQ(Services.Beeps, 0);
}

TEST_F(AnswerViewerTest, StartsOf20x3WithoutASolutionShowNoBoard) {
    CopyAnswerFile("BQUIN320.DAT");
    Start(3, 1);
    Command();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->RecordNumber->text(), QStringLiteral("閲覧番号: 1 (1-2)"));
    EXPECT_EQ(Viewer()->size(), QSize(560, 185));
    ExpectShows("BQUIN320.DAT", 82, 0);
    Command();
    QApplication::processEvents();

    for (int k = 2; k <= 8; ++k) {
        Start(3, k);
        Form.SetMessage(QStringLiteral("前"));
        Command();
        TAnswerViewer* v = Viewer();
        ASSERT_NE(v, nullptr) << k;
        EXPECT_EQ(v->RecordNumber->text(), TAnswerViewer::NoSolutionText()) << k;
        EXPECT_EQ(Form.Message(), QString());
        EXPECT_FALSE(v->RecordScroll->isEnabled());
        QImage white(500, 150, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(v->BoardPicture->Image(), white) << k;
        Command();
        QApplication::processEvents();
    }
}

TEST_F(AnswerViewerTest, DamagedFilesNeverBreakThePicture) {
    // A 10x6 file: record 0 a solution, record 1 the same with bytes that are
    // no piece letters, and a partial record.
    const std::string built = test::ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT");
    std::string bytes = built.substr(0, 72);
    std::string broken = bytes;
    broken[3] = '\xFF';
    broken[4] = 'c';
    broken[5] = '\0';
    broken[6] = '\\';
    broken[10] = static_cast<char>(broken[10] | 0x20); // lower case is no letter either
    bytes += broken + broken.substr(0, 40);
    test::WriteFileBytes("BQUIN610.DAT", bytes);

    Start(6, 1); // records 0..441, far more than the file holds
    Command();
    TAnswerViewer* v = Viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->RecordNumber->text(), QStringLiteral("閲覧番号: 1 (1-442)"));
    // The two whole records of the file, out of the 2339 of a complete one.
    EXPECT_EQ(Form.Message(),
              QStringLiteral("BQUIN610.DAT は 2339 件中 2 件のみ、1 件は壊れています"));
    EXPECT_EQ(v->RecordScroll->maximum(), 0);
    ExpectShows("BQUIN610.DAT", 72, 0);
    const QImage before = v->BoardPicture->Image();

    // Neither the damaged record nor records past the end of the file are
    // shown: the last one stays.
    for (auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderToMaximum}) {
        v->RecordScroll->triggerAction(action);
        EXPECT_EQ(v->RecordNumber->text(), QStringLiteral("閲覧番号: 1 (1-442)"));
        EXPECT_EQ(v->BoardPicture->Image(), before);
    }
    Command();
    QApplication::processEvents();

    // An empty file: nothing to show, and the player is told so.
    test::WriteFileBytes("BQUIN610.DAT", "");
    Services.Beeps = 0;
    Command();
    EXPECT_EQ(Viewer(), nullptr);
    EXPECT_EQ(Form.AnswerViewer(), nullptr);
    EXPECT_EQ(Services.Beeps, 1);
    EXPECT_EQ(Form.Message(), QStringLiteral("BQUIN610.DAT は 2339 件中 0 件のみ"));
}

// Records that are no solution in their place are skipped in paging, in the
// filter and in the found marks, and the player reads how many there are.
TEST_F(AnswerViewerTest, DamagedRecordsAreSkipped) {
    std::string bytes = test::ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT");
    const auto zero = [&](std::size_t record) { bytes.replace(record * 72, 72, 72, '\0'); };
    // Start 3 holds records 831..1092: three of them damaged.
    for (std::size_t n : {832u, 834u, 835u}) zero(n);
    // Start 2 (records 442..830) wholly damaged.
    for (std::size_t n = 442; n <= 830; ++n) zero(n);
    test::WriteFileBytes("BQUIN610.DAT", bytes);

    Start(6, 3);
    Command();
    TAnswerViewer* v = Viewer();
    ASSERT_NE(v, nullptr);
    const QString note = QStringLiteral("BQUIN610.DAT は壊れています（392 件）");
    EXPECT_EQ(Form.Message(), note);
    EXPECT_EQ(v->RecordScroll->minimum(), 0);
    EXPECT_EQ(v->RecordScroll->maximum(), 262 - 3 - 1);
    EXPECT_EQ(v->Browser().Current(), 831);
    EXPECT_EQ(v->RecordNumber->text(), QStringLiteral("閲覧番号: 832 (832-1093)"));
    // One step at a time over the sound records only.
    for (int expected : {833, 836, 837}) {
        v->RecordScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(v->Browser().Current(), expected);
        EXPECT_EQ(v->RecordNumber->text(),
                  QStringLiteral("閲覧番号: %1 (832-1093)").arg(expected + 1));
        ExpectShows("BQUIN610.DAT", 72, expected);
        EXPECT_EQ(Form.Message(), note);
    }
    v->RecordScroll->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(v->Browser().Current(), 1092);

    // The filter with the X alone agrees with every sound record, and no
    // damaged one; switched off, paging goes on over the sound ones from
    // the record shown.
    v->RecordScroll->triggerAction(QAbstractSlider::SliderToMinimum);
    v->RecordScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd); // record 833
    v->AgreeingOnly->setChecked(true);
    EXPECT_EQ(v->Browser().MatchingCount(), 259u);
    EXPECT_EQ(v->AgreeingOnly->text(), QStringLiteral("盤と合う解のみ(&A) (259)"));
    EXPECT_EQ(v->Browser().Current(), 833);
    v->RecordScroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(v->Browser().Current(), 836);
    v->AgreeingOnly->setChecked(false);
    EXPECT_EQ(v->Browser().Current(), 836);
    EXPECT_EQ(v->RecordScroll->value(), 2);
    EXPECT_EQ(v->RecordScroll->maximum(), 258);
    Command();
    QApplication::processEvents();

    // A start whose every record is damaged: no board, no paging.
    Start(6, 2);
    Command();
    v = Viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->RecordNumber->text(), TAnswerViewer::DamagedBlockText());
    EXPECT_FALSE(v->RecordScroll->isEnabled());
    EXPECT_FALSE(v->AgreeingOnly->isEnabled());
    EXPECT_EQ(v->FoundCount(), 0);
    EXPECT_EQ(Form.Message(), note);
    EXPECT_EQ(v->BoardPicture->Image().pixel(11, 11), vga::Silver);
}

// A file with no solution of this rectangle in it is not paged at all: zero
// bytes, or another rectangle's file under this name, whatever its size.
TEST_F(AnswerViewerTest, AFileOfZerosOrOfAnotherRectangleIsNotOpened) {
    const std::string b512 = test::ReadFileBytes(std::string(ZZ_ANSWER_DIR) + "/BQUIN512.DAT");
    struct TCase {
        std::string Bytes;
        QString Message;
    } cases[] = {
        {std::string(2339 * 72, '\0'), QStringLiteral("BQUIN610.DAT は壊れています（2339 件）")},
        {b512, QStringLiteral("BQUIN610.DAT は別の長方形のファイルです")},
        {b512.substr(0, 36 * 74), QStringLiteral("BQUIN610.DAT は別の長方形のファイルです")},
    };
    Start(6, 1);
    for (const TCase& c : cases) {
        test::WriteFileBytes("BQUIN610.DAT", c.Bytes);
        Services.Beeps = 0;
        Command();
        EXPECT_EQ(Viewer(), nullptr) << c.Message.toStdString();
        EXPECT_EQ(Form.AnswerViewer(), nullptr);
        EXPECT_EQ(Services.Beeps, 1);
        EXPECT_EQ(Form.Message(), c.Message);
        EXPECT_TRUE(test::ReadFileBytes("BQUIN610.DAT") == c.Bytes); // left as it was
    }
}

} // namespace
} // namespace zz
