#pragma once
// The zoom of every window of the game: 自動 (0, the screen's own scale
// rounded down to a whole number) or a whole factor 1, 2 or 3. The windows
// are laid out in pixels of factor 1 and their pictures drawn pixel for
// pixel; Qt scales all of it, so each picture pixel becomes a k x k block,
// text is drawn at k times its size and mouse positions stay in factor-1
// pixels. The factor has to be set before the application object exists.
#include <string>

namespace zz {

class TIniFile;

inline constexpr int kZoomAuto = 0;
inline constexpr int kZoomMax = 3;

// The "Zoom" value of section "Option" in the settings file at iniPath; a
// missing or unusable value (not 0..3) is 自動.
int ReadZoomSetting(const std::string& iniPath);
int ReadZoomSetting(const TIniFile& ini);

// Sets up Qt's scaling for zoom (0..3) before the application is made: a
// whole factor as Qt's global scale with the desktop's own scaling off, or
// for 自動 the desktop's scaling rounded down. For 自動 a player's own
// QT_ENABLE_HIGHDPI_SCALING is kept.
void PrepareZoom(int zoom);

// Both, from ZOZID32.INI in the current directory.
void PrepareZoomFromSettings();

} // namespace zz
