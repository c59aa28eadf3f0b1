// The settings file ZOZID32.INI in the current directory: window and dialog
// positions and the player name, read at creation and written at close.
#include "platform/ini_file.h"
#include "platform/sjis.h"
#include "ui/main_form.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zz {
namespace {

const char kIniName[] = "ZOZID32.INI";

struct TPositionKey {
    const char* Left;
    const char* Top;
    TWindowPos TSettings::*Field;
    TWindowPos Default;
};

const TPositionKey kDialogKeys[] = {
    {"RectDlgLeft", "RectDlgTop", &TSettings::RectDlgPos, {175, 120}},
    {"ShowAllLeft", "ShowAllTop", &TSettings::AnswerViewerPos, {0, 0}},
    {"ShowPatLeft", "ShowPatTop", &TSettings::ShapeViewerPos, {0, 0}},
    {"UserDlgLeft", "UserDlgTop", &TSettings::UserDlgPos, {155, 140}},
    {"AbotDlgLeft", "AbotDlgTop", &TSettings::AboutBoxPos, {150, 110}},
};

} // namespace

void TMainForm::LoadSettings() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    std::string dir = error ? std::string(1, '.') : cwd.string();
    if (!dir.empty() && dir.back() == '/') dir.pop_back(); // the root: one separator, not two
    Settings.CurrentDir = dir;
    Settings.IniPath = Settings.CurrentDir;
    Settings.IniPath.append("/").append(kIniName);

    const TIniFile ini(Settings.IniPath);
    move(ini.ReadInteger("Point", "Left", 10), ini.ReadInteger("Point", "Top", 10));
    for (const TPositionKey& key : kDialogKeys) {
        TWindowPos& pos = Settings.*key.Field;
        pos.Left = ini.ReadInteger("Point", key.Left, key.Default.Left);
        pos.Top = ini.ReadInteger("Point", key.Top, key.Default.Top);
    }
    Settings.SetUserName(ini.ReadString("User", "Name", ToSjis("青銅の亀")));
}

void TMainForm::SaveSettings() {
    Services.QuitHelp();
    TIniFile ini(Settings.IniPath);
    bool ok = ini.WriteInteger("Point", "Left", x()) && ini.WriteInteger("Point", "Top", y());
    for (const TPositionKey& key : kDialogKeys) {
        const TWindowPos& pos = Settings.*key.Field;
        ok = ok && ini.WriteInteger("Point", key.Left, pos.Left) &&
             ini.WriteInteger("Point", key.Top, pos.Top);
    }
    ok = ok && ini.WriteString("User", "Name", Settings.UserNameText());
    // The window closes all the same; the player learns why the settings are lost.
    if (!ok) std::fprintf(stderr, "zozid32: 設定を保存できません: %s\n", Settings.IniPath.c_str());
}

} // namespace zz
