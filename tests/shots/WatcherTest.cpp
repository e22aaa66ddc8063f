#include "shots/Watcher.h"

#include "base/Prefs.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryAccessibility.h"
#include "platform/memory/MemoryPasteboard.h"
#include "platform/memory/MemoryWorkspace.h"
#include "shots/HandOuts.h"
#include "shots/Rendered.h"
#include "shots/ShotLedger.h"
#include "shots/ShotStore.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
TEST(Watcher, RecognisesTheToolsNamesAndNeverOurFigures) {
    const QStringList figures{"圈来讲 ", "Point "};
    struct Case {
        QString name;
        bool toolsFolder;
        bool expected;
    };
    // The folder flag widens what counts: notes.png is refused in an ordinary folder and taken in
    // the tools' own. A figure prefix outranks the folder, so a figure of ours is refused even
    // there.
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

TEST(Watcher, FreshMeansWrittenAndMadeUnderFifteenSecondsAgo) {
    // One moment serves the whole table, so the ages are exact however slowly the test runs.
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime none;
    struct Case {
        const char* what;
        QDateTime modified, born;
        bool fresh;
    };
    // The limit is exclusive: 14.9 s passes and 15 s does not. Either time being old is enough to
    // refuse, a missing birth time is tolerated, and a file with neither time is refused.
    const QList<Case> cases{
        {"just written", now.addMSecs(-200), now.addMSecs(-300), true},
        {"no birth time kept", now.addMSecs(-14900), none, true},
        {"a clock ahead of ours", now.addSecs(60), now.addSecs(60), true},
        {"written 15 s ago", now.addSecs(-15), now.addSecs(-15), false},
        {"cp -p of an old file: new birth, old write", now.addDays(-200), now.addMSecs(-50), false},
        {"made minutes ago, written again now", now.addMSecs(-50), now.addSecs(-300), false},
        {"no times at all", none, none, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Watcher::fresh(c.modified, c.born, now), c.fresh) << c.what;
}

// Encoded pictures cut as a slow writer leaves them on the way.
TEST(Watcher, OnlyAWholePictureCounts) {
    QImage image(640, 360, QImage::Format_RGB32);
    // Varied pixels keep the encoded files long. A flat colour would shrink to so little that a
    // cut at a sixth or a half might not fall inside the picture data.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    const auto encoded = [&](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Qt reads and writes TIFF through an image format plugin, so a failure here points to a
        // missing encoder rather than to the watcher.
        EXPECT_TRUE(image.save(&buffer, format));
        return bytes;
    };
    const QByteArray png = encoded("PNG"), jpeg = encoded("JPEG"), tiff = encoded("TIFF");
    struct Case {
        const char* what;
        QByteArray bytes;
        bool closed;
        bool whole;
    };
    // PNG and JPEG carry their own end marker and can be judged whole while still open; TIFF has
    // none, so it also needs the writer to have closed it. Closing alone proves nothing, as the
    // cut files show. A PNG's end chunk is 12 bytes (length, type and checksum of 4 each, no
    // data), so taking off 12 leaves all the pixels and only the end missing.
    const QList<Case> cases{
        {"PNG", png, true, true},
        {"PNG, its writer still holding it", png, false, true},
        {"PNG, first of six chunks", png.left(png.size() / 6), false, false},
        {"PNG, all but its end chunk, closed", png.left(png.size() - 12), true, false},
        {"PNG, header only", png.left(64), true, false},
        {"JPEG", jpeg, false, true},
        {"JPEG, half, closed", jpeg.left(jpeg.size() / 2), true, false},
        {"TIFF, closed", tiff, true, true},
        {"TIFF, still open", tiff, false, false},
        {"TIFF, half, closed", tiff.left(tiff.size() / 2), true, false},
        {"empty, closed", QByteArray(), true, false},
        {"text, closed", QByteArray("not a picture\n"), true, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Watcher::whole(c.bytes, c.closed), c.whole) << c.what;
}

// Each test gets its own folders, platform fakes and counters. The ports set here describe the
// easy case: signed in, focus in a text field, nothing moved, so a delivery ends in a paste.
class WatcherFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        Prefs::store().open(root.path() + "/prefs.json");
        // Masking would change the image bytes, and the slow-writer test compares them exactly.
        Prefs::setRedactSecrets(false);
        for (const QString& f : {desktop(), pictures(), shots()}) QDir().mkpath(f);
        Platform::use(&board);
        Platform::use(&workspace);
        Platform::use(&ax);
        workspace.current = FrontWindow{1, 42, "Paste_target", "paste_target", "Paste Target"};
        // Asking for the destination returns a second function, to be called later: nullopt means
        // the focus is still where it was, a text names what changed.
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
    // The platform holds pointers to this fixture's members, so they are withdrawn before those
    // members are destroyed.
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
        // The log is attached before start(), which writes the first line itself; the tests count
        // on that line being lines[0] and the first delivery lines[1].
        w->log = [this](const QString& line) { lines << line; };
        w->start();
        return w;
    }
    // An ASSERT in a helper leaves only the helper, so after a failed save the calling test still
    // runs on.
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
    // With Screenshot.png and Screenshot 2.png taken, the file moved from the Desktop must become
    // Screenshot 3.png, and neither existing file may be overwritten.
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
    // On the Desktop only the name speaks for a file, so notes.png stays where it is.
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
    // The put alone does not show that no paste follows; this pause gives a wrong one time to
    // appear.
    QTest::qWait(300);
    EXPECT_EQ(pastes, 0);
    EXPECT_EQ(gates, 1);
    EXPECT_TRUE(board.read().png.has_value());
    EXPECT_TRUE(lines.contains("Screenshot here.png → 剪贴板(没登录, 不自动贴)"));
    EXPECT_TRUE(QFileInfo::exists(shots() + "/Screenshot here.png"));
    EXPECT_FALSE(ledger.contains(shots() + "/Screenshot here.png"));  // another program's file
}

