// The zoom of the game's windows (表示 → 倍率): the factor is worked out for
// the screen the main window is on and applied at once, to the main window,
// its pictures and the open viewers; the game goes on as it was.
#include "ui/main_form.h"
#include "ui/placement.h"
#include "ui/show_all.h"
#include "ui/show_pat.h"
#include "ui/window_scale.h"
#include "ui/zoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace zz {

void TMainForm::ChooseZoom(int zoom) {
    Zoom = zoom;
    ZoomToBeWritten = true;
    ZoomActions[static_cast<std::size_t>(zoom)]->setChecked(true);
    UpdateZoom(true);
    SettingsChanged();
}

std::optional<TZoomFit> TMainForm::ZoomFit() const {
    QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const double factor =
        DesktopFactor(DesktopScale(), int(QGuiApplication::screens().indexOf(screen)),
                      screen->name(), screen->logicalDotsPerInch());
    // The window at factor 1; its menu bar is a few pixels more or less than
    // k times as tall, well within what fitting needs.
    const QSize atOne(width() / Scale, height() / Scale);
    return FitZoom(Zoom, factor, atOne, Decorations(*this), screen->availableGeometry().size());
}

void TMainForm::UpdateZoom(bool chosen) {
    const std::optional<TZoomFit> found = ZoomFit();
    if (!found) return;
    const TZoomFit& fit = *found;
    for (int k = 1; k <= kZoomMax; ++k)
        ZoomActions[static_cast<std::size_t>(k)]->setEnabled(k <= fit.LargestFitting);
    ApplyScale(fit.Zoom);
    // Said when chosen or when it first does not fit, not again at each
    // look at the screen; taken back when it no longer stands.
    const QString said =
        fit.FellBack ? tr("×%1 は画面に入りません。×%2 で表示します").arg(Zoom).arg(fit.Zoom)
                     : QString();
    if (!said.isEmpty() && (said != ZoomMessage || chosen))
        SetMessage(said);
    else if (said.isEmpty() && !ZoomMessage.isEmpty() && Message() == ZoomMessage)
        ClearMessage();
    ZoomMessage = said;
}

void TMainForm::ApplyScale(int k) {
    if (k < 1 || k == Scale) return;
    // The views are scaled, their pictures stay in factor-1 pixels: what
    // they show (Drawn) stays true and nothing is drawn again.
    Scale = k;
    ScaleWindow(*this, k);
    for (QWidget* viewer :
         {static_cast<QWidget*>(ShowPat.data()), static_cast<QWidget*>(ShowAll.data())})
        if (viewer) {
            ScaleWindow(*viewer, k);
            MoveOnScreen(*viewer, viewer->pos());
        }
    if (isVisible()) MoveOnScreen(*this, pos());
    emit ScaleChanged(k);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (ScreenWatched || !windowHandle()) return;
    ScreenWatched = true;
    // 自動 follows the desktop's factor of the screen the window is moved to.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { UpdateZoom(); });
}

} // namespace zz
