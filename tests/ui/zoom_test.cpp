#include "tests/support/scripted_services.h"
#include "tests/support/test_dir.h"
#include "ui/main_form.h"
#include "ui/zoom.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace zz {
namespace {

using test::ReadFileBytes;
using test::WriteFileBytes;

TEST(Zoom, TheSettingReadsAsAutomaticUnlessItIsAWholeFactor) {
    test::TTempDir dir;
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"[Option]\r\nZoom=0\r\n", 0},
        {"[Option]\r\nZoom=1\r\n", 1},
        {"[option]\r\nzoom=2\r\n", 2},
        {"[Option]\r\nZoom=3\r\n", 3},
        {"[Option]\r\nZoom=4\r\n", 0},
        {"[Option]\r\nZoom=-1\r\n", 0},
        {"[Option]\r\nZoom=x2\r\n", 0},
        {"[Option]\r\nZoom=0x2\r\n", 2},
    };
    for (auto [ini, zoom] : cases) {
        WriteFileBytes("ZOZID32.INI", ini);
        EXPECT_EQ(ReadZoomSetting("ZOZID32.INI"), zoom) << ini;
    }
}

// 表示 → 倍率: the choice is checked, said to apply from the next start, and
// written at close; the next start shows it checked.
TEST(Zoom, TheMenuChoiceIsKeptForTheNextStart) {
    test::TTempDir dir;
    TScriptedServices services;
    {
        TMainForm form(services);
        EXPECT_TRUE(form.mnuZoom[0]->isChecked()); // 自動 by default
        auto* menu = form.findChild<QMenu*>(QStringLiteral("mnuZoom"));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QStringLiteral("倍率(&Z)"));
        QStringList captions;
        for (QAction* a : menu->actions()) captions << a->text();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("自動(&A)"), QStringLiteral("×1(&1)"),
                                         QStringLiteral("×2(&2)"), QStringLiteral("×3(&3)")}));
        form.findChild<QAction*>(QStringLiteral("mnuZoom2"))->trigger();
        EXPECT_TRUE(form.mnuZoom[2]->isChecked());
        EXPECT_FALSE(form.mnuZoom[0]->isChecked());
        EXPECT_EQ(form.Message(), QStringLiteral("倍率は次の起動から変わります"));
        form.mnuZoom[0]->trigger(); // back to what this run has
        EXPECT_EQ(form.Message(), QString());
        form.mnuZoom[2]->trigger();
        form.show();
        form.close();
    }
    const std::string ini = ReadFileBytes("ZOZID32.INI");
    EXPECT_NE(ini.find("\r\n[Option]\r\nZoom=2\r\n"), std::string::npos) << ini;
    TMainForm again(services);
    EXPECT_TRUE(again.mnuZoom[2]->isChecked());
    EXPECT_EQ(again.Zoom, 2);
}

// An unusable value that was in the file reads as 自動 and is written back as 0.
TEST(Zoom, AnUnusableValueIsWrittenBackAsAutomatic) {
    test::TTempDir dir;
    WriteFileBytes("ZOZID32.INI", "[Option]\r\nZoom=9\r\n");
    TScriptedServices services;
    {
        TMainForm form(services);
        EXPECT_TRUE(form.mnuZoom[0]->isChecked());
        form.show();
        form.close();
    }
    EXPECT_EQ(ReadFileBytes("ZOZID32.INI").substr(0, 18), "[Option]\r\nZoom=0\r\n");
}

} // namespace
} // namespace zz
