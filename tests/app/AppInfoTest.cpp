/*
 * Checks the version data, the relaunch command and the about panel. The relaunch tests write a
 * small shell script in place of the application, run the command that relaunchCommand builds and
 * look for the marker file the script touches, so they see what the shell really does with the
 * path and the process id.
 */
#include "app/AppInfo.h"

#include "base/L.h"

#include <QDir>
#include <QWidget>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(AppInfo, VersionComesFromTheBuild) {
    EXPECT_EQ(AppInfo::version(), VORNTIDE_VERSION);
    EXPECT_FALSE(AppInfo::build().isEmpty());
}

TEST(AppInfo, RelaunchPassesThePathAsAnArgument) {
    QTemporaryDir dir;
    // A shell that expanded this name would run "touch pwned", so the quotes, the substitution and
    // the semicolon all have to arrive as plain text.
    const QString folder = dir.filePath(R"(my "odd" $(touch pwned) 'app';)");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "/vorntide";
    const QString marker = dir.filePath("relaunched");
    {
        // The inner scope ends before the launch so that the file is flushed and closed; a script
        // still open for writing may be incomplete or refused as busy.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const AppInfo::Command c = AppInfo::relaunchCommand(program, 2147483646);  // no such process
    EXPECT_EQ(c.program, "/bin/sh");
    EXPECT_FALSE(c.arguments[1].contains(program));  // never part of the script text
    QProcess shell;
    // A stray "touch pwned" would write to the working directory, which is therefore the folder
    // the last check looks in.
    shell.setWorkingDirectory(dir.path());
    shell.start(c.program, c.arguments);
    ASSERT_TRUE(shell.waitForFinished(5000));
    EXPECT_EQ(shell.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
}

TEST(AppInfo, RelaunchWaitsUntilTheOldProcessIsGone) {
    QTemporaryDir dir;
    const QString program = dir.filePath("vorntide");
    const QString marker = dir.filePath("relaunched");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess old;  // stands for the instance still quitting
    old.start("sleep", {"30"});
    ASSERT_TRUE(old.waitForStarted());

    const AppInfo::Command c = AppInfo::relaunchCommand(program, old.processId());
    QProcess shell;
    shell.start(c.program, c.arguments);
    // False means the 600 ms ran out with the shell still waiting for the old process.
    EXPECT_FALSE(shell.waitForFinished(600));
    EXPECT_FALSE(QFile::exists(marker)) << "started while the old instance still ran";
    old.kill();
    // A killed child keeps its process id until its parent collects it, which this call does.
    old.waitForFinished();
    ASSERT_TRUE(shell.waitForFinished(5000));
    EXPECT_TRUE(QFile::exists(marker));
}

TEST(AppInfo, CreditsHaveOneBreakThenTwo) {
    const QStringList parts = AppInfo::credits().split('\n');
    // Three line breaks give four parts; the empty third one is the blank line made by the double
    // break.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], L("边圈边说，把修改说清楚"));
    EXPECT_TRUE(parts[1].contains("Alt"));
    EXPECT_TRUE(parts[2].isEmpty());
    EXPECT_TRUE(parts[3].contains("Shift+Print"));
}

TEST(AppInfo, OneAboutPanelAtATime) {
    AppInfo::showAbout();
    QWidget* first = AppInfo::aboutPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // A second request must keep the open panel, hence the comparison of pointers.
    AppInfo::showAbout();
    EXPECT_EQ(AppInfo::aboutPanel(), first);
    first->close();
}
