#pragma once
// The remarks shown after each dropped piece, and the words of
// congratulation for the completed rectangle.
#include "platform/platform_services.h"

#include <string>
#include <string_view>

namespace zz {

inline constexpr int kPlayMessageCount = 107;
inline constexpr int kDoneMessageCount = 5;
inline constexpr std::size_t kMessageBytes = 26;

// Entry n (0-based) as Shift_JIS, padded with full-width spaces to 26 bytes.
std::string PlayMessage(int n);
std::string DoneMessage(int n);

// The same texts unpadded, as written in the table (UTF-8).
std::string_view PlayMessageSource(int n);
std::string_view DoneMessageSource(int n);

// A uniformly chosen entry of each table: its index, or the entry padded.
int PickPlayMessageIndex(TPlatformServices& services);
int PickDoneMessageIndex(TPlatformServices& services);
std::string PickPlayMessage(TPlatformServices& services);
std::string PickDoneMessage(TPlatformServices& services);

} // namespace zz
