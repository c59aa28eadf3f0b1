#pragma once
// The player's settings as the settings file ZOZID32.INI holds them: where
// the file and the current folder are, the player's name and the places of
// the dialogs and viewers. Read when the main window is created, written
// when it closes.
#include "core/puzzle_state.h"

#include <cstdint>
#include <string>

namespace zz {

// A screen position of a window (its left and top edge).
struct TWindowPos {
    std::int32_t Left = 0, Top = 0;
    bool operator==(const TWindowPos&) const = default;
};

// The dialogs' positions before the player first places them (the
// settings' defaults): such a dialog opens centred on the main window.
inline constexpr TWindowPos kRectDlgNeverPlaced{175, 120};
inline constexpr TWindowPos kUserDlgNeverPlaced{155, 140};
inline constexpr TWindowPos kAboutBoxNeverPlaced{150, 110};

struct TSettings {
    std::string IniPath;    // full path of the settings file
    std::string CurrentDir; // without a trailing separator
    TUserName UserName{};   // 20 Shift_JIS bytes padded with spaces, then a zero
    TWindowPos RectDlgPos, AnswerViewerPos, ShapeViewerPos, UserDlgPos, AboutBoxPos;

    std::string UserNameText() const { return zz::UserNameText(UserName); }
    void SetUserName(const std::string& sjisName) { UserName = FitUserName(sjisName); }
};

} // namespace zz
