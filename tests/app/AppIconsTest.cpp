/*
 * Checks the icon lookup on a throwaway folder holding a generated PNG and hand-written desktop
 * entries, with the search folders passed in by the test. The cache is then checked apart from the
 * disk, with a counting callback in place of the real lookup.
 */
#include "app/AppIcons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// ASSERT_TRUE returns from this helper alone, so after a failed open the calling test still goes
// on, without its entry.
void entry(const QString& dir, const QString& file, const QByteArray& text) {
    QDir().mkpath(dir + "/applications");
    QFile f(dir + "/applications/" + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
}  // namespace

TEST(AppIcons, FoundByWindowClassOrNameExactly) {
    QTemporaryDir dir;
    QImage png(16, 16, QImage::Format_ARGB32);
    png.fill(Qt::blue);
    ASSERT_TRUE(png.save(dir.filePath("term.png")));
    entry(dir.path(), "term.desktop",
          "[Desktop Entry]\nName=Terminal\nStartupWMClass=XTerm\nIcon=" + dir.filePath("term.png").toUtf8() + "\n");
    // The icon file exists here too, so a miss on Ghost comes from NoDisplay and not from a
    // missing picture.
    entry(dir.path(), "hidden.desktop", "[Desktop Entry]\nName=Ghost\nNoDisplay=true\nIcon=" +
                                            dir.filePath("term.png").toUtf8() + "\n");

    EXPECT_TRUE(AppIcons::find("XTerm", {dir.path()}));
    EXPECT_TRUE(AppIcons::find("Terminal", {dir.path()}));
    EXPECT_FALSE(AppIcons::find("xterm", {dir.path()}));  // letter case matters
    EXPECT_FALSE(AppIcons::find("Ghost", {dir.path()}));
    EXPECT_FALSE(AppIcons::find("Nothing", {dir.path()}));
}

TEST(AppIcons, EveryAnswerIsKeptIncludingNone) {
    int lookups = 0;
    bool installed = false;
    AppIcons::Cache cache([&](const QString&) -> std::optional<QIcon> {
        ++lookups;
        if (!installed) return std::nullopt;
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    });
    EXPECT_FALSE(cache.icon("Later"));
    installed = true;
    EXPECT_FALSE(cache.icon("Later"));  // no second look, even after an install
    // A key in other letter case is a separate entry, so this is the second lookup and it finds
    // the icon.
    EXPECT_TRUE(cache.icon("later"));
    EXPECT_EQ(lookups, 2);
}
