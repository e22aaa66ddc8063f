#include "shots/Watcher.h"

#include "base/Prefs.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryAccessibility.h"
#include "platform/memory/MemoryPasteboard.h"
#include "platform/memory/MemoryWorkspace.h"
#include "shots/ShotLedger.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
TEST(Watcher, RecognisesTheToolsNamesAndNeverOurFigures) {
    const QStringList figures{"圈来讲 ", "Point "};
    struct Case {
        QString name;
        bool toolsFolder;
        bool expected;
    };
    const QList<Case> cases{
        {"Screenshot from 2026-12-13 10-00-00.png", false, true},  // GNOME
        {"Screenshot_20261213_100000.png", false, true},           // Spectacle, xfce4-screenshooter
        {"截图 2026-12-13 10-00-00.png", false, true},
        {"截屏2026-12-13 10.00.00.png", false, true},
        {"屏幕快照 2026-12-13.png", false, true},
        {"screenshot.png", false, false},  // the prefixes are case-sensitive
        {"notes.png", false, false},
        {"notes.png", true, true},  // anything new in Pictures/Screenshots
        {"圈来讲 2026-12-13 10.00.00.png", true, false},
        {"Point 2026-12-13 10.00.00.png", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Watcher::recognised(c.name, c.toolsFolder, figures), c.expected) << c.name.toStdString();
}

TEST(Watcher, FreshMeansUnderFifteenSeconds) {
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_TRUE(Watcher::fresh(now.addMSecs(-14900), now));
    EXPECT_FALSE(Watcher::fresh(now.addSecs(-15), now));
    EXPECT_TRUE(Watcher::fresh(now.addSecs(60), now));  // a clock ahead of ours
    EXPECT_FALSE(Watcher::fresh(QDateTime(), now));
}

TEST(Watcher, AReadCountsOnceTheFileStoppedGrowing) {
    const QDateTime now = QDateTime::currentDateTime();
    Watcher::Read r;
    r.decodes = true;
    r.size = 1000;
    r.modified = now.addMSecs(-20);  // written a moment ago
    EXPECT_FALSE(Watcher::settled(r, -1, now));
    EXPECT_FALSE(Watcher::settled(r, 600, now));
    EXPECT_TRUE(Watcher::settled(r, 1000, now));
    r.modified = now.addMSecs(-150);  // untouched for longer than an attempt's gap
    EXPECT_TRUE(Watcher::settled(r, -1, now));
    r.decodes = false;
    EXPECT_FALSE(Watcher::settled(r, 1000, now));
}

TEST(Watcher, AHalfWrittenJpegDoesNotCountUntilItSettles) {
    QTemporaryDir dir;
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.path() + "/half.jpg";
    ASSERT_TRUE(image.save(path, "JPEG"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    f.resize(whole.size() / 2);
    f.close();
    const Watcher::Read half = Watcher::readOnce(path);
    // Qt decodes the half file as a whole picture: only the growing size tells.
    if (half.decodes) {
        EXPECT_FALSE(Watcher::settled(half, -1, half.modified.addMSecs(10)));
        EXPECT_FALSE(Watcher::settled(half, 0, half.modified.addMSecs(10)));
    }
}

class WatcherFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        Prefs::store().open(root.path() + "/prefs.json");
        Prefs::setRedactSecrets(false);
        for (const QString& f : {desktop(), pictures(), shots()}) QDir().mkpath(f);
        Platform::use(&board);
        Platform::use(&workspace);
        Platform::use(&ax);
        workspace.current = FrontWindow{1, 42, "Paste_target", "paste_target", "Paste Target"};
        ports.destination = [] { return std::function<std::optional<QString>()>([] { return std::nullopt; }); };
        ports.canType = [] { return true; };
        ports.signedIn = [] { return true; };
        ports.putImage = [this](const QByteArray& b) {
            board.write(PasteItem{b, std::nullopt});
            ++puts;
        };
        ports.pressPaste = [this] { ++pastes; };
        ports.figurePrefixes = [] { return QStringList{"圈来讲 "}; };
    }
    void TearDown() override {
        Platform::drop<Pasteboard>();
        Platform::drop<Workspace>();
        Platform::drop<Accessibility>();
    }
    QString desktop() const { return root.path() + "/Desktop"; }
    QString pictures() const { return root.path() + "/Pictures"; }
    QString shots() const { return root.path() + "/Pictures/截图"; }
    std::unique_ptr<Watcher> started() {
        auto w = std::make_unique<Watcher>(ports, Watcher::Folders{shots(), desktop(), pictures()}, &ledger);
        w->log = [this](const QString& line) { lines << line; };
        w->start();
        return w;
    }
    static void png(const QString& path) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path));
    }

    QTemporaryDir root;
    MemoryPasteboard board;
    MemoryWorkspace workspace;
    MemoryAccessibility ax;
    WatcherPorts ports;
    ShotLedger ledger{QString()};
    QStringList lines;
    int puts = 0, pastes = 0;
};

