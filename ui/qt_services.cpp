#include "ui/qt_services.h"

#include "ui/app_setup.h"
#include "ui/placement.h"
#include "ui/window_scale.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>

#include <optional>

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

namespace {

// A question box that, once it has its final size as it is shown, moves
// clear of a rectangle of the screen (when it has one to keep in view).
class TQuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    std::optional<QRect> Keep;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);       // sets the box's size
        if (Keep) KeepClearOf(*this, *Keep); // with the frame it is about to get
    }
};

} // namespace

bool TQtPlatformServices::AskYesNo(const std::string& text, TQuestionKind kind) {
    return Ask(text, kind, nullptr);
}

bool TQtPlatformServices::AskYesNoBeside(const std::string& text, TQuestionKind kind,
                                         const TScreenRect& keep) {
    return Ask(text, kind, &keep);
}

bool TQtPlatformServices::Ask(const std::string& text, TQuestionKind kind,
                              const TScreenRect* keep) {
    TQuestionBox box(kind == TQuestionKind::Confirmation ? QMessageBox::Question
                                                         : QMessageBox::Information,
                     QApplication::applicationDisplayName(), QString::fromStdString(text),
                     QMessageBox::Yes | QMessageBox::No, DialogParent);
    if (keep) box.Keep = QRect(keep->Left, keep->Top, keep->Width, keep->Height);
    box.setTextFormat(Qt::PlainText);
    box.setFont(MinchoFont(15)); // the game's face, not whatever the desktop's default is
    box.setDefaultButton(QMessageBox::Yes);
    if (DialogParent) {
        box.setWindowTitle(DialogParent->window()->windowTitle());
        ScaleWindow(box, WindowScale(*DialogParent));
    }
    return box.exec() == QMessageBox::Yes;
}

void TQtPlatformServices::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::Ok, DialogParent);
    box.setTextFormat(Qt::PlainText);
    box.setFont(MinchoFont(15));
    if (DialogParent) {
        box.setWindowTitle(DialogParent->window()->windowTitle());
        ScaleWindow(box, WindowScale(*DialogParent));
    }
    box.exec();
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
