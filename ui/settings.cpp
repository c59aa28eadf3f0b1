// The settings file ZOZID32.INI in the current directory: window and dialog
// positions and the player name, read at creation and written at close.
#include "core/file_names.h"
#include "platform/ini_file.h"
#include "platform/sjis.h"
#include "ui/language.h"
#include "ui/main_form.h"
#include "ui/placement.h"
#include "ui/texts.h"
#include "ui/zoom.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zz {
namespace {

// The main window's position; the dialogs' and viewers' follow.
constexpr char kMainLeftKey[] = "Left", kMainTopKey[] = "Top";

struct TWindowPosKeys {
    const char* Left;
    const char* Top;
    TWindowPos TSettings::*Field;
    TWindowPos Default;
};

const TWindowPosKeys kDialogKeys[] = {
    {"RectDlgLeft", "RectDlgTop", &TSettings::RectDlgPos, kRectDlgNeverPlaced},
    {"ShowAllLeft", "ShowAllTop", &TSettings::AnswerViewerPos, {0, 0}},
    {"ShowPatLeft", "ShowPatTop", &TSettings::ShapeViewerPos, {0, 0}},
    {"UserDlgLeft", "UserDlgTop", &TSettings::UserDlgPos, kUserDlgNeverPlaced},
    {"AbotDlgLeft", "AbotDlgTop", &TSettings::AboutBoxPos, kAboutBoxNeverPlaced},
};

// Reads a stored position clamped to the limit, whatever number is there.
std::int32_t ReadPosition(const TIniFile& ini, const char* key, std::int32_t def) {
    return std::clamp(ini.ReadInteger(names::kPointSection, key, def), -kPositionLimit,
                      kPositionLimit);
}

} // namespace

void TMainForm::LoadSettings() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    std::string dir = error ? std::string(1, '.') : cwd.string();
    if (!dir.empty() && dir.back() == '/') dir.pop_back(); // the root: one separator, not two
    Settings.CurrentDir = dir;
    Settings.IniPath = names::kIniFile;

    // What writers killed half-way left here (a game that was killed while it
    // wrote its settings or deleted a shape) goes before anything is read.
    RemoveStaleTemporaries(".", [](std::string_view base) { return names::IsGameFile(base); });

    const TIniFile ini(Settings.IniPath);
    // Wholly on a screen, wherever the stored position would put it; where a
    // first start puts it when that position is on no screen at all.
    const QPoint first(10, 10);
    MoveStoredOnScreen(
        *this,
        {ReadPosition(ini, kMainLeftKey, first.x()), ReadPosition(ini, kMainTopKey, first.y())},
        first);
    for (const TWindowPosKeys& key : kDialogKeys) {
        TWindowPos& pos = Settings.*key.Field;
        pos.Left = ReadPosition(ini, key.Left, key.Default.Left);
        pos.Top = ReadPosition(ini, key.Top, key.Default.Top);
    }
    Settings.SetUserName(
        ini.ReadString(names::kUserSection, names::kNameKey, ToSjisQ(tr("青銅の亀"))));
    LanguageSetting = ReadLanguageSetting(ini);
    if (LanguageSetting) mnuLanguage[static_cast<std::size_t>(*LanguageSetting)]->setChecked(true);
    Zoom = ReadZoomSetting(ini);
    ZoomToBeWritten = ini.HasKey(names::kOptionSection, names::kZoomKey);
    ZoomActions[static_cast<std::size_t>(Zoom)]->setChecked(true);
}

void TMainForm::SaveSettings() {
    Services.QuitHelp();
    // Every key is set in memory and the file is written once.
    TIniFile ini(Settings.IniPath);
    ini.SetInteger(names::kPointSection, kMainLeftKey, x());
    ini.SetInteger(names::kPointSection, kMainTopKey, y());
    for (const TWindowPosKeys& key : kDialogKeys) {
        const TWindowPos& pos = Settings.*key.Field;
        ini.SetInteger(names::kPointSection, key.Left, pos.Left);
        ini.SetInteger(names::kPointSection, key.Top, pos.Top);
    }
    ini.SetString(names::kUserSection, names::kNameKey, Settings.UserNameText());
    // The zoom reaches the file once the player has chosen one (or it was there).
    if (ZoomToBeWritten) ini.SetInteger(names::kOptionSection, names::kZoomKey, Zoom);
    if (LanguageSetting)
        ini.SetString(names::kOptionSection, names::kLanguageKey, LanguageCode(*LanguageSetting));
    TFileError why;
    if (ini.Save(&why)) return;
    // The window closes all the same; the player learns, before it goes, why
    // the settings are lost.
    const std::string reason = FileProblemText(why).toStdString();
    std::fprintf(
        stderr, "zozid32: %s\n",
        FillInBytes(tr("設定を保存できません: %1（%2）"), {Settings.ShownIniPath(), reason})
            .c_str());
    Services.ShowMessage(tr("設定を保存できませんでした。").toStdString() + "\n" +
                         Settings.ShownIniPath() + "\n" + reason);
}

} // namespace zz
