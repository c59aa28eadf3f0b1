#pragma once
// The zoom of the game's windows: 自動 (0: the desktop's scale of the screen
// the game is on, rounded down to a whole number) or a whole factor 1, 2 or
// 3. Qt's own scaling is switched off for the whole run, so the platform's
// pixels are the windows' pixels; the game scales its windows itself by the
// whole factor (window_scale.h): each picture pixel becomes a k x k block,
// and a fractional desktop factor never reaches the pictures. The zoom can
// change at any time.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

namespace zz {

class TIniFile;

inline constexpr int kZoomAuto = 0;
inline constexpr int kZoomMax = 3;

// The "Zoom" value of section "Option" in the settings file at iniPath; a
// missing or unusable value (not 0..3) is 自動.
int ReadZoomSetting(const std::string& iniPath);
int ReadZoomSetting(const TIniFile& ini);

// The desktop's scale as its environment asked Qt for it: a global factor,
// per-screen factors (by position or by screen name), and whether the
// screens' own logical resolution counts.
struct TDesktopScale {
    double Global = 1;
    QList<double> ByPosition;             // QT_SCREEN_SCALE_FACTORS=2;1.5
    QList<QPair<QString, double>> ByName; // QT_SCREEN_SCALE_FACTORS=DP-1=2;HDMI-1=1
    bool FromResolution = true;           // the screen's logical dpi / 96
};

// Reads the scale variables of the environment (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_ENABLE_HIGHDPI_SCALING,
// QT_AUTO_SCREEN_SCALE_FACTOR); a value that does not read counts as not set.
TDesktopScale ReadDesktopScale();

// The desktop's factor of one screen (its position among the screens, its
// name and its logical dpi), as Qt would have scaled it.
double DesktopFactor(const TDesktopScale& scale, int position, const QString& name,
                     double logicalDpi);

// The whole factor of 自動 for a desktop factor: rounded down, 1 to 3.
int AutomaticZoom(double desktopFactor);

// The zoom that is used: the chosen one (or 自動's) when the window fits the
// available area of its screen at it, else the largest that fits (1 when
// none does). The window at factor k is sizeAt(k) plus the decorations of
// the window manager, which do not scale.
struct TZoomFit {
    int Zoom = 1;           // the factor used
    int LargestFitting = 1; // menu entries above it are disabled
    bool FellBack = false;  // a chosen factor that does not fit
};
TZoomFit FitZoom(int chosen, double desktopFactor, const std::function<QSize(int k)>& sizeAt,
                 const QMargins& decorations, const QSize& available);
// The same for a window k times sizeAtOne at factor k.
TZoomFit FitZoom(int chosen, double desktopFactor, const QSize& sizeAtOne,
                 const QMargins& decorations, const QSize& available);

// Before the application object exists: takes the desktop's scale from the
// environment (kept for DesktopScale()) and switches Qt's own scaling off.
void PrepareScaling();
const TDesktopScale& DesktopScale();

} // namespace zz
