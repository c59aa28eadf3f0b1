#pragma once
// Text between the puzzle's Shift_JIS bytes and the windows' QString.
#include "platform/file_replace.h"

#include <QString>

#include <string>
#include <string_view>

namespace zz {

QString FromSjisQ(std::string_view sjis);
std::string ToSjisQ(const QString& text);
// The characters of text that Shift_JIS (CP932) cannot hold, each once, in
// the order they first appear.
QString CharactersWithoutSjis(const QString& text);

// Why a file could not be written, in one line for the player: "フォルダに
// 新しいファイルを作れません", "持ち主が別のユーザー（root）です", ...
QString FileProblemText(const TFileError& error);

} // namespace zz
