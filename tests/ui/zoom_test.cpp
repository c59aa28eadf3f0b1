#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/play_fixture.h"
#include "tests/ui/screens_child.h"
#include "ui/answer_viewer.h"
#include "ui/main_form.h"
#include "ui/main_form_progress.h"
#include "ui/placement.h"
#include "ui/window_scale.h"
#include "ui/zoom.h"

#include <QAction>
#include <QMenu>
#include <QScreen>
#include <filesystem>
#include <gtest/gtest.h>

namespace zz {
using namespace zz::test;
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

TEST(Zoom, TheSettingReadsAsAutomaticUnlessItIsAWholeFactor) {
    test::TTempDir dir;
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"[Option]\r\nZoom=0\r\n", 0},
        {"[Option]\r\nZoom=1\r\n", 1},
        {"[option]\r\nzoom=2\r\n", 2},
        {"[Option]\r\nZoom=3\r\n", 3},
        {"[Option]\r\nZoom=4\r\n", 0},
        {"[Option]\r\nZoom=-1\r\n", 0},
        {"[Option]\r\nZoom=x2\r\n", 0},
        {"[Option]\r\nZoom=0x2\r\n", 2},
    };
    for (auto [ini, zoom] : cases) {
        WriteFileBytes("ZOZID32.INI", ini);
        EXPECT_EQ(ReadZoomSetting("ZOZID32.INI"), zoom) << ini;
    }
}

// The desktop's factor of a screen, as its variables and its resolution
// give it, and 自動's whole factor from it: rounded down, 1 to 3.
TEST(Zoom, TheDesktopFactorAndAutomaticZoom) {
    struct TCase {
        const char* Name;
        TDesktopScale Scale;
        int Position;
        const char* Screen;
        double Dpi;
        double Factor;
        int Automatic;
    } cases[] = {
        {"ordinary screen", {}, 0, "DP-1", 96, 1, 1},
        {"resolution of 2", {}, 0, "DP-1", 192, 2, 2},
        {"resolution of 1.5", {}, 0, "DP-1", 144, 1.5, 1},
        {"resolution not counted", {1, {}, {}, false}, 0, "DP-1", 192, 1, 1},
        {"global factor times resolution", {2, {}, {}, true}, 0, "DP-1", 144, 3, 3},
        {"by position, over the resolution", {1, {2, 1.5}, {}, true}, 1, "DP-2", 192, 1.5, 1},
        {"by position, second screen not named", {1, {2}, {}, true}, 1, "DP-2", 96, 1, 1},
        {"by name", {1, {3}, {{"DP-2", 2}}, true}, 0, "DP-2", 96, 2, 2},
        {"small factor", {0.5, {}, {}, false}, 0, "DP-1", 96, 0.5, 1},
        {"large factor", {4, {}, {}, false}, 0, "DP-1", 96, 4, 3},
    };
    for (const TCase& c : cases) {
        const double f = DesktopFactor(c.Scale, c.Position, QString::fromLatin1(c.Screen), c.Dpi);
        EXPECT_DOUBLE_EQ(f, c.Factor) << c.Name;
        EXPECT_EQ(AutomaticZoom(f), c.Automatic) << c.Name;
    }
}

TEST(Zoom, TheDesktopsVariablesAreRead) {
    const char* names[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                           "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR"};
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* n : names) saved.emplace_back(n, qgetenv(n));
    qputenv("QT_SCALE_FACTOR", "1.5");
    qputenv("QT_SCREEN_SCALE_FACTORS", "2;x;HDMI-1=3;DP-1=nonsense");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    const TDesktopScale scale = ReadDesktopScale();
    EXPECT_DOUBLE_EQ(scale.Global, 1.5);
    EXPECT_EQ(scale.ByPosition, QList<double>{2});
    ASSERT_EQ(scale.ByName.size(), 1);
    EXPECT_EQ(scale.ByName[0].first, QStringLiteral("HDMI-1"));
    EXPECT_DOUBLE_EQ(scale.ByName[0].second, 3);
    EXPECT_FALSE(scale.FromResolution);
    qputenv("QT_SCALE_FACTOR", "-2");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    const TDesktopScale plain = ReadDesktopScale();
    EXPECT_DOUBLE_EQ(plain.Global, 1);
    EXPECT_TRUE(plain.ByPosition.isEmpty() && plain.ByName.isEmpty());
    EXPECT_TRUE(plain.FromResolution);
    for (const auto& [n, v] : saved)
        if (v.isNull())
            qunsetenv(n);
        else
            qputenv(n, v);
}

