// The zoom of the game's windows (表示 → 倍率): the factor is worked out for
// the screen the main window is on and applied at once, to the main window,
// its pictures and the open viewers; the game goes on as it was.
#include "ui/answer_viewer.h"
#include "ui/main_form.h"
#include "ui/placement.h"
#include "ui/shape_viewer.h"
#include "ui/window_scale.h"
#include "ui/zoom.h"

#include <QGuiApplication>
#include <QLayout>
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
    // The window at factor k: the game area, k times its size at factor 1,
    // and the menu bar, whose face at k times the pixels is a few pixels more
    // or less than k times as tall: the height seen at k once the window was
    // shown at k, else k times the one now. A window that fits its screen by
    // a pixel or two less than it takes would reach past the screen's edge.
    const QSize area = centralWidget()->size() / Scale;
    const QSize menuNow = size() - centralWidget()->size();
    const auto sizeAt = [&](int k) {
        const QSize& seen = MenuBarSeen[static_cast<std::size_t>(k)];
        const QSize menu = k == Scale ? menuNow
                           : seen.isValid()
                               ? seen
                               : QSize(menuNow.width() * k / Scale, menuNow.height() * k / Scale);
        return area * k + menu;
    };
    return FitZoom(Zoom, factor, sizeAt, Decorations(*this), screen->availableGeometry().size());
}

void TMainForm::UpdateZoom(bool chosen) {
    // Measured only once laid out: before, the menu bar's height is the one
    // the window is made with.
    if (!TextPending)
        MenuBarSeen[static_cast<std::size_t>(Scale)] = size() - centralWidget()->size();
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

void TMainForm::GameAreaResized() {
    if (TextPending) {
        // Not laid out yet: shown at the size it will keep. A window manager
        // frames a window at the size it has when it is mapped; a change of
        // size before the frame is there goes to the server with the
        // window's own corner as its place, and the window manager then puts
        // the frame's corner there instead of the window's: each start the
        // window would land its decorations higher and further left.
        setFixedSize(centralWidget()->size() + QSize(0, kMenuBarHeight));
        return;
    }
    layout()->activate();
}

void TMainForm::RefitToScreen() {
    UpdateZoom();
    MoveOnScreen(*this, pos());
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

// The window manager's decorations are known once it has framed the window
// (which moves it), or at its show where the platform frames it itself: the
// zoom was fitted without them before the window was shown, and a window
// that fits only without them would reach past the screen's edge.
void TMainForm::FitWithFrameOnce() {
    if (FittedWithFrame || !isVisible() || Decorations(*this).isNull()) return;
    FittedWithFrame = true;
    UpdateZoom();
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FitWithFrameOnce();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FitWithFrameOnce();
    if (ScreenWatched || !windowHandle()) return;
    ScreenWatched = true;
    // 自動 follows the desktop's factor of the screen the window is moved to.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { UpdateZoom(); });
}

} // namespace zz
