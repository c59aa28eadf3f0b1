#include "ui/zoom.h"

#include "core/file_names.h"
#include "platform/ini_file.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace zz {
namespace {

TDesktopScale& Taken() {
    static TDesktopScale scale;
    return scale;
}

// A factor as Qt reads it: a positive number.
bool ReadFactor(const QString& text, double& factor) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(value > 0) || !std::isfinite(value)) return false;
    factor = value;
    return true;
}

} // namespace

int ReadZoomSetting(const TIniFile& ini) {
    const int zoom = ini.ReadInteger(names::kOptionSection, names::kZoomKey, kZoomAuto);
    return zoom >= kZoomAuto && zoom <= kZoomMax ? zoom : kZoomAuto;
}

int ReadZoomSetting(const std::string& iniPath) {
    return ReadZoomSetting(TIniFile(iniPath));
}

TDesktopScale ReadDesktopScale() {
    TDesktopScale scale;
    double factor = 1;
    if (ReadFactor(qEnvironmentVariable("QT_SCALE_FACTOR"), factor)) scale.Global = factor;
    const QString screens = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
    for (const QString& entry : screens.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0) {
            if (ReadFactor(entry, factor)) scale.ByPosition.append(factor);
        } else if (ReadFactor(entry.mid(eq + 1), factor)) {
            scale.ByName.append({entry.left(eq).trimmed(), factor});
        }
    }
    // Qt 6 counts the screens' resolution unless one of the two switches is 0.
    for (const char* name : {"QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR"}) {
        const QString value = qEnvironmentVariable(name).trimmed();
        if (value == QLatin1String("0")) scale.FromResolution = false;
    }
    return scale;
}

double DesktopFactor(const TDesktopScale& scale, int position, const QString& name,
                     double logicalDpi) {
    double screen = 1;
    bool set = false;
    for (const auto& [screenName, factor] : scale.ByName)
        if (screenName == name) {
            screen = factor;
            set = true;
        }
    if (!set && position >= 0 && position < scale.ByPosition.size()) {
        screen = scale.ByPosition[position];
        set = true;
    }
    if (!set && scale.FromResolution && logicalDpi > 0) screen = logicalDpi / 96.0;
    return scale.Global * screen;
}

int AutomaticZoom(double desktopFactor) {
    // A hair below a whole number (1.9999 from a dpi of 191.99) counts as it.
    const double down = std::floor(desktopFactor + 1e-6);
    return static_cast<int>(std::clamp(down, 1.0, double(kZoomMax)));
}

TZoomFit FitZoom(int chosen, double desktopFactor, const std::function<QSize(int k)>& sizeAt,
                 const QMargins& decorations, const QSize& available) {
    TZoomFit fit;
    for (int k = 2; k <= kZoomMax; ++k) {
        const QSize frame = sizeAt(k).grownBy(decorations);
        if (frame.width() <= available.width() && frame.height() <= available.height())
            fit.LargestFitting = k;
    }
    const int wanted = chosen >= 1 && chosen <= kZoomMax ? chosen : AutomaticZoom(desktopFactor);
    fit.Zoom = std::min(wanted, fit.LargestFitting);
    fit.FellBack = chosen != kZoomAuto && fit.Zoom != wanted;
    return fit;
}

TZoomFit FitZoom(int chosen, double desktopFactor, const QSize& sizeAtOne,
                 const QMargins& decorations, const QSize& available) {
    return FitZoom(
        chosen, desktopFactor, [&](int k) { return sizeAtOne * k; }, decorations, available);
}

void PrepareScaling() {
    Taken() = ReadDesktopScale();
    // The game scales its windows itself by whole factors; Qt's scaling, with
    // its fractional factors and the player's variables, is switched off.
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        qunsetenv(name);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}

const TDesktopScale& DesktopScale() {
    return Taken();
}

} // namespace zz