// The window at factor 1 (the game area and a menu bar) with a title bar of
// 24 pixels and borders of 1: which factor each screen takes.
TEST(Zoom, AZoomIsUsedOnlyWhenTheWindowFits) {
    const QSize atOne(632, 393);
    const QMargins decorations(1, 24, 1, 1);
    struct TCase {
        int Chosen;
        double Desktop;
        QSize Available;
        int Used, Largest;
        bool FellBack;
    } cases[] = {
        {0, 1, {800, 600}, 1, 1, false},     {0, 2, {800, 600}, 1, 1, false},
        {1, 2, {800, 600}, 1, 1, false},     {2, 1, {800, 600}, 1, 1, true},
        {2, 1, {1024, 768}, 1, 1, true},     {3, 1, {1024, 768}, 1, 1, true},
        {2, 1, {1600, 1000}, 2, 2, false},   {3, 1, {1600, 1000}, 2, 2, true},
        {0, 2, {1600, 1000}, 2, 2, false},   {0, 3, {1600, 1000}, 2, 2, false},
        {0, 1.5, {1600, 1000}, 1, 2, false}, {0, 3, {3840, 2160}, 3, 3, false},
        {1, 3, {3840, 2160}, 1, 3, false},   {2, 1, {1266, 811}, 2, 2, false},
        {2, 1, {1266, 810}, 1, 1, true},     {0, 1, {400, 300}, 1, 1, false},
    };
    for (const TCase& c : cases) {
        const TZoomFit fit = FitZoom(c.Chosen, c.Desktop, atOne, decorations, c.Available);
        const std::string name = std::to_string(c.Chosen) + " at " + std::to_string(c.Desktop) +
                                 " on " + std::to_string(c.Available.width()) + "x" +
                                 std::to_string(c.Available.height());
        EXPECT_EQ(fit.Zoom, c.Used) << name;
        EXPECT_EQ(fit.LargestFitting, c.Largest) << name;
        EXPECT_EQ(fit.FellBack, c.FellBack) << name;
    }
}

// The window's own size at each factor counts, not k times its size at 1:
// the window at x2 with the status line is 1264 x 827 (its menu
// bar's face is not twice as tall), framed by 2 pixels on each side on a
// screen 830 high: three pixels too many for x2.
TEST(Zoom, TheWindowsOwnSizeAtAFactorCounts) {
    const QMargins frame(2, 2, 2, 2);
    const auto window = [](int menuBarAtTwo) {
        return [menuBarAtTwo](int k) {
            return QSize(632 * k, (368 + 24) * k + (k == 2 ? menuBarAtTwo : 24 * k));
        };
    };
    const TZoomFit tooHigh = FitZoom(2, 1, window(43), frame, {1280, 830});
    EXPECT_EQ(tooHigh.Zoom, 1);
    EXPECT_EQ(tooHigh.LargestFitting, 1);
    EXPECT_TRUE(tooHigh.FellBack);
    const TZoomFit fits = FitZoom(2, 1, window(42), frame, {1280, 830});
    EXPECT_EQ(fits.Zoom, 2);
    EXPECT_FALSE(fits.FellBack);
}

// 表示 → 倍率 on the test screen (800 pixels wide): x2 and x3 cannot fit, so their
// entries are disabled; chosen all the same (from the settings of a larger
// screen), the window stays at x1 and says so once. The choice is kept for
// the next start.
TEST(Zoom, AChoiceThatDoesNotFitFallsBackAndIsKept) {
    test::TTempDir dir;
    TScriptedServices services;
    ASSERT_LT(QGuiApplication::primaryScreen()->availableGeometry().width(), 2 * 632);
    {
        TMainForm form(services);
        EXPECT_TRUE(ZoomActionOf(form, 0)->isChecked()); // 自動 by default
        auto* menu = form.findChild<QMenu*>(QStringLiteral("mnuZoom"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QStringLiteral("倍率(&Z)"));
        QStringList captions;
        for (QAction* a : menu->actions()) captions << a->text();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("自動(&A)"), QStringLiteral("×1(&1)"),
                                         QStringLiteral("×2(&2)"), QStringLiteral("×3(&3)")}));
        EXPECT_TRUE(ZoomActionOf(form, 0)->isEnabled() && ZoomActionOf(form, 1)->isEnabled());
        EXPECT_FALSE(ZoomActionOf(form, 2)->isEnabled() || ZoomActionOf(form, 3)->isEnabled());
        form.show();
        form.ChooseZoom(3);
        EXPECT_TRUE(ZoomActionOf(form, 3)->isChecked());
        EXPECT_EQ(form.ScaleFactor(), 1);
        EXPECT_EQ(form.centralWidget()->size(), QSize(632, 368));
        const QString said = QStringLiteral("×3 は画面に入りません。×1 で表示します");
        EXPECT_EQ(form.Message(), said);
        form.SetMessage({});
        form.UpdateZoom(); // the screen again: not said twice
        EXPECT_EQ(form.Message(), QString());
        form.ChooseZoom(2);
        EXPECT_EQ(form.Message(), QStringLiteral("×2 は画面に入りません。×1 で表示します"));
        ZoomActionOf(form, 1)->trigger(); // fits: the word of the other goes
        EXPECT_EQ(form.Message(), QString());
        form.ChooseZoom(2);
        form.close();
    }
    const std::string ini = ReadFileBytes("ZOZID32.INI");
    EXPECT_NE(ini.find("\r\n[Option]\r\nZoom=2\r\n"), std::string::npos) << ini;
    TMainForm again(services);
    EXPECT_TRUE(ZoomActionOf(again, 2)->isChecked());
    EXPECT_EQ(again.ZoomChoice(), 2);
    EXPECT_EQ(again.ScaleFactor(), 1);
    EXPECT_EQ(again.Message(), QStringLiteral("×2 は画面に入りません。×1 で表示します"));
}

