#pragma once
// Shift_JIS (code page 932) text: the one place where text changes encoding.
// Every file and every stored text of the program is CP932 bytes; the windows
// show UTF-8 converted through here.
#include <cstddef>
#include <string>
#include <string_view>

namespace zz {

// UTF-8 to CP932 bytes. A character that CP932 cannot hold, or a byte that is
// not valid UTF-8, becomes '?'.
std::string ToSjis(std::string_view utf8);

// CP932 bytes to UTF-8. A byte that does not start a character, a pair with a
// bad trail byte and a lone lead byte at the end each become U+FFFD, so no
// byte of the input is silently lost.
std::string FromSjis(std::string_view sjis);

// True for the first byte of a double-byte CP932 character.
bool IsSjisLeadByte(unsigned char b);

// The text cut to at most n bytes without splitting a double-byte character,
// then padded with ASCII spaces to exactly n bytes.
std::string SjisFitField(std::string_view sjis, std::size_t n);

} // namespace zz
