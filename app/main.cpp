// The game: the application, then the main window, then the message loop
// until the main window closes.
#include "ui/app_setup.h"
#include "ui/help_window.h"
#include "ui/main_form.h"
#include "ui/placement.h"
#include "ui/qt_services.h"
#include "ui/quit_signals.h"
#include "ui/zoom.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    // The game takes no arguments of its own but these two.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zozid32 (クインタ盤) 2.5\n");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("使い方: zozid32 — ペントミノのパズル。設定と完成形は現在のフォルダに置きます"
                    "（--version で版を表示）。\n");
        return 0;
    }
    // The windows are laid out in pixels and their pictures drawn pixel for
    // pixel: they are scaled by whole factors only, the one the settings name.
    zz::PrepareZoomFromSettings();
    QApplication app(argc, argv);
    zz::SetupApplication(app);
    zz::TQtPlatformServices services;
    zz::TMainForm form(services);
    services.SetDialogParent(&form);
    zz::InstallQuitSignals(form);

    // The help window is made the first time help is asked for and closed
    // with the main window.
    std::unique_ptr<zz::THelpWindow> help;
    services.HelpOpener = [&](const std::string& topic) {
        if (!help) {
            help = std::make_unique<zz::THelpWindow>();
            zz::PlaceBeside(*help, form);
        }
        help->OpenTopic(QString::fromStdString(topic));
    };
    services.HelpCloser = [&] {
        if (help) help->close();
    };

    form.show();
    return app.exec();
}
