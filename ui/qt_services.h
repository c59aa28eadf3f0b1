#pragma once
// The platform services on a real desktop: QApplication's beep, QMessageBox
// questions, the local clock, a clock-seeded random generator, and hooks to
// the help window.
#include "platform/platform_services.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <random>

namespace zz {

class TQtPlatformServices : public TPlatformServices {
public:
    TQtPlatformServices();

    // The main window: a question or message belongs to it, or to the window
    // of the game in front (a viewer, a dialog) when it is asked; the box
    // takes the main window's title either way.
    void SetDialogParent(QWidget* parent) { DialogParent = parent; }
    // The help window's open and close operations (set by the main window).
    std::function<void(const std::string&)> HelpOpener;
    std::function<void()> HelpCloser;

    void Beep() override;
    bool AskYesNo(const std::string& text, TQuestionKind kind,
                  TAnswer byDefault = TAnswer::Yes) override;
    bool AskYesNoBeside(const std::string& text, TQuestionKind kind, const TScreenRect& keep,
                        TAnswer byDefault = TAnswer::Yes) override;
    void ShowMessage(const std::string& text) override;
    TLocalTime Now() override;
    std::int64_t MonotonicMs() override;
    int RandomBelow(int n) override;
    void OpenHelp(const std::string& topic) override;
    void QuitHelp() override;

private:
    bool Ask(const std::string& text, TQuestionKind kind, const TScreenRect* keep,
             TAnswer byDefault);
    // The window a box asked now belongs to.
    QWidget* Asker() const;

    QPointer<QWidget> DialogParent;
    std::mt19937 Random;
    QElapsedTimer Monotonic;
};

} // namespace zz
