#include "ui/zoom.h"

#include "platform/ini_file.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace zz {

int ReadZoomSetting(const TIniFile& ini) {
    const int zoom = ini.ReadInteger("Option", "Zoom", kZoomAuto);
    return zoom >= kZoomAuto && zoom <= kZoomMax ? zoom : kZoomAuto;
}

int ReadZoomSetting(const std::string& iniPath) {
    return ReadZoomSetting(TIniFile(iniPath));
}

void PrepareZoom(int zoom) {
    if (zoom >= 1 && zoom <= kZoomMax) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_SCALE_FACTOR", QByteArray::number(zoom));
        return;
    }
    // 自動: the desktop's factor, but only whole steps, so pictures stay sharp.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

void PrepareZoomFromSettings() {
    PrepareZoom(ReadZoomSetting("ZOZID32.INI"));
}

} // namespace zz