// A change of zoom in a running game: the window, its pictures (pixel for
// pixel, each a k x k block), its controls and the open viewer change at
// once; the game and the mouse go on in the picture's pixels; back at x1
// every pixel is as before.
class ZoomAtOnceTest : public test::PlayFixture {};

TEST_F(ZoomAtOnceTest, TheWindowsChangeAndTheGameGoesOn) {
    StartGame();
    ClickSlot(0); // the N chosen, its orientations shown
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    AnswersButtonOf(Form)->click();
    ASSERT_NE(Form.AnswerViewer(), nullptr);
    const QSize viewerAtOne = Form.AnswerViewer()->size();
    const QImage board = BoardPictureOf(Form)->grab().toImage();
    const QImage palette = PiecePictureOf(Form)->grab().toImage();
    const QImage window = Form.grab().toImage();
    const auto cells = Form.Game().Cells;

    for (int k : {2, 3, 1}) {
        Form.ApplyScale(k);
        EXPECT_EQ(Form.ScaleFactor(), k);
        EXPECT_EQ(Form.centralWidget()->size(), QSize(632, 368) * k) << k;
        EXPECT_EQ(BoardPictureOf(Form)->size(), QSize(598, 332) * k) << k;
        EXPECT_EQ(PiecePictureOf(Form)->geometry(), QRect(QPoint(2, 1) * k, QSize(30, 330) * k))
            << k;
        EXPECT_EQ(RectButtonOf(Form)->geometry(), QRect(QPoint(310, 2) * k, QSize(32, 32) * k))
            << k;
        EXPECT_EQ(RectButtonOf(Form)->iconSize(),
                  RectButtonOf(Form)->property("zzBaseIconSize").toSize() * k);
        EXPECT_EQ(MessagePanelOf(Form)->font().pixelSize(), 15 * k) << k;
        EXPECT_EQ(Form.AnswerViewer()->size(), viewerAtOne * k) << k;
        EXPECT_EQ(WindowScale(*Form.AnswerViewer()), k);
        EXPECT_EQ(Form.Game().Cells, cells);
        const QImage scaledBoard =
            BoardPictureOf(Form)->grab().toImage().convertToFormat(board.format());
        EXPECT_EQ(scaledBoard, board.scaled(board.size() * k)) << k;
        const QImage scaledPalette =
            PiecePictureOf(Form)->grab().toImage().convertToFormat(palette.format());
        EXPECT_EQ(scaledPalette, palette.scaled(palette.size() * k)) << k;
    }
    EXPECT_EQ(Form.grab().toImage(), window);

    // At x2 the mouse plays in the picture's pixels: the N's first
    // orientation, dropped on (3, 0).
    Form.ApplyScale(2);
    QTest::mouseClick(BoardPictureOf(Form), Qt::LeftButton, {}, SlotPoint(0) * 2);
    QTest::mouseClick(BoardPictureOf(Form), Qt::LeftButton, {}, CellPoint(3, 0) * 2 + QPoint(1, 1));
    EXPECT_EQ(Form.Game().PlacedCount, 1);
    EXPECT_EQ(Form.Game().Cells[static_cast<std::size_t>(Form.Game().CellIndex(3, 0))], 'N');
    // The status line grows the window by its height; this screen is too
    // small for x2 (applied above all the same), so the zoom is fitted to it
    // again. (TheStatusLineRefitsTheZoom shows the line at x2.)
    Form.Execute(TCommand::ToggleStatusLine);
    EXPECT_EQ(Form.ScaleFactor(), 1);
    EXPECT_EQ(Form.centralWidget()->size(), QSize(632, 368 + 24));
    EXPECT_EQ(Form.Game().Cells[static_cast<std::size_t>(Form.Game().CellIndex(3, 0))], 'N');
    Form.Execute(TCommand::ToggleStatusLine);
}