TEST_F(WatcherFlow, UnknownFocusPastesOnlyIntoKnownApplications) {
    // Nullopt means that it is unknown whether the focus takes text, which is neither yes nor no;
    // the front application's name then decides.
    ports.canType = [] { return std::nullopt; };
    auto w = started();
    png(shots() + "/Screenshot a.png");
    // Two lines are the start message and the first delivery.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.size() == 2; }, 5000));
    EXPECT_EQ(lines[1], "Screenshot a.png → 剪贴板(前台 Paste_target)");
    workspace.current = FrontWindow{2, 43, "Google-chrome", "google-chrome", "Chat"};
    png(shots() + "/Screenshot b.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pastes == 1; }, 5000));
    EXPECT_EQ(lines[2], "Screenshot b.png → 贴进 Google-chrome");
}

TEST_F(WatcherFlow, FocusMovedWithinTheDelayPastesNothing) {
    // The flag is shared because std::function copies its captures: with a plain bool, each
    // function handed out would start again at its own first look.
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
    // The line is written after the first look, so it appears although the key press is then
    // dropped; only the paste counter shows the outcome.
    EXPECT_EQ(lines[1], "Screenshot c.png → 贴进 Paste_target");
    QTest::qWait(400);
    EXPECT_EQ(pastes, 0);
}
}

