// The pictures' words: what the program carries against what the fonts draw
// on this machine, the English words in the Japanese ones' places, the choice
// of language, and the generator that writes them.
#include "draw/picture_words.h"
#include "draw/pictures.h"
#include "tests/draw/picture_checks.h"
#include "tests/support/test_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace zz {
namespace {

using namespace vga;

constexpr TLanguage kLanguages[] = {TLanguage::Japanese, TLanguage::English};

using test::Is;
bool SilverOrBlack(QRgb p) {
    return p == Silver || p == Black;
}

// The words made at build time are those the fonts draw at run time, pixel
// for pixel, in every language.
TEST(PictureWords, CarriedWordsEqualTheWordsDrawnWithTheFonts) {
    for (TLanguage language : kLanguages) {
        SCOPED_TRACE(static_cast<int>(language));
        const TPictureWords carried = EmbeddedPictureWords(language);
        const TPictureWords drawn = DrawPictureWords(language);
        EXPECT_EQ(carried.Caption.format(), QImage::Format_RGB32);
        EXPECT_EQ(carried.Caption, drawn.Caption);
        for (int i = 0; i < kWordCount; ++i) {
            EXPECT_EQ(carried.Words[i].format(), QImage::Format_RGB32);
            EXPECT_EQ(carried.Words[i], drawn.Words[i]) << "word " << i;
        }
        // And so every picture made from them.
        const TPictures a = DrawPictures(carried), b = DrawPictures(drawn);
        for (const auto& [x, y] : {std::pair{&a.EmptyPanel, &b.EmptyPanel},
                                   {&a.EmptyBoards, &b.EmptyBoards},
                                   {&a.BoardPicture, &b.BoardPicture},
                                   {&a.HelpButton.Enabled, &b.HelpButton.Enabled},
                                   {&a.QuitButton.Enabled, &b.QuitButton.Enabled}})
            EXPECT_EQ(*x, *y);
    }
}

// The English caption takes the Japanese one's place: black on the band,
// within the span the five characters cover, centred on it.
TEST(PictureWords, EnglishCaptionKeepsToTheJapaneseCaptionsPlace) {
    const QImage japanese = EmbeddedPictureWords(TLanguage::Japanese).Caption;
    const QImage english = EmbeddedPictureWords(TLanguage::English).Caption;
    ASSERT_EQ(english.size(), kCaptionBand.size());
    EXPECT_NE(english, japanese);
    EXPECT_TRUE(test::AllPixels(english, english.rect(), SilverOrBlack));
    const QRect span = test::BoundingBox(japanese, japanese.rect(), Is(Black));
    const QRect ink = test::BoundingBox(english, english.rect(), Is(Black));
    ASSERT_EQ(span.left(), 33 - kCaptionBand.left());
    ASSERT_EQ(span.right(), 137 - kCaptionBand.left());
    EXPECT_TRUE(QRect(span.left(), 0, span.width(), english.height()).contains(ink));
    EXPECT_LE(std::abs((ink.left() - span.left()) - (span.right() - ink.right())), 1);
    EXPECT_GE(ink.width(), 60);
    EXPECT_GE(ink.height(), 9);
    EXPECT_LE(ink.height(), 16);
    // Clear of the band's edges, as the Japanese caption is.
    EXPECT_GE(ink.top(), 1);
    EXPECT_LE(ink.bottom(), english.height() - 2);
}

// The button words are the same Latin words in both languages, but for the
// quit button's: English windows call quitting Quit, not End. Its word is
// black on silver, clear of the face's edges, as the others are.
TEST(PictureWords, ButtonWordsAreTheSameInBothLanguagesButQuit) {
    const TPictureWords japanese = EmbeddedPictureWords(TLanguage::Japanese);
    const TPictureWords english = EmbeddedPictureWords(TLanguage::English);
    const int quit = static_cast<int>(TWord::End);
    for (int i = 0; i < kWordCount; ++i) {
        if (i == quit) continue;
        EXPECT_EQ(english.Words[i], japanese.Words[i]) << i;
    }
    const QImage& word = english.Words[quit];
    EXPECT_NE(word, japanese.Words[quit]);
    EXPECT_TRUE(test::AllPixels(word, word.rect(), SilverOrBlack));
    const QRect ink = test::BoundingBox(word, word.rect(), Is(Black));
    EXPECT_TRUE(word.rect().adjusted(2, 2, -2, -2).contains(ink)) << ink.x() << "," << ink.width();
    EXPECT_GE(ink.width(), 12);
}

// A set per language; the other language's set differs in the caption and
// the quit button only, and a set handed out stays as it was.
TEST(PictureWords, PicturesFollowTheLanguageSet) {
    const TPictures& japanese = Pictures();
    const QImage japanesePanel = japanese.EmptyPanel.copy();
    SetPicturesLanguage(TLanguage::English);
    const TPictures& english = Pictures();
    SetPicturesLanguage(TLanguage::Japanese);
    EXPECT_EQ(&Pictures(), &japanese);
    ASSERT_NE(&english, &japanese);

    EXPECT_EQ(english.EmptyPanel.copy(kCaptionBand),
              EmbeddedPictureWords(TLanguage::English).Caption);
    EXPECT_EQ(japanese.EmptyPanel.copy(kCaptionBand),
              EmbeddedPictureWords(TLanguage::Japanese).Caption);
    EXPECT_EQ(japanese.EmptyPanel, japanesePanel);
    EXPECT_TRUE(test::ChangesWithin(english.EmptyPanel, japanese.EmptyPanel, kCaptionBand));
    // The panel's copies on the boards' picture and the first board picture.
    EXPECT_TRUE(test::ChangesWithin(english.EmptyBoards, japanese.EmptyBoards,
                                    kCaptionBand.translated(305, 185)));
    EXPECT_TRUE(test::ChangesWithin(english.BoardPicture, japanese.BoardPicture,
                                    kCaptionBand.translated(395, 189)));
    EXPECT_NE(english.BoardPicture, japanese.BoardPicture);
    for (const auto& [a, b] : {std::pair{&english.OrientationTiles, &japanese.OrientationTiles},
                               {&english.PaletteIcons, &japanese.PaletteIcons},
                               {&english.SaveButton.Enabled, &japanese.SaveButton.Enabled},
                               {&english.SaveButton.Disabled, &japanese.SaveButton.Disabled}})
        EXPECT_EQ(*a, *b);
    EXPECT_NE(english.QuitButton.Enabled, japanese.QuitButton.Enabled);
}

// Runs the generator; returns its exit status.
int RunGenerator(const std::string& environment, const std::string& output, std::string& err) {
    test::TTempDir scratch;
    const std::string command =
        environment + " " + ZZ_WORDS_EXE + " " + output + " 2>" + scratch.File("err");
    const int status = std::system(command.c_str());
    err = test::ReadFileBytes(scratch.File("err"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WordsGenerator, WritesTheSameDataAsTheBuildDid) {
    test::TTempDir dir;
    std::string err;
    ASSERT_EQ(RunGenerator("", dir.File("words.cpp"), err), 0) << err;
    EXPECT_EQ(test::ReadFileBytes(dir.File("words.cpp")), test::ReadFileBytes(ZZ_WORDS_DATA));
}

// Without a Mincho face the words would come out in another font: the
// generator refuses and writes nothing.
TEST(WordsGenerator, RefusesWithoutTheMinchoFaces) {
    test::TTempDir dir;
    const std::string config = dir.File("fonts.conf");
    {
        std::FILE* f = std::fopen(config.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>", f);
        std::fputs((dir.Path() + "</cachedir></fontconfig>\n").c_str(), f);
        std::fclose(f);
    }
    std::string err;
    EXPECT_EQ(RunGenerator("FONTCONFIG_FILE=" + config, dir.File("words.cpp"), err), 1);
    EXPECT_NE(err.find("no Mincho face is installed"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("words.cpp")));
}

} // namespace
} // namespace zz
