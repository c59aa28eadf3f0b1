#pragma once
// Text between the puzzle's Shift_JIS bytes and the windows' QString.
#include "platform/file_replace.h"
#include "platform/platform_services.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <string_view>

namespace zz {

QString FromSjisQ(std::string_view sjis);
std::string ToSjisQ(const QString& text);
// The characters of text that Shift_JIS (CP932) cannot hold, each once, in
// the order they first appear.
QString CharactersWithoutSjis(const QString& text);

// Why a file could not be written, in one line for the player and in the
// player's language: "フォルダに新しいファイルを作る許可がありません",
// "ファイルの持ち主が別のユーザー（root）です", a link loop, a name too long,
// ...; only an error met nowhere else shows its number and the system's text.
QString FileProblemText(const TFileError& error);

// pattern (a translated text) in UTF-8 with %1, %2, ... replaced in one
// pass by the raw bytes of values: a file's path or an argument goes out
// byte for byte, whatever its encoding, and a "%2" inside a value stays.
std::string FillInBytes(const QString& pattern, std::initializer_list<std::string_view> values);

// A remark after a dropped piece and a congratulation, picked at random as
// the core picks them: in Japanese the table's padded Shift_JIS text as it
// always was, in another language its translation.
QString PlayRemark(TPlatformServices& services);
QString DoneRemark(TPlatformServices& services);

} // namespace zz