namespace {
// A picture of noise: a PNG of megabytes, as slow to write as a real screenshot.
QByteArray noisePng(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run. Pictures of the same width share their
    // upper rows, so callers vary the height to get different bytes.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The top byte is set to 0xff because Format_RGB32 expects opaque pixels.
        for (int x = 0; x < size.width(); ++x) row[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Sets the access and write times in whole seconds. The birth time stays as it was, so a file made
// now can look as if written long ago.
void setModified(const QString& path, const QDateTime& when) {
    const timespec at{when.toSecsSinceEpoch(), 0};
    const timespec times[2]{at, at};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The file is closed when f goes out of scope, so callers leave a complete, closed file behind.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
}

TEST_F(WatcherFlow, ASlowlyWrittenScreenshotIsTakenOnlyWhole) {
    const QByteArray whole = noisePng({1920, 1080});
    auto w = started();
    struct Case {
        const char* name;
        // When true, the file is closed after each chunk, so a close does not mean that the writer
        // is done.
        bool closeBetweenChunks;
    };
    const QList<Case> cases{{"Screenshot held open.png", false}, {"Screenshot reopened.png", true}};
    for (const Case& c : cases) {
        const int before = puts;
        QFile f(desktop() + '/' + c.name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Rounding up keeps it to six chunks: 6,000,001 bytes give chunks of 1,000,001 and a
        // shorter last one, where plain division would leave a seventh of one byte.
        const qint64 chunk = whole.size() / 6 + 1;
        for (qint64 at = 0; at < whole.size(); at += chunk) {
            // Append keeps the chunks already written; opening with WriteOnly alone would empty
            // the file.
            if (c.closeBetweenChunks && !f.isOpen()) ASSERT_TRUE(f.open(QIODevice::Append));
            ASSERT_GT(f.write(whole.mid(at, chunk)), 0);
            // Without the flush, data could stay in Qt's buffer and the file on disk would not
            // grow at the writer's pace.
            f.flush();
            if (c.closeBetweenChunks) f.close();
            // The wait also runs the event loop, which lets the watcher look at the unfinished
            // file after each chunk.
            QTest::qWait(250);  // the writer's pace
        }
        f.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return puts == before + 1; }, 5000)) << c.name << lines.join('\n').toStdString();
        EXPECT_EQ(board.read().png.value_or(QByteArray()).size(), whole.size()) << c.name;
        // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of image data; the
        // size check above gives the readable hint.
        EXPECT_TRUE(board.read().png == whole) << c.name;
        EXPECT_EQ(QFileInfo(shots() + '/' + c.name).size(), whole.size()) << c.name;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->waiting() == 0; }, 5000));
    EXPECT_EQ(puts, 2);
}

