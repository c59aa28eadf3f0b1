#include "platform/sjis.h"

#include <cerrno>
#include <iconv.h>

namespace zz {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Length of the UTF-8 sequence that starts with b (1 for a stray byte).
std::size_t Utf8Length(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

class TConverter {
public:
    TConverter(const char* to, const char* from) : Handle(iconv_open(to, from)) {}
    ~TConverter() {
        if (Valid()) iconv_close(Handle);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
    bool Valid() const { return Handle != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; onBad(in, left, out) is called at each byte
    // iconv cannot take and returns how many input bytes to skip.
    template <class OnBad> std::string Run(std::string_view input, OnBad onBad) {
        std::string out;
        if (!Valid()) return out;
        char* in = const_cast<char*>(input.data());
        std::size_t left = input.size();
        char buffer[256];
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t r = iconv(Handle, &in, &left, &dst, &room);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (r != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) continue;
            const std::size_t skip = onBad(in, left, out);
            in += skip;
            left -= skip;
            iconv(Handle, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t Handle;
};

} // namespace

bool IsSjisLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::string ToSjis(std::string_view utf8) {
    TConverter conv("CP932", "UTF-8");
    return conv.Run(utf8, [](const char* in, std::size_t left, std::string& out) {
        out.push_back('?');
        const std::size_t n = Utf8Length(static_cast<unsigned char>(*in));
        return n <= left ? n : left;
    });
}

std::string FromSjis(std::string_view sjis) {
    TConverter conv("UTF-8", "CP932");
    return conv.Run(sjis, [](const char*, std::size_t, std::string& out) {
        out.append(kReplacementUtf8);
        return std::size_t{1};
    });
}

std::string SjisFitField(std::string_view sjis, std::size_t n) {
    std::size_t end = 0;
    while (end < sjis.size()) {
        const std::size_t width =
            IsSjisLeadByte(static_cast<unsigned char>(sjis[end])) && end + 1 < sjis.size() ? 2 : 1;
        if (end + width > n) break;
        end += width;
    }
    std::string out(sjis.substr(0, end));
    out.resize(n, ' ');
    return out;
}

} // namespace zz
