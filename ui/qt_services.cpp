#include "ui/qt_services.h"

#include "ui/app_setup.h"
#include "ui/placement.h"
#include "ui/window_scale.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>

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

// A box of the game's own: modal, in the game's face, at the asking window's
// zoom, with the main window's title; shown by run, after which the window
// that asked is the active window again, so that its keys go on working
// there (a window manager may well hand the activation to the main window,
// and without one nothing would take it back).
template <class TBox, class TRun> auto RunBox(TBox& box, QWidget* asker, QWidget* main, TRun run) {
    box.setTextFormat(Qt::PlainText);
    box.setFont(MinchoFont(15)); // the game's face, not whatever the desktop's default is
    if (main) box.setWindowTitle(main->window()->windowTitle());
    if (asker) ScaleWindow(box, WindowScale(*asker));
    const QPointer<QWidget> owner = asker;
    const auto result = run();
    if (owner && owner->isVisible()) owner->activateWindow();
    return result;
}

} // namespace

bool TQtPlatformServices::AskYesNo(const std::string& text, TQuestionKind kind, TAnswer byDefault) {
    return Ask(text, kind, nullptr, byDefault);
}

bool TQtPlatformServices::AskYesNoBeside(const std::string& text, TQuestionKind kind,
                                         const TScreenRect& keep, TAnswer byDefault) {
    return Ask(text, kind, &keep, byDefault);
}

QWidget* TQtPlatformServices::Asker() const {
    QWidget* main = DialogParent ? DialogParent->window() : nullptr;
    for (QWidget* w = QApplication::activeWindow(); w && main; w = w->parentWidget())
        if (w == main) return QApplication::activeWindow();
    return DialogParent;
}

bool TQtPlatformServices::Ask(const std::string& text, TQuestionKind kind, const TScreenRect* keep,
                              TAnswer byDefault) {
    QWidget* asker = Asker();
    TQuestionBox box(kind == TQuestionKind::Confirmation ? QMessageBox::Question
                                                         : QMessageBox::Information,
                     QApplication::applicationDisplayName(), QString::fromStdString(text),
                     QMessageBox::Yes | QMessageBox::No, asker);
    if (keep) box.Keep = QRect(keep->Left, keep->Top, keep->Width, keep->Height);
    box.setDefaultButton(byDefault == TAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    return RunBox(box, asker, DialogParent, [&] { return box.exec() == QMessageBox::Yes; });
}

void TQtPlatformServices::ShowMessage(const std::string& text) {
    QWidget* asker = Asker();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::Ok, asker);
    RunBox(box, asker, DialogParent, [&] { return box.exec(); });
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
