#include "platform/sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zz {
namespace {

struct TRoundTrip {
    const char* Utf8;
    std::string Sjis;
};

TEST(Sjis, RoundTripsTheCharactersTheProgramStores) {
    const TRoundTrip cases[] = {
        {"ABC xyz 0189", "ABC xyz 0189"},
        {"\\", "\x5C"}, // the empty cell code stays a backslash
        {"~", "\x7E"},
        {"　", "\x81\x40"},                          // full-width space
        {"ｱｲｳｴｵﾒﾒ", "\xB1\xB2\xB3\xB4\xB5\xD2\xD2"}, // half-width katakana: one byte each
        {"青銅の亀", "\x90\xC2\x93\xBA\x82\xCC\x8B\x54"},
        {"Ｃｏｍ　ちゃん", "\x82\x62\x82\x8F\x82\x8D\x81\x40\x82\xBF\x82\xE1\x82\xF1"},
        {"～", "\x81\x60"}, // the Windows wave dash
        {"①", "\x87\x40"},  // an NEC special character
        {"駒Ｘを置く位置を＊から選択", "\x8B\xEE\x82\x77\x82\xF0\x92\x75\x82\xAD\x88\xCA\x92\x75"
                                       "\x82\xF0\x81\x96\x82\xA9\x82\xE7\x91\x49\x91\xF0"},
    };
    for (const TRoundTrip& c : cases) {
        EXPECT_EQ(ToSjis(c.Utf8), c.Sjis) << c.Utf8;
        EXPECT_EQ(FromSjis(c.Sjis), c.Utf8) << c.Utf8;
    }
}

TEST(Sjis, BadBytesAreReplacedNotDropped) {
    EXPECT_EQ(FromSjis("ab\x82"), "ab\xEF\xBF\xBD");    // lone lead byte at the end
    EXPECT_EQ(FromSjis("\x82\x20z"), "\xEF\xBF\xBD z"); // bad trail byte
    EXPECT_EQ(FromSjis("\xA0x"), "\xEF\xBF\xBDx");      // byte that starts nothing
    EXPECT_EQ(ToSjis("a\xF0\x9F\x98\x80"
                     "b"),
              "a?b"); // not in code page 932
    EXPECT_EQ(ToSjis("a\xFF"
                     "b"),
              "a?b"); // not UTF-8
    EXPECT_EQ(ToSjis(""), "");
    EXPECT_EQ(FromSjis(""), "");
}

// The two lead-byte ranges, 0x81-0x9F and 0xE0-0xFC, at each of their edges;
// the half-width katakana between them are single bytes.
TEST(Sjis, LeadBytes) {
    const struct {
        unsigned char Byte;
        bool Lead;
    } cases[] = {
        {0x00, false}, {'A', false},  {0x80, false}, {0x81, true}, {0x9F, true},  {0xA0, false},
        {0xB1, false}, {0xDF, false}, {0xE0, true},  {0xFC, true}, {0xFD, false}, {0xFF, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSjisLeadByte(c.Byte), c.Lead) << int{c.Byte};
}

TEST(Sjis, FitFieldCutsAtWholeCharactersAndPads) {
    const std::string a = "\x82\xA0"; // あ
    // prefix, then n times あ, then suffix.
    auto text = [&](std::string s, int n, std::string_view suffix = {}) {
        for (int i = 0; i < n; ++i) s += a;
        s += suffix;
        return s;
    };
    struct TCase {
        std::string In, Out;
    } cases[] = {
        {"abc", "abc" + std::string(17, ' ')},
        {"", std::string(20, ' ')},
        {std::string(25, 'x'), std::string(20, 'x')},
        {std::string(20, 'x'), std::string(20, 'x')},
        {text("", 11), text("", 10)},
        // A double-byte character that would straddle byte 20 is left out.
        {text("x", 10), text("x", 9, " ")},
        {std::string(19, 'x') + "\xB1\xB2", std::string(19, 'x') + "\xB1"},
    };
    for (const TCase& c : cases) EXPECT_EQ(SjisFitField(c.In, 20), c.Out);
}

} // namespace
} // namespace zz
