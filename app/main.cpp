// The game: the application, then the main window, then the message loop
// until the main window closes.
#include "ui/app_setup.h"
#include "ui/main_form.h"
#include "ui/qt_services.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zz::SetupApplication(app);
    zz::TQtPlatformServices services;
    zz::TMainForm form(services);
    services.SetDialogParent(&form);
    form.show();
    return app.exec();
}
