#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "tests/ui/screens_child.h"
#include "ui/answer_viewer.h"
#include "ui/dialogs.h"
#include "ui/main_form.h"
#include "ui/placement.h"
#include "ui/qt_services.h"
#include "ui/viewer_layout.h"
#include "ui/zoom.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace zz {
using namespace zz::test;
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

const QRect kScreen(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1280, 1024);

QString Show(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

TEST(Placement, AFrameIsMovedWhollyOntoTheScreenItIsMostlyOn) {
    struct TCase {
        const char* Name;
        QRect Frame;
        QPoint Expected;
    } cases[] = {
        {"on screen: stays", {100, 100, 640, 400}, {100, 100}},
        {"off the left", {-5000, 100, 640, 400}, {0, 100}},
        {"partly off the left", {-60, 100, 640, 400}, {0, 100}},
        {"off the top", {100, -5000, 640, 400}, {100, 0}},
        {"off the bottom", {100, 1000, 640, 400}, {100, 680}},
        {"off the right, onto the second screen", {3000, 100, 640, 400}, {2560, 100}},
        {"mostly on the second screen", {1800, 900, 640, 400}, {1920, 624}},
        {"on no screen: the primary", {9000, 9000, 640, 400}, {1280, 680}},
        {"larger than the screen: the title bar on it", {-50, -50, 4000, 3000}, {0, 0}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FitFrame(c.Frame, {kScreen, kRight}), c.Expected) << c.Name;
}

// A stored frame that lies on no screen at all counts as no position; one
// that touches a screen, however little, is on it.
TEST(Placement, AFrameOnNoScreenIsTold) {
    const QSize size(640, 400);
    struct TCase {
        const char* Name;
        QPoint At;
        bool OnTwo, OnOne;
    } cases[] = {
        {"on the first", {100, 100}, true, true},
        {"on the second", {2400, 100}, true, false},
        {"one pixel on the first", {1919, 100}, true, true},
        {"one pixel on the second", {3199, 100}, true, false},
        {"right of both", {3200, 100}, false, false},
        {"above both", {100, -400}, false, false},
        {"one pixel below the top edge", {100, -399}, true, true},
        {"below the second, beside the first", {2000, 1024}, false, false},
        {"left of both", {-640, 0}, false, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(OnSomeArea({c.At, size}, {kScreen, kRight}), c.OnTwo) << c.Name;
        EXPECT_EQ(OnSomeArea({c.At, size}, {kScreen}), c.OnOne) << c.Name;
    }
    EXPECT_FALSE(OnSomeArea({{100, 100}, size}, {}));
}

TEST(Placement, BesideTheMainWindowWhereThereIsRoom) {
    const QSize viewer(560, 330);
    struct TCase {
        const char* Name;
        QRect Main;
        QPoint Expected;
    } cases[] = {
        {"right", {10, 10, 640, 420}, {658, 10}},
        {"left", {1300, 10, 640, 420}, {732, 10}},
        {"below", {400, 10, 1200, 420}, {400, 438}},
        {"above", {400, 600, 1200, 420}, {400, 262}},
    };
    for (const TCase& c : cases) {
        const QPoint p = BesideFrame(c.Main, viewer, {QRect(0, 0, 1920, 1080)});
        EXPECT_EQ(p, c.Expected) << c.Name;
        EXPECT_FALSE(QRect(p, viewer).intersects(c.Main)) << c.Name;
    }
    // No side has room: on the screen all the same.
    const QRect small(0, 0, 800, 600);
    const QPoint p = BesideFrame({10, 10, 640, 420}, viewer, {small});
    EXPECT_TRUE(small.contains(QRect(p, viewer)));
}

TEST(Placement, AQuestionOpensClearOfWhatItIsAbout) {
    const QRect board(40, 80, 250, 150);
    EXPECT_EQ(ClearOfRect(board, {300, 120}, {kScreen}), QPoint(40, 238)); // below
    const QRect low(40, 900, 250, 150);
    EXPECT_EQ(ClearOfRect(low, {300, 120}, {kScreen}), QPoint(298, 900)); // right
}

// The real windows on the test screen: whatever the stored positions, each
// window lies wholly on it.
class WindowsOnScreenTest : public ::testing::Test {
protected:
    test::TTempDir Dir;
    TScriptedServices Services;
    QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
};

TEST_F(WindowsOnScreenTest, StoredPositionsOffTheScreenAreMovedOntoIt) {
    const std::pair<int, int> stored[] = {
        {-5000, 10}, {5000, 10}, {10, -5000}, {10, 5000}, {-5000, -5000}};
    for (auto [left, top] : stored) {
        const std::string ini =
            "[Point]\r\nLeft=" + std::to_string(left) + "\r\nTop=" + std::to_string(top) +
            "\r\nRectDlgLeft=" + std::to_string(left) + "\r\nRectDlgTop=" + std::to_string(top) +
            "\r\nShowAllLeft=" + std::to_string(left) + "\r\nShowAllTop=" + std::to_string(top) +
            "\r\n";
        WriteFileBytes("ZOZID32.INI", ini);
        TMainForm form(Services);
        form.show();
        QApplication::processEvents(); // the frame is known once the window is shown
        EXPECT_TRUE(Area.contains(form.frameGeometry()))
            << left << "," << top << " " << form.frameGeometry().x() << ","
            << form.frameGeometry().y() << " " << form.frameGeometry().width() << "x"
            << form.frameGeometry().height() << " area " << Area.width() << "x" << Area.height();

        QRect dialog;
        test::TOnNextModal driver([&](QWidget* w) {
            dialog = w->frameGeometry();
            w->close();
        });
        RectButtonOf(form)->click();
        EXPECT_TRUE(driver.Seen);
        EXPECT_TRUE(Area.contains(dialog)) << left << "," << top;

        std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        PlayToMode(form, 1);
        AnswersButtonOf(form)->click();
        ASSERT_NE(form.AnswerViewer(), nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(Area.contains(form.AnswerViewer()->frameGeometry())) << left << "," << top;
        form.AnswerViewer()->close();
    }
}

// No position of its own (the first start, or the (0, 0) written for a
// viewer never placed): the viewer opens beside the main window, not at the
// screen's corner over the menu and the board.
TEST_F(WindowsOnScreenTest, AViewerWithoutAPositionOpensBesideTheMainWindow) {
    for (const char* ini : {"", "[Point]\r\nShowAllLeft=0\r\nShowAllTop=0\r\n"}) {
        WriteFileBytes("ZOZID32.INI", ini);
        TMainForm form(Services);
        form.show();
        std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        PlayToMode(form, 1);
        AnswersButtonOf(form)->click();
        ASSERT_NE(form.AnswerViewer(), nullptr);
        const QRect viewer = form.AnswerViewer()->frameGeometry();
        EXPECT_TRUE(Area.contains(viewer));
        EXPECT_NE(viewer.topLeft(), QPoint(0, 0));
        EXPECT_EQ(viewer.topLeft(), BesideFrame(form.frameGeometry(), viewer.size(), {Area}));
        form.AnswerViewer()->close();
    }
}

// The analysis's questions are placed clear of the board, which the scripted
// desktop records, and the real box does go there.
TEST_F(WindowsOnScreenTest, TheQuestionBoxLeavesTheBoardInView) {
    TQtPlatformServices services;
    QWidget parent;
    parent.setGeometry(20, 20, 400, 300);
    parent.show();
    services.SetDialogParent(&parent);
    const TScreenRect keep{50, 60, 250, 150};
    QRect box;
    test::TOnNextModal driver([&](QWidget* w) {
        box = w->frameGeometry();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    services.AskYesNoBeside("保存しますか？", TQuestionKind::Information, keep);
    ASSERT_TRUE(driver.Seen);
    EXPECT_FALSE(box.intersects(QRect(50, 60, 250, 150))) << box.x() << "," << box.y();
    EXPECT_TRUE(Area.contains(box));
}

// Positions stored on a second monitor: there they count (one partly past
// its edge is moved wholly onto it, not onto the first); once that monitor
// is gone, the windows open where a first start opens them, not pushed to
// the remaining screen's edge over the main window.
TEST(Placement, APositionOnAScreenThatIsGoneCountsAsNone) {
    test::TTempDir dir;
    std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT");
    const QRect left(0, 0, 1280, 830), right(1280, 0, 1280, 1024);
    test::RunOnScreens(QStringLiteral("ScreensChild.DISABLED_PositionsOnASecondScreenCount"),
                       {left, right});
    const std::string ini = ReadFileBytes("ZOZID32.INI");
    EXPECT_NE(ini.find("\r\nLeft=1400\r\nTop=100\r\n"), std::string::npos) << ini;
    test::RunOnScreens(
        QStringLiteral("ScreensChild.DISABLED_PositionsOnAScreenThatIsGoneCountAsNone"), {left});
}

// Where the main window, the rectangle dialog and the all-answers viewer
// land, once each has been placed (frames).
struct TLanding {
    QRect Main, Dialog, Viewer;
};

TLanding Land() {
    TScriptedServices services;
    TLanding landed;
    TMainForm form(services);
    form.show();
    QApplication::processEvents(); // the frame is known once the window is shown
    landed.Main = form.frameGeometry();
    test::TOnNextModal driver([&](QWidget* w) {
        QApplication::processEvents();
        landed.Dialog = w->frameGeometry();
        w->close();
    });
    RectButtonOf(form)->click();
    EXPECT_TRUE(driver.Seen);
    PlayToMode(form, 1);
    AnswersButtonOf(form)->click();
    EXPECT_NE(form.AnswerViewer(), nullptr);
    if (!form.AnswerViewer()) return landed;
    QApplication::processEvents();
    landed.Viewer = form.AnswerViewer()->frameGeometry();
    // Closed by its button: the position is kept, and written at the end.
    form.AnswerViewer()->CloseButton->click();
    form.close();
    return landed;
}

TEST(ScreensChild, DISABLED_PositionsOnASecondScreenCount) {
    if (!test::InScreensChild()) GTEST_SKIP() << "run by APositionOnAScreenThatIsGoneCountsAsNone";
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QRect right = QGuiApplication::screens()[1]->availableGeometry();
    WriteFileBytes("ZOZID32.INI",
                   "[Point]\r\nLeft=1400\r\nTop=100\r\nRectDlgLeft=1500\r\nRectDlgTop=500\r\n"
                   "ShowAllLeft=2400\r\nShowAllTop=300\r\n");
    const TLanding landed = Land();
    EXPECT_EQ(landed.Main.topLeft(), QPoint(1400, 100));
    EXPECT_EQ(landed.Dialog.topLeft(), QPoint(1500, 500));
    // Partly past the second screen's right edge: wholly on that screen.
    EXPECT_EQ(landed.Viewer.topLeft(), QPoint(right.right() + 1 - landed.Viewer.width(), 300));
}

TEST(ScreensChild, DISABLED_PositionsOnAScreenThatIsGoneCountAsNone) {
    if (!test::InScreensChild()) GTEST_SKIP() << "run by APositionOnAScreenThatIsGoneCountsAsNone";
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string stored = ReadFileBytes("ZOZID32.INI");
    ASSERT_NE(stored.find("ShowAllLeft="), std::string::npos) << stored;
    // A first start: no settings file.
    std::filesystem::remove("ZOZID32.INI");
    const TLanding first = Land();
    WriteFileBytes("ZOZID32.INI", stored);
    const TLanding landed = Land();
    EXPECT_EQ(landed.Main, first.Main);
    EXPECT_EQ(landed.Dialog, first.Dialog);
    EXPECT_EQ(landed.Viewer, first.Viewer);
    for (const QRect& r : {landed.Main, landed.Dialog, landed.Viewer})
        EXPECT_TRUE(area.contains(r)) << Show(r).toStdString();
    EXPECT_FALSE(landed.Viewer.intersects(landed.Main));
}

TEST_F(WindowsOnScreenTest, TheMainWindowIsFixedAndOffersNoMaximise) {
    TMainForm form(Services);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.centralWidget()->size(), QSize(632, 368));
}

} // namespace
} // namespace zz

namespace zz {
namespace {

// Where each window of the game lands, for one monitor and for two side by
// side with the game on the right one, at each zoom on three screen sizes.
// The windows' sizes are the game's own at factor 1 times the zoom used, with
// the decorations of a window manager (a title bar of 24 pixels and borders
// of 1) around each; the help window asks for 620 x 560 and may be made as
// small as 320 x 240, the question box is taken as 320 x 130. The table is
// printed; every line is checked: each window wholly on a screen, the main
// window on the game's monitor, nothing over the board, the viewers and the
// help not over each other, the dialog centred on the main window.
struct TLandingRow {
    QString Desk;
    int Chosen = 1, Used = 1;
    QRect Main, Board, AnswerViewer, ShapeViewer, Help, Question, Dialog;
};

TEST(Placement, WhereEachWindowLands) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    const int menuBar = form.height() - form.centralWidget()->height();
    const QSize mainAtOne(632, 368 + menuBar);
    const TViewerLayout layout = ViewerLayoutOf(*form.Game().Board);
    const QSize viewerAtOne(layout.ClientWidth, layout.ClientHeight);
    const QRect boardInPicture = form.BoardInPicture();
    const QMargins deco(1, 24, 1, 1);
    const QSize helpAtOne(620, 560), smallestHelp(320, 240), questionAtOne(320, 130),
        dialogAtOne(298, 192);

    std::vector<TLandingRow> rows;
    for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1600, 1000)})
        for (const bool two : {false, true})
            for (int chosen = 1; chosen <= 3; ++chosen) {
                TLandingRow row;
                const QRect left(QPoint(0, 0), screen), right(QPoint(screen.width(), 0), screen);
                const QList<QRect> areas = two ? QList<QRect>{left, right} : QList<QRect>{left};
                const QRect own = two ? right : left;
                row.Desk = QStringLiteral("%1 %2x%3")
                               .arg(two ? QStringLiteral("two") : QStringLiteral("one"))
                               .arg(screen.width())
                               .arg(screen.height());
                row.Chosen = chosen;
                const TZoomFit fit = FitZoom(chosen, 1, mainAtOne, deco, own.size());
                const int k = row.Used = fit.Zoom;
                const QSize mainFrame = (mainAtOne * k).grownBy(deco);
                row.Main = QRect(FitFrame(QRect(own.topLeft() + QPoint(10, 10), mainFrame), areas),
                                 mainFrame);
                row.Board =
                    QRect(row.Main.topLeft() + QPoint(deco.left(), deco.top() + menuBar * k) +
                              boardInPicture.topLeft() * k,
                          boardInPicture.size() * k);
                const QSize viewer = (viewerAtOne * k).grownBy(deco);
                row.AnswerViewer =
                    QRect(PlaceNear({row.Main, row.Board, {}}, viewer, areas), viewer);
                row.ShapeViewer = QRect(
                    PlaceNear({row.Main, row.Board, {row.AnswerViewer}}, viewer, areas), viewer);
                row.Help = PlaceNearResizable(
                    {row.Main, row.Board, {row.AnswerViewer, row.ShapeViewer}},
                    (helpAtOne * k).grownBy(deco), smallestHelp.grownBy(deco), areas);
                const QSize question = (questionAtOne * k).grownBy(deco);
                row.Question = QRect(ClearOfRect(row.Board, question, areas), question);
                const QSize dialog = (dialogAtOne * k).grownBy(deco);
                row.Dialog = QRect(CentreOn(row.Main, dialog, areas), dialog);
                rows.push_back(row);

                const std::string name = row.Desk.toStdString() + " x" + std::to_string(chosen);
                const auto onScreen = [&](const QRect& r) {
                    return std::any_of(areas.begin(), areas.end(),
                                       [&](const QRect& a) { return a.contains(r); });
                };
                for (const QRect& r : {row.Main, row.AnswerViewer, row.ShapeViewer, row.Help,
                                       row.Question, row.Dialog})
                    EXPECT_TRUE(onScreen(r)) << name << ": " << Show(r).toStdString();
                EXPECT_TRUE(own.contains(row.Main)) << name;
                for (const QRect& r : {row.AnswerViewer, row.ShapeViewer, row.Help, row.Question})
                    EXPECT_FALSE(r.intersects(row.Board)) << name << ": " << Show(r).toStdString();
                EXPECT_FALSE(row.AnswerViewer.intersects(row.ShapeViewer)) << name;
                EXPECT_FALSE(row.Help.intersects(row.AnswerViewer) ||
                             row.Help.intersects(row.ShapeViewer))
                    << name;
                EXPECT_LE(std::abs(row.Dialog.center().x() - row.Main.center().x()), 1) << name;
                EXPECT_LE(std::abs(row.Dialog.center().y() - row.Main.center().y()), 1) << name;
            }

    std::printf("| screens | zoom | main | board | answers viewer | shapes viewer | help | "
                "analysis question | dialog |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const TLandingRow& r : rows)
        std::printf(
            "| %s | x%d%s | %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(r.Desk), r.Chosen,
            r.Used == r.Chosen ? "" : qPrintable(QStringLiteral(" (x%1)").arg(r.Used)),
            qPrintable(Show(r.Main)), qPrintable(Show(r.Board)), qPrintable(Show(r.AnswerViewer)),
            qPrintable(Show(r.ShapeViewer)), qPrintable(Show(r.Help)), qPrintable(Show(r.Question)),
            qPrintable(Show(r.Dialog)));
}

} // namespace
} // namespace zz
