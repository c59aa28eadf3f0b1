#include "ui/quit_signals.h"

#include "ui/settings.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zz {
namespace {

// The write end of the pipe from the signal handler to the event loop.
int SignalWriteEnd = -1;

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(SignalWriteEnd, &byte, 1); // async-signal-safe
    errno = saved;
}

// Every event loop is told to end first, so that nothing shown while the
// window closes (a box saying the settings could not be saved) waits for a
// player who may be gone: such a box returns at once.
void CloseAndLeave(QPointer<QWidget> form) {
    QCoreApplication::exit(0);
    if (form) form->close();
}

// Qt's platforms end the process right after these words: the settings are
// written before it goes. (Which thread says them does not matter.)
QtMessageHandler PreviousHandler = nullptr;

void WatchForTheDisplaysEnd(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (PreviousHandler)
        PreviousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    if (message.startsWith(QLatin1String("The X11 connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection")))
        TSettingsFile::FlushAtExit();
}

} // namespace

void InstallQuitSignals(QWidget& form) {
    QPointer<QWidget> target(&form);
    // The window's settings file, written also when the display goes.
    if (auto* settings = form.findChild<TSettingsFile*>()) {
        settings->ArmForExit();
        static const bool watching = [] {
            PreviousHandler = qInstallMessageHandler(WatchForTheDisplaysEnd);
            return true;
        }();
        (void)watching;
    }
    // The session's end: the window closes as at its close box. (Leaving the
    // program is the session manager's part.)
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &form,
                     [target](QSessionManager&) {
                         if (target) target->close();
                     });

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
    SignalWriteEnd = fds[1];
    auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [target, fds] {
        char buffer[16];
        while (::read(fds[0], buffer, sizeof buffer) > 0) {
        }
        CloseAndLeave(target);
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(sig, &action, nullptr);
}

} // namespace zz
