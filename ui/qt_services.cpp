#include "ui/qt_services.h"

#include "ui/app_setup.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>

namespace zz {

TQtPlatformServices::TQtPlatformServices()
    : Random(static_cast<std::mt19937::result_type>(QDateTime::currentMSecsSinceEpoch())) {
    Monotonic.start();
}

std::int64_t TQtPlatformServices::MonotonicMs() {
    return Monotonic.elapsed();
}

void TQtPlatformServices::Beep() {
    QApplication::beep();
}

bool TQtPlatformServices::AskYesNo(const std::string& text, TQuestionKind kind) {
    QMessageBox box(kind == TQuestionKind::Confirmation ? QMessageBox::Question
                                                        : QMessageBox::Information,
                    QApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, DialogParent);
    box.setTextFormat(Qt::PlainText);
    box.setFont(MinchoFont(15)); // the game's face, not whatever the desktop's default is
    box.setDefaultButton(QMessageBox::Yes);
    if (DialogParent) box.setWindowTitle(DialogParent->window()->windowTitle());
    return box.exec() == QMessageBox::Yes;
}

TLocalTime TQtPlatformServices::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
            now.time().minute()};
}

int TQtPlatformServices::RandomBelow(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(Random);
}

void TQtPlatformServices::OpenHelp(const std::string& topic) {
    if (HelpOpener) HelpOpener(topic);
}

void TQtPlatformServices::QuitHelp() {
    if (HelpCloser) HelpCloser();
}

} // namespace zz
