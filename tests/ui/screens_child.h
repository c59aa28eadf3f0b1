#pragma once
// Window tests on a desktop of other screens than the test program's own:
// one disabled test of this program run in a process of its own, on Qt's
// offscreen platform with the screens given (a configuration file of the
// platform), in the current folder, so that it finds the files the calling
// test left there and leaves its own.
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSaveFile>
#include <QString>

#include <cstdlib>
#include <gtest/gtest.h>

namespace zz::test {

inline constexpr const char* kScreensChildVariable = "ZZ_SCREENS_CHILD";

// True in such a process; a disabled test meant for one skips elsewhere.
inline bool InScreensChild() {
    return std::getenv(kScreensChildVariable) != nullptr;
}

// Runs the disabled test ("Suite.DISABLED_Name") on screens (the first the
// primary, each named by its place in the list) and expects it to pass.
inline void RunOnScreens(const QString& test, const QList<QRect>& screens) {
    QJsonArray list;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        list.append(QJsonObject{{"name", QStringLiteral("screen-%1").arg(i)},
                                {"x", s.x()},
                                {"y", s.y()},
                                {"width", s.width()},
                                {"height", s.height()},
                                {"logicalDpi", 96},
                                {"logicalBaseDpi", 96},
                                {"dpr", 1}});
    }
    const QString config = QDir::current().absoluteFilePath(QStringLiteral("screens.json"));
    QSaveFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"screens", list}}).toJson());
    ASSERT_TRUE(file.commit());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + config);
    environment.insert(QString::fromLatin1(kScreensChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test,
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(120000)) << test.toStdString() << " did not end";
    // Shown on failure; a child's skip must not read as this test's (ctest
    // takes that mark anywhere in the output for a skip).
    const QString output =
        QString::fromLocal8Bit(child.readAll())
            .replace(QStringLiteral("[  SKIPPED ]"), QStringLiteral("[ skipped ]"));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // It ran and passed (a skipped test does not count as passed).
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
    QFile::remove(config);
}

} // namespace zz::test
