// Window tests: Qt's offscreen platform, a private runtime folder, the
// application set up as the game sets it up.
#include "ui/app_setup.h"

#include <QApplication>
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
    QApplication app(argc, argv);
    zz::SetupApplication(app);
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    std::filesystem::remove_all(runtime, error);
    return result;
}