// The status line switched on the screen (1280 x 830): at x2 the
// window does not fit with it, so x1 is used, the x2 entry is disabled and
// the message panel says so; switched off, x2 fits again. On a taller second
// screen x2 holds the line, whose face is then at the factor.
TEST(Zoom, TheStatusLineRefitsTheZoom) {
    test::TTempDir dir;
    test::RunOnScreens(QStringLiteral("ScreensChild.DISABLED_TheStatusLineRefitsTheZoom"),
                       {QRect(0, 0, 1280, 830), QRect(1280, 0, 1280, 1024)});
}

TEST(ScreensChild, DISABLED_TheStatusLineRefitsTheZoom) {
    if (!test::InScreensChild()) GTEST_SKIP() << "run by Zoom.TheStatusLineRefitsTheZoom";
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect left = QGuiApplication::screens()[0]->availableGeometry();
    const QRect right = QGuiApplication::screens()[1]->availableGeometry();
    WriteFileBytes("ZOZID32.INI", "[Point]\r\nLeft=0\r\nTop=0\r\n[Option]\r\nZoom=2\r\n");
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(form.ScaleFactor(), 2);
    ASSERT_TRUE(left.contains(form.frameGeometry()));
    // Settled: no longer placed again as a newly shown window is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !StillPlacing(form); }, 10000));
    const QString fellBack = QStringLiteral("×2 は画面に入りません。×1 で表示します");
    for (int round = 0; round < 2; ++round) {
        form.Execute(TCommand::ToggleStatusLine); // on
        QApplication::processEvents();
        EXPECT_EQ(form.ScaleFactor(), 1) << round;
        EXPECT_EQ(form.centralWidget()->size(), QSize(632, 368 + 24)) << round;
        EXPECT_FALSE(ZoomActionOf(form, 2)->isEnabled()) << round;
        EXPECT_TRUE(ZoomActionOf(form, 2)->isChecked()) << round; // the choice stays
        EXPECT_EQ(form.Message(), fellBack) << round;
        EXPECT_TRUE(left.contains(form.frameGeometry())) << round;
        form.Execute(TCommand::ToggleStatusLine); // off
        QApplication::processEvents();
        EXPECT_EQ(form.ScaleFactor(), 2) << round;
        EXPECT_EQ(form.centralWidget()->size(), QSize(632, 368) * 2) << round;
        EXPECT_TRUE(ZoomActionOf(form, 2)->isEnabled()) << round;
        EXPECT_EQ(form.Message(), QString()) << round;
        EXPECT_TRUE(left.contains(form.frameGeometry())) << round;
    }
    // With the line, moved to the taller screen: x2 there.
    form.Execute(TCommand::ToggleStatusLine);
    form.move(right.topLeft() + QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ScaleFactor() == 2; }));
    EXPECT_EQ(form.centralWidget()->size(), QSize(632, 368 + 24) * 2);
    EXPECT_EQ(StatusLineOf(form)->font().pixelSize(), 30); // its face at the factor
    EXPECT_TRUE(right.contains(form.frameGeometry()));
    EXPECT_EQ(form.Message(), QString());
}

// At the screen's bottom edge, the status line moves the window up by its
// height, wholly on the screen; off again, the window stays where it went.
TEST(Zoom, TheStatusLineKeepsTheWindowOnTheScreen) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    form.show();
    QApplication::processEvents();
    const QRect area = form.screen()->availableGeometry();
    form.move(40, area.bottom() + 1 - form.frameGeometry().height());
    // Settled: no longer placed again as a newly shown window is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !StillPlacing(form); }, 10000));
    const QRect before = form.frameGeometry();
    ASSERT_EQ(before.bottom(), area.bottom());
    form.Execute(TCommand::ToggleStatusLine);
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), before.adjusted(0, -24, 0, 0));
    form.Execute(TCommand::ToggleStatusLine);
    QApplication::processEvents();
    EXPECT_EQ(form.frameGeometry(), before.adjusted(0, -24, 0, -24));
}

// An unusable value that was in the file reads as 自動 and is written back as 0.
TEST(Zoom, AnUnusableValueIsWrittenBackAsAutomatic) {
    test::TTempDir dir;
    WriteFileBytes("ZOZID32.INI", "[Option]\r\nZoom=9\r\n");
    TScriptedServices services;
    {
        TMainForm form(services);
        EXPECT_TRUE(ZoomActionOf(form, 0)->isChecked());
        form.show();
        form.close();
    }
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI").substr(0, 18), "[Option]\r\nZoom=0\r\n");
}

} // namespace
} // namespace zz