TEST_F(WatcherFlow, ADesktopScreenshotMovesUnderAFreeNameAndIsPastedOnce) {
    png(desktop() + "/Screenshot old.png");  // present at start: never delivered
    png(shots() + "/Screenshot.png");
    png(shots() + "/Screenshot 2.png");
    auto w = started();
    ASSERT_TRUE(lines.value(0).startsWith("开始盯截图: 桌面、")) << lines.value(0).toStdString();
    png(desktop() + "/Screenshot.png");
    png(desktop() + "/notes.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pastes == 1; }, 5000)) << lines.join('\n').toStdString();
    QTest::qWait(500);  // the screenshot folder's own event must not deliver it again
    EXPECT_EQ(pastes, 1);
    EXPECT_EQ(puts, 1);
    EXPECT_TRUE(QFileInfo::exists(shots() + "/Screenshot 3.png"));
    EXPECT_FALSE(QFileInfo::exists(desktop() + "/Screenshot.png"));
    EXPECT_TRUE(QFileInfo::exists(desktop() + "/notes.png"));
    EXPECT_TRUE(QFileInfo::exists(desktop() + "/Screenshot old.png"));
    EXPECT_TRUE(ledger.contains(shots() + "/Screenshot 3.png"));
    EXPECT_TRUE(lines.contains("Screenshot 3.png → 贴进 Paste_target")) << lines.join('\n').toStdString();
}

TEST_F(WatcherFlow, SignedOutAndOnlineLeavesTheImageOnTheClipboard) {
    ports.signedIn = [] { return false; };
    int gates = 0;
    ports.gate = [&] { ++gates; };
    auto w = started();
    png(shots() + "/Screenshot here.png");  // saved straight into the folder: not moved
    ASSERT_TRUE(QTest::qWaitFor([&] { return puts == 1; }, 5000));
    QTest::qWait(300);
    EXPECT_EQ(pastes, 0);
    EXPECT_EQ(gates, 1);
    EXPECT_TRUE(board.read().png.has_value());
    EXPECT_TRUE(lines.contains("Screenshot here.png → 剪贴板(没登录, 不自动贴)"));
    EXPECT_TRUE(QFileInfo::exists(shots() + "/Screenshot here.png"));
    EXPECT_FALSE(ledger.contains(shots() + "/Screenshot here.png"));  // another program's file
}

TEST_F(WatcherFlow, UnknownFocusPastesOnlyIntoKnownApplications) {
    ports.canType = [] { return std::nullopt; };
    auto w = started();
    png(shots() + "/Screenshot a.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() == 2; }, 5000));
    EXPECT_EQ(lines[1], "Screenshot a.png → 剪贴板(前台 Paste_target)");
    workspace.current = FrontWindow{2, 43, "Google-chrome", "google-chrome", "Chat"};
    png(shots() + "/Screenshot b.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pastes == 1; }, 5000));
    EXPECT_EQ(lines[2], "Screenshot b.png → 贴进 Google-chrome");
}

TEST_F(WatcherFlow, FocusMovedWithinTheDelayPastesNothing) {
    auto moved = std::make_shared<bool>(false);
    ports.destination = [moved] {
        return std::function<std::optional<QString>()>([moved]() -> std::optional<QString> {
            if (*moved) return QStringLiteral("窗口");
            *moved = true;  // the first look passes, the one 0.12 s later does not
            return std::nullopt;
        });
    };
    auto w = started();
    png(shots() + "/Screenshot c.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() == 2; }, 5000));
    EXPECT_EQ(lines[1], "Screenshot c.png → 贴进 Paste_target");
    QTest::qWait(400);
    EXPECT_EQ(pastes, 0);
}
}
