#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "tests/ui/modal_driver.h"
#include "tests/ui/play_fixture.h"
#include "ui/main_form.h"
#include "ui/qt_services.h"
#include "ui/quit_signals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QSessionManager>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zz {
using namespace zz::test;
namespace {

using test::ReadFileBytes;

// The handlers leave every event loop, which marks the thread as quitting;
// one run of the application's own loop clears that for the next test.
void ClearQuit() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Each signal closes the window as its close box does: settings written.
// (Each test runs in a process of its own, so the handlers stay with it.)
class QuitSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsTest, ASignalClosesTheGameAndWritesTheSettings) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    InstallQuitSignals(form);
    form.show();
    form.move(33, 44);
    // The signal arrives while the quit question is open: its loop ends too.
    services.OnQuestion = [](const std::string&) {
        std::raise(GetParam());
        QEventLoop loop;       // the box's own loop, standing in for QMessageBox::exec
        bool timedOut = false; // the loop was not ended by the signal
        QTimer::singleShot(5000, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        loop.exec();
        EXPECT_FALSE(timedOut);
    };
    QuitButtonOf(form)->click();
    EXPECT_FALSE(form.isVisible());
    const std::string ini = ReadFileBytes("ZOZID32.INI");
    EXPECT_NE(ini.find("Left=33\r\nTop=44\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[User]\r\nName="), std::string::npos);
    ClearQuit();
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// The session's end: the desktop asks the program to commit its data.
TEST(QuitSignals, TheSessionsEndClosesTheGameAndWritesTheSettings) {
    test::TTempDir dir;
    TScriptedServices services;
    TMainForm form(services);
    InstallQuitSignals(form);
    form.show();
    form.move(55, 66);
    // No session manager runs here: the signal is emitted as Qt emits it. The
    // handler does not touch the manager, so a stand-in reference will do.
    alignas(QSessionManager) unsigned char standIn[sizeof(void*) * 4] = {};
    auto& manager = *reinterpret_cast<QSessionManager*>(standIn);
    const QMetaMethod commit = QMetaMethod::fromSignal(&QGuiApplication::commitDataRequest);
    ASSERT_TRUE(commit.invoke(qApp, Qt::DirectConnection, Q_ARG(QSessionManager&, manager)));
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(ReadFileBytes("ZOZID32.INI").find("Left=55\r\nTop=66\r\n"), std::string::npos);
    ClearQuit();
}

// At a signal nobody may be there to answer a box: the one saying the
// settings could not be saved returns at once instead of holding the end.
TEST(QuitSignals, ABoxWhileClosingOnASignalDoesNotWait) {
    test::TTempDir dir;
    TQtPlatformServices services;
    TMainForm form(services);
    services.SetDialogParent(&form);
    InstallQuitSignals(form);
    form.show();
    std::filesystem::remove_all(dir.Path()); // nothing can be written
    bool waited = false;
    test::TOnNextModal driver([&](QWidget* w) {
        waited = true;
        w->close();
    });
    std::raise(SIGTERM);
    QElapsedTimer t;
    t.start();
    while (form.isVisible() && t.elapsed() < 5000) QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(waited);
    ClearQuit();
}

// The display server's end: Qt's platform says the connection broke and
// ends the process at once (exit(1) on X11, _exit(1) on Wayland, which runs
// no exit handler), the window still open. The settings are written when it
// says so, once: the window just moved (its move not yet handled) and the
// name as they are then. (The real X server killed under the real game:
// tests/e2e/settings_owner.sh.)
TEST(QuitSignals, TheDisplaysEndWritesTheSettingsAsItIsSaid) {
    for (const char* words : {"The Wayland connection broke. Did the Wayland compositor die?",
                              "The X11 connection broke (error 1). Did the X11 server die?"}) {
        SCOPED_TRACE(words);
        test::TTempDir dir;
        TScriptedServices services;
        TMainForm form(services);
        InstallQuitSignals(form);
        form.show();
        form.move(33, 44);
        RenameThroughTheDialog(form, QStringLiteral("gone"));
        testing::internal::CaptureStderr();
        qWarning("%s", words);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(words), std::string::npos); // still said, as Qt says it
        const std::string ini = ReadFileBytes("ZOZID32.INI");
        EXPECT_NE(ini.find("Left=33\r\nTop=44\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("Name=gone "), std::string::npos) << ini;
        // Once: what comes after is not written from there again.
        form.move(55, 66);
        qWarning("%s", words);
        EXPECT_EQ(ReadFileBytes("ZOZID32.INI"), ini);
        EXPECT_TRUE(form.isVisible());
    }
}

} // namespace
} // namespace zz
