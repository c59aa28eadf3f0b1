#pragma once
// The languages the program speaks. Japanese is the default and the only
// language of the files; English is a translation of what is shown.
namespace zz {

enum class TLanguage : unsigned char { Japanese, English };

} // namespace zz