// Each case's file reaches a folder the tools save in; a screenshot written last tells when the watcher
// has seen them all. Only files just written there are new screenshots.
TEST_F(WatcherFlow, CopiesAndOldFilesAreNoNewScreenshots) {
    // On one file system a rename moves the file itself and keeps its times; across two,
    // QFile::rename falls back to copying, which would make a new file.
    const QString elsewhere = root.path() + "/elsewhere";  // the same file system, not watched
    QDir().mkpath(elsewhere);
    QDir().mkpath(pictures() + "/Screenshots");
    // The list is shared by the whole process, so entries from earlier tests are removed first.
    HandOuts::shared().clear();
    const QByteArray picked = noisePng({64, 48});
    write(shots() + "/Screenshot picked.png", picked);
    auto w = started();
    ShotStore store(shots(), &ledger);
    store.scan();
    store.toggle(shots() + "/Screenshot picked.png");  // on the clipboard as a file
    ASSERT_EQ(board.read().files, QStringList{shots() + "/Screenshot picked.png"});
    const QByteArray masked = noisePng({64, 47});
    write(elsewhere + "/VornTide-1.png", masked);
    HandOuts::shared().add({elsewhere + "/VornTide-1.png"});  // a masked copy a drag carried
    const qint64 copied = board.changeCount();

    const QDateTime now = QDateTime::currentDateTime();
    const auto plainCopy = [](const QByteArray& bytes) { return [bytes](const QString& to) { write(to, bytes); }; };
    // A file manager (and tar, unzip) sets the copy's times after closing it; cp -p before.
    const auto keptTimes = [](const QByteArray& bytes, const QDateTime& when, bool beforeClose) {
        // Captured by value, because the returned function is stored in the table and runs after
        // the maker's arguments are gone.
        return [=](const QString& to) {
            QFile f(to);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            // The bytes must reach the file before its times are set, or the write at close would
            // bring the modified time back to now.
            f.flush();
            if (beforeClose) setModified(to, when);
            f.close();
            if (!beforeClose) setModified(to, when);
        };
    };
    const QByteArray fresh = noisePng({64, 46});
    struct Case {
        const char* what;
        QString to;
        std::function<void(const QString&)> arrive;
        bool taken;
    };
    const QList<Case> cases{
        {"the pick, dragged onto the Desktop", desktop() + "/Screenshot picked.png", keptTimes(picked, now, false), false},
        {"the pick, pasted into the tools' folder", pictures() + "/Screenshots/Screenshot picked.png", plainCopy(picked), false},
        {"the masked copy, saved under a screenshot's name", desktop() + "/Screenshot masked.png", plainCopy(masked), false},
        {"restored with cp -p", desktop() + "/Screenshot restored.png", keptTimes(fresh, now.addDays(-200), true), false},
        {"unpacked from an archive", desktop() + "/Screenshot unpacked.png", keptTimes(fresh, now.addDays(-200), false), false},
        {"written minutes ago and moved in",
         desktop() + "/Screenshot moved.png",
         [&](const QString& to) {
             write(elsewhere + "/moved.png", fresh);
             // The rename keeps this time, so the file arrives 300 s old and is refused, although
             // its appearance on the Desktop is new.
             setModified(elsewhere + "/moved.png", now.addSecs(-300));
             ASSERT_TRUE(QFile::rename(elsewhere + "/moved.png", to));
         },
         false},
        {"written elsewhere just now and moved in",
         desktop() + "/Screenshot new.png",
         [&](const QString& to) {
             write(elsewhere + "/new.png", fresh);
             ASSERT_TRUE(QFile::rename(elsewhere + "/new.png", to));
         },
         true},
    };
    for (const Case& c : cases) c.arrive(c.to);
    png(desktop() + "/Screenshot last.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.join('\n').contains("Screenshot last.png →"); }, 5000)) << lines.join('\n').toStdString();
    // The last screenshot's line alone does not rule out that an earlier file is still pending, so
    // the queue must be empty too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->waiting() == 0; }, 5000));
    for (const Case& c : cases) {
        const QString name = QFileInfo(c.to).fileName();
        EXPECT_EQ(lines.join('\n').contains(name + " →"), c.taken) << c.what << '\n' << lines.join('\n').toStdString();
        // A screenshot taken from the Desktop is moved away, while a refused file must stay where
        // the user put it.
        EXPECT_EQ(QFileInfo::exists(c.to), !c.taken) << c.what;
    }
    EXPECT_EQ(puts, 2);  // the new one and the last one: the user's copies never reached the clipboard
    EXPECT_GT(board.changeCount(), copied);
    // A pick delivered by mistake would have been given this name, since Screenshot picked.png
    // already exists in the folder.
    EXPECT_EQ(ledger.contains(shots() + "/Screenshot picked 2.png"), false);
}

// A screenshot pasted while masking is on is masked at the size it was taken.
TEST_F(WatcherFlow, WithMaskingOnThePastedImageIsMaskedAtFullSize) {
    Prefs::setRedactSecrets(true);
    const SmallAddress shot = smallAddress();
    auto w = started();
    ASSERT_TRUE(shot.image.save(shots() + "/Screenshot masked.png"));
    // The first scan loads the engines: on a loaded machine that takes a while.
    ASSERT_TRUE(QTest::qWaitFor([&] { return puts == 1; }, 120000)) << lines.join('\n').toStdString();
    const auto pasted = board.read().png;
    // ASSERT rather than EXPECT, because the next line dereferences the optional.
    ASSERT_TRUE(pasted);
    const QImage image = QImage::fromData(*pasted);
    // Equal size shows that masking did not leave a scaled-down image on the clipboard.
    EXPECT_EQ(image.size(), shot.image.size());
    EXPECT_GT(greyShareScaled(image, shot.address, shot.image.width()), 0.9);
    // A failed ASSERT above returns before this line; SetUp switches masking off again for the
    // next test of the fixture.
    Prefs::setRedactSecrets(false);
}
