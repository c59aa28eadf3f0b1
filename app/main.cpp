// The game: the command line, the application, then the main window, then the
// message loop until the main window closes.
#include "ui/app_setup.h"
#include "ui/help_window.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/placement.h"
#include "ui/qt_services.h"
#include "ui/quit_signals.h"
#include "ui/settings.h"
#include "ui/texts.h"
#include "ui/window_scale.h"
#include "ui/zoom.h"
#include "zz_version.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The command line's answers, in the language the windows would speak.
const char* const kContext = "zz::CommandLine";
// The usage: its syntax, what the game is, and the options a player may give
// (not --show-error, which is the launcher's).
const char* const Usage =
    QT_TRANSLATE_NOOP("zz::CommandLine", "使い方: zozid32 [-h | --help | -v | --version]\n"
                                         "ペントミノのパズル。設定と完成形は現在のフォルダに"
                                         "置きます。\n"
                                         "  -h, --help     この使い方を表示して終了します\n"
                                         "  -v, --version  版を表示して終了します\n");
zz::TLanguage Language = zz::TLanguage::Japanese;

std::string Said(const char* source, std::initializer_list<std::string_view> values = {}) {
    return zz::FillInBytes(zz::TranslatedText(Language, kContext, source), values);
}

// Whether Qt's platform would need a display server: the default (xcb) or a
// list of platforms that are all xcb or Wayland ones. Offscreen and the
// other platforms a player may choose stand on their own.
bool PlatformNeedsDisplay() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.trimmed().isEmpty()) return true;
    for (const QByteArray& entry : chosen.split(';')) {
        const QByteArray name = entry.split(':').front().trimmed();
        if (!name.isEmpty() && !name.startsWith("xcb") && !name.startsWith("wayland")) return false;
    }
    return true;
}

// While the application connects to the display, Qt's own messages about the
// platform are held back: if no platform can be started, the player gets one
// plain line and exit status 1 in place of Qt's abort.
QtMessageHandler PreviousHandler = nullptr;
QList<QByteArray> HeldMessages;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(
            stderr, "zozid32: %s\n",
            Said(QT_TRANSLATE_NOOP("zz::CommandLine", "画面に接続できません（DISPLAY=%1）。"),
                 {display.constData()})
                .c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0) {
        HeldMessages.push_back(message.toLocal8Bit());
        return;
    }
    if (PreviousHandler)
        PreviousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail (EFBIG), which the game reports and
    // recovers from, instead of killing it with the board unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    Language = zz::StartLanguage(zz::kIniFileName);
    // The game takes no arguments of its own but these.
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
        std::printf("%s\n", Said(QT_TRANSLATE_NOOP("zz::CommandLine", "zozid32 (クインタ盤) %1"),
                                 {ZZ_VERSION})
                                .c_str());
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Said(Usage).c_str(), stdout);
        return 0;
    }
    // One message for the player in a window, and nothing else: how the
    // launcher, started from a desktop menu, tells why the game cannot start
    // (the launcher's own option, so the usage does not name it).
    const bool showError = argc == 3 && std::strcmp(argv[1], "--show-error") == 0;
    if (argc > 1 && !showError) {
        std::fprintf(
            stderr, "zozid32: %s\n",
            Said(QT_TRANSLATE_NOOP("zz::CommandLine", "使えない引数です: %1"), {argv[1]}).c_str());
        std::fputs(Said(Usage).c_str(), stderr);
        return 2;
    }
    if (showError) std::fprintf(stderr, "zozid32: %s\n", argv[2]);
    if (PlatformNeedsDisplay() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "zozid32: %s\n",
                     Said(QT_TRANSLATE_NOOP("zz::CommandLine",
                                            "ウィンドウを開く画面がありません（DISPLAY も "
                                            "WAYLAND_DISPLAY も設定されていません）。"))
                         .c_str());
        return 1;
    }

    // The windows are laid out in pixels and their pictures drawn pixel for
    // pixel: the game scales them itself by whole factors only, so Qt's own
    // scaling is off (the desktop's factor is kept for 自動).
    zz::PrepareScaling();
    PreviousHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(PreviousHandler);
    // The platform started after all: what it said goes out as usual.
    for (const QByteArray& message : HeldMessages)
        std::fprintf(stderr, "%s\n", message.constData());
    HeldMessages.clear();

    zz::SetupApplication(app, Language);
    if (showError) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("zz::CommandLine", "クインタ盤"),
                              QString::fromUtf8(argv[2]));
        return 0;
    }
    zz::TQtPlatformServices services;
    // Shown before its texts are measured, so that it is on the screen while
    // the fonts are read; finished before its first paint.
    zz::TMainForm form(services, nullptr, zz::TMainForm::TMaking::TextLater);
    services.SetDialogParent(&form);
    zz::InstallQuitSignals(form);

    // The help window is made the first time help is asked for and closed
    // with the main window.
    std::unique_ptr<zz::THelpWindow> help;
    services.HelpOpener = [&](const std::string& topic) {
        if (!help) {
            help = std::make_unique<zz::THelpWindow>();
            // Closed while in front, it hands the keyboard back to the game.
            help->installEventFilter(&form);
            zz::ScaleWindow(*help, form.ScaleFactor());
            zz::PlaceHelp(*help, form, zz::BoardOnScreen(form, form.BoardInPicture()));
        }
        help->OpenTopic(QString::fromStdString(topic));
    };
    QObject::connect(&form, &zz::TMainForm::ScaleChanged, &form, [&](int k) {
        if (!help) return;
        zz::ScaleWindow(*help, k);
        zz::PlaceHelp(*help, form, zz::BoardOnScreen(form, form.BoardInPicture()));
    });
    services.HelpCloser = [&] {
        if (help) help->close();
    };

    form.show();
    form.FinishStart();
    // The keyboard's focus asked for, not left to a window manager: without
    // one the X server's focus follows the pointer, which hands the window its
    // keys but never makes it Qt's active window, and a window that is not
    // active has no shortcuts (the menus' Alt keys, F1, Ctrl+I).
    form.activateWindow();
    return app.exec();
}
