// Picture tests: a GUI application on Qt's offscreen platform (text needs
// the font database), a private runtime folder, the font names resolved as
// the game resolves them.
#include "draw/fonts.h"

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string runtime = (std::filesystem::temp_directory_path() / "zz-runtime-XXXXXX").string();
    if (::mkdtemp(runtime.data())) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    zz::RegisterFontSubstitutions();
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    std::filesystem::remove_all(runtime, error);
    return result;
}
