// Draws the words of the pictures at build time, in every language, and
// writes them as C++ data for the program (draw/picture_words_data.h):
//   zozid32-words OUTPUT.cpp
// The game then opens no font to make its pictures. The words are drawn with
// the Mincho faces the windows use; without one installed the output would
// differ from the program's own drawing, so the generator refuses.
#include "draw/fonts.h"
#include "draw/picture_words.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Every image once, by content: the languages share what they draw alike.
struct TImageTable {
    std::vector<QImage> Images;
    int Index(const QImage& image) {
        for (std::size_t i = 0; i < Images.size(); ++i)
            if (Images[i] == image) return static_cast<int>(i);
        Images.push_back(image);
        return static_cast<int>(Images.size() - 1);
    }
};

std::string PixelArray(int index, const QImage& image) {
    std::string text = "alignas(16) const std::uint32_t kPixels" + std::to_string(index) + "[] = {";
    char hex[24];
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++n) {
            std::snprintf(hex, sizeof hex, "%s0x%08X,", n % 8 ? " " : "\n    ", row[x]);
            text += hex;
        }
    }
    return text + "\n};\n";
}

bool MinchoInstalled() {
    const QStringList mincho = {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho"),
                                QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP")};
    for (const QFont& font : {zz::MinchoFont(15), zz::PMinchoFont(13)})
        if (!mincho.contains(QFontInfo(font).family())) return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zozid32-words OUTPUT.cpp\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    zz::RegisterFontSubstitutions();
    if (!MinchoInstalled()) {
        std::fprintf(stderr, "zozid32-words: no Mincho face is installed (IPAMincho and "
                             "IPAPMincho: fonts-ipafont-mincho)\n");
        return 1;
    }

    TImageTable table;
    std::string languages;
    for (zz::TLanguage language : {zz::TLanguage::Japanese, zz::TLanguage::English}) {
        const zz::TPictureWords words = zz::DrawPictureWords(language);
        languages += "    {kPixels" + std::to_string(table.Index(words.Caption)) + ",\n     {";
        for (int i = 0; i < zz::kWordCount; ++i)
            languages +=
                (i ? ", kPixels" : "kPixels") + std::to_string(table.Index(words.Words[i]));
        languages += "}},\n";
    }
    std::string text = "// Written by zozid32-words at build time.\n"
                       "#include \"draw/picture_words_data.h\"\n\n"
                       "namespace zz {\nnamespace {\n\n";
    for (std::size_t i = 0; i < table.Images.size(); ++i)
        text += PixelArray(static_cast<int>(i), table.Images[i]);
    text += "\n} // namespace\n\nconst TEmbeddedWords kEmbeddedWords[kLanguageCount] = {\n" +
            languages + "};\n\n} // namespace zz\n";

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
        std::fclose(out) != 0) {
        std::remove(argv[1]);
        std::fprintf(stderr, "zozid32-words: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
