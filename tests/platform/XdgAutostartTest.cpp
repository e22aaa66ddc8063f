#include "platform/xdg/XdgAutostart.h"
#include "support/FullDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Status = LoginItemService::Status;

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}
}  // namespace

TEST(XdgAutostart, EntryStartsTheProgramQuietly) {
    EXPECT_EQ(XdgAutostart::entryText("/opt/vorn tide/bin/vorntide"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Vorn Tide\n"
              "Exec=\"/opt/vorn tide/bin/vorntide\" --quiet\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");
}

TEST(XdgAutostart, ExecQuotingKeepsThePathOnePlainArgument) {
    const struct {
        QString path, quoted;
    } cases[] = {
        {"/usr/bin/vorntide", R"("/usr/bin/vorntide")"},
        {R"(/tmp/a"b)", R"("/tmp/a\\"b")"},
        {"/tmp/$HOME`id`", R"("/tmp/\\$HOME\\`id\\`")"},
        {R"(/tmp/back\slash)", R"("/tmp/back\\\\slash")"},
        {"/tmp/100%u", R"("/tmp/100%%u")"},
    };
    for (const auto& c : cases) EXPECT_EQ(XdgAutostart::execQuoted(c.path), c.quoted) << c.path.toStdString();
    EXPECT_EQ(XdgAutostart::entryText("/tmp/line\nbreak"), "");  // cannot stand in one Exec line
}

TEST(XdgAutostart, SwitchingOnAndOff) {
    QTemporaryDir dir;
    const QString program = QCoreApplication::applicationFilePath();
    XdgAutostart item(program, dir.filePath("config"), {dir.filePath("system")});
    EXPECT_EQ(item.status(), Status::notRegistered);

    ASSERT_TRUE(item.change(true));
    EXPECT_EQ(item.entryPath(), dir.filePath("config/autostart/vorntide.desktop"));
    EXPECT_EQ(readAll(item.entryPath()), XdgAutostart::entryText(program));
    EXPECT_EQ(item.status(), Status::enabled);

    ASSERT_TRUE(item.change(false));
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_EQ(item.status(), Status::notRegistered);
    EXPECT_TRUE(item.change(false));  // already off
}

TEST(XdgAutostart, AFullDiskLeavesTheEntryAsItWas) {
    QTemporaryDir dir;
    XdgAutostart item(QCoreApplication::applicationFilePath(), dir.filePath("config"), {dir.filePath("system")});
    write(dir.filePath("system/autostart/vorntide.desktop"), "[Desktop Entry]\nExec=/usr/bin/true --quiet\n");
    ASSERT_TRUE(item.change(false));  // a hiding entry of our own over the system's
    const QString before = readAll(item.entryPath());
    {
        FullDisk full;
        EXPECT_FALSE(item.change(true));
    }
    EXPECT_EQ(readAll(item.entryPath()), before);
    EXPECT_EQ(QDir(dir.filePath("config/autostart")).entryList(QDir::Files | QDir::Hidden), QStringList{"vorntide.desktop"});
}

TEST(XdgAutostart, StatusFollowsTheEntryOnDisk) {
    QTemporaryDir dir;
    XdgAutostart item("/usr/bin/true", dir.filePath("config"), {dir.filePath("system")});
    const QString user = dir.filePath("config/autostart/vorntide.desktop");

    write(user, "[Desktop Entry]\nExec=\"/nonexistent/vorntide\" --quiet\n");
    EXPECT_EQ(item.status(), Status::notFound);
    write(user, "[Desktop Entry]\nExec=\"/usr/bin/true\" --quiet\nHidden=true\n");
    EXPECT_EQ(item.status(), Status::notRegistered);
    write(user, "[Desktop Entry]\nExec=/usr/bin/true --quiet\nX-GNOME-Autostart-enabled=false\n");
    EXPECT_EQ(item.status(), Status::notRegistered);
    write(user, "[Other]\nExec=/usr/bin/true\n");
    EXPECT_EQ(item.status(), Status::notRegistered);
    QFile::remove(user);

    // A system-wide entry is on until a user entry hides it.
    write(dir.filePath("system/autostart/vorntide.desktop"), "[Desktop Entry]\nExec=/usr/bin/true --quiet\n");
    EXPECT_EQ(item.status(), Status::enabled);
    ASSERT_TRUE(item.change(false));
    EXPECT_TRUE(readAll(user).contains("Hidden=true\n"));
    EXPECT_EQ(item.status(), Status::notRegistered);
    ASSERT_TRUE(item.change(true));
    EXPECT_EQ(item.status(), Status::enabled);
}

TEST(XdgAutostart, AnUnwritableFolderFails) {
    XdgAutostart item("/usr/bin/true", "/proc/no-such-config", {});
    EXPECT_FALSE(item.change(true));
    EXPECT_EQ(item.status(), Status::notRegistered);
}

TEST(XdgAutostart, AnAwkwardProgramPathReadsBackAsItself) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(R"(we"ird $x `y` back\slash 100%)");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy("/usr/bin/true", folder + "/vorntide"));
    XdgAutostart item(folder + "/vorntide", dir.filePath("config"), {});
    ASSERT_TRUE(item.change(true));
    EXPECT_EQ(item.status(), Status::enabled);  // notFound would mean the Exec line names another path
}
