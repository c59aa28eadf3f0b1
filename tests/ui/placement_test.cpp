#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/modal_driver.h"
#include "ui/dialogs.h"
#include "ui/main_form.h"
#include "ui/placement.h"
#include "ui/qt_services.h"
#include "ui/show_all.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace zz {
namespace {

using test::WriteFileBytes;

const QRect kScreen(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1280, 1024);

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
        form.BtnKame->click();
        EXPECT_TRUE(driver.Seen);
        EXPECT_TRUE(Area.contains(dialog)) << left << "," << top;

        std::filesystem::copy_file(std::string(ZZ_ANSWER_DIR) + "/BQUIN610.DAT", "BQUIN610.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        form.Play.PlayMode = TPlayMode::ChoosePiece;
        form.BtnEturan->click();
        ASSERT_NE(form.ShowAll, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(Area.contains(form.ShowAll->frameGeometry())) << left << "," << top;
        form.ShowAll->close();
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
        form.Play.PlayMode = TPlayMode::ChoosePiece;
        form.BtnEturan->click();
        ASSERT_NE(form.ShowAll, nullptr);
        const QRect viewer = form.ShowAll->frameGeometry();
        EXPECT_TRUE(Area.contains(viewer));
        EXPECT_NE(viewer.topLeft(), QPoint(0, 0));
        EXPECT_EQ(viewer.topLeft(), BesideFrame(form.frameGeometry(), viewer.size(), {Area}));
        form.ShowAll->close();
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

TEST_F(WindowsOnScreenTest, TheMainWindowIsFixedAndOffersNoMaximise) {
    TMainForm form(Services);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.centralWidget()->size(), QSize(632, 368));
}

} // namespace
} // namespace zz
