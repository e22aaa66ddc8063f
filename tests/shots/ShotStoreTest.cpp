#include "shots/ShotStore.h"

#include "base/Prefs.h"
#include "shots/ShotLedger.h"
#include "shots/ShotThumbFiles.h"
#include "support/FullDisk.h"
#include "support/ManualClock.h"
#include "support/ThreadNames.h"

#include <QDir>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <future>

namespace {
void writeImage(const QString& path, QSize size = {8, 6}, QColor color = Qt::blue) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path));
}

// A JPEG whose pixels lie landscape with an EXIF tag that says "rotate 90° clockwise to show".
QByteArray portraitJpeg() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
    }
    // APP1: "Exif\0\0", big-endian TIFF header, one IFD entry: Orientation (0x0112), SHORT, 1, value 6.
    const QByteArray tiff = QByteArray("MM\x00\x2a\x00\x00\x00\x08", 8) + QByteArray("\x00\x01", 2) +
                            QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12) +
                            QByteArray("\x00\x00\x00\x00", 4);
    const QByteArray body = QByteArray("Exif\x00\x00", 6) + tiff;
    const int length = body.size() + 2;
    QByteArray app1("\xff\xe1", 2);
    app1.append(char(length >> 8)).append(char(length & 0xff)).append(body);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

class ShotStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("CFFIXED_USER_HOME", home.path().toUtf8());
        Prefs::store().open(home.path() + "/prefs.json");
        folder = home.path() + "/shots";
        QDir().mkpath(folder);
    }
    void TearDown() override { qunsetenv("CFFIXED_USER_HOME"); }
    QString file(const QString& name) const { return folder + "/" + name; }

    QTemporaryDir home;
    QString folder;
    ShotLedger ledger{QString()};
};

TEST_F(ShotStoreTest, ListsImagesNewestFirstAndSkipsOthers) {
    ledger = ShotLedger(home.path() + "/ledger.json");
    writeImage(file("a.png"));
    QTest::qWait(20);
    writeImage(file("B.PNG"));
    for (const char* other : {"c.tif", "d.gif", ".hidden.png", "notes.txt"}) {
        QFile f(file(other));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(folder + "/sub");
    writeImage(folder + "/sub/e.png");

    ShotStore store(folder, &ledger);
    QSignalSpy changed(&store, &ShotStore::shotsChanged);
    store.scan();
    ASSERT_EQ(store.shots().size(), 2);
    EXPECT_EQ(store.shots()[0].path, file("B.PNG"));
    EXPECT_EQ(store.shots()[1].path, file("a.png"));
    EXPECT_EQ(store.totalBytes(), QFileInfo(file("a.png")).size() + QFileInfo(file("B.PNG")).size());
    store.scan();  // nothing changed on disk: no announcement
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ShotStoreTest, ALinkOutOfTheFolderIsNoScreenshot) {
    ledger = ShotLedger(home.path() + "/ledger.json");
    writeImage(file("a.png"));
    const QString outside = home.path() + "/secret.png";
    writeImage(outside);
    ASSERT_TRUE(QFile::link(outside, file("link.png")));
    ASSERT_TRUE(QFile::link(file("a.png"), file("same.png")));  // a link that stays inside is kept
    ShotStore store(folder, &ledger);
    store.scan();
    QStringList paths;
    for (const Shot& s : store.shots()) paths << s.path;
    paths.sort();
    EXPECT_EQ(paths, (QStringList{file("a.png"), file("same.png")}));
}

TEST_F(ShotStoreTest, SweepKeepsShotsWithoutBirthTimeAndOthersFiles) {
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime old = now.addDays(-9);
    const QList<Shot> shots{
        {"/s/ours-old.png", old, 1, true},
        {"/s/ours-new.png", now.addDays(-1), 1, true},
        {"/s/ours-unborn.png", old, 1, false},  // only a modification time: never swept
        {"/s/theirs-old.png", old, 1, true},
    };
    const auto ours = [](const QString& p) { return p.contains("ours"); };
    EXPECT_EQ(ShotStore::expired(shots, now, 7, ours), QStringList{"/s/ours-old.png"});
    EXPECT_TRUE(ShotStore::expired(shots, now, 0, ours).isEmpty());
    EXPECT_TRUE(ShotStore::expired(shots, now, -3, ours).isEmpty());
    EXPECT_EQ(ShotStore::expired(shots, now.addDays(3), 3, ours),
              (QStringList{"/s/ours-old.png", "/s/ours-new.png"}));
}

TEST_F(ShotStoreTest, SweepTrashesOnlyOurExpiredShotsWithTheirTrashInfo) {
    ledger = ShotLedger(home.path() + "/data/Dovrin/shots.json");
    writeImage(file("ours.png"));
    writeImage(file("theirs.png"));
    ledger.add(file("ours.png"));
    Prefs::setKeepDays(7);

    ShotStore store(folder, &ledger);
    store.scan();
    if (!store.shots()[0].born) GTEST_SKIP() << "this file system keeps no birth time";
    store.now = [] { return QDateTime::currentDateTime().addDays(8); };
    store.sweep();

    const QString trash = home.path() + "/.local/share/Trash";
    EXPECT_TRUE(QFileInfo::exists(trash + "/files/ours.png"));
    EXPECT_TRUE(QFileInfo::exists(trash + "/info/ours.png.trashinfo"));
    EXPECT_TRUE(QFileInfo::exists(file("theirs.png")));
    ASSERT_EQ(store.shots().size(), 1);
    EXPECT_FALSE(ledger.contains(file("ours.png")));
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/files/ours.png"));

    Prefs::setKeepDays(0);
    ledger.add(file("theirs.png"));
    store.sweep();
    EXPECT_TRUE(QFileInfo::exists(file("theirs.png")));
}

TEST_F(ShotStoreTest, LedgerSurvivesARestartAndForgetsVanishedFiles) {
    const QString at = home.path() + "/data/Dovrin/shots.json";
    {
        ShotLedger first(at);
        first.add(file("a.png"));
        first.add(file("b.png"));
    }
    EXPECT_EQ(QFileInfo(at).permissions() & 0x0077, 0);
    ShotLedger second(at);
    EXPECT_TRUE(second.contains(file("a.png")));
    second.retain(folder, {file("b.png")});
    EXPECT_FALSE(ShotLedger(at).contains(file("a.png")));
    EXPECT_TRUE(ShotLedger(at).contains(file("b.png")));
}

// A full disk while a screenshot is picked up: the ledger keeps the files it knew.
TEST_F(ShotStoreTest, AFullDiskKeepsTheLedgerItHad) {
    const QString at = home.path() + "/data/Dovrin/shots.json";
    ShotLedger(at).add(file("a.png"));
    QFile kept(at);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray before = kept.readAll();
    {
        FullDisk full;
        ShotLedger(at).add(file("b.png"));  // the destructor waits for the write
    }
    QFile after(at);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    ShotLedger again(at);
    again.add(file("c.png"));
    EXPECT_TRUE(ShotLedger(at).contains(file("a.png")));
}

// A capture adds its figure between key up and the paste: a slow disk must not hold that up.
TEST_F(ShotStoreTest, AddingToTheLedgerNeverWaitsForItsFile) {
    const QString at = home.path() + "/data/Dovrin/shots.json";
    std::promise<void> release;
    {
        ShotLedger ledger(at);
        EXPECT_FALSE(ledger.contains(file("a.png")));
        ShotLedger::writes().start([held = release.get_future().share()] { held.wait(); });
        ledger.add(file("a.png"));
        EXPECT_TRUE(ledger.contains(file("a.png")));
        EXPECT_FALSE(QFileInfo::exists(at));
        release.set_value();
    }
    EXPECT_TRUE(ShotLedger(at).contains(file("a.png")));
    EXPECT_EQ(QFileInfo(at).permissions() & 0x0077, 0);
}

// Waiting for the queued writes (as a first read and the destructor do) must not end the write
// thread: the process keeps its threads, and their descriptors, the same over long use.
TEST_F(ShotStoreTest, ReadingTheLedgerKeepsItsWriteThread) {
    const QString at = home.path() + "/data/Dovrin/shots.json";
    ShotLedger::writes();
    ASSERT_EQ(threadsNamedOnceSettled("shot-ledger", 1), 1);
    ShotLedger(at).add(file("a.png"));
    EXPECT_TRUE(ShotLedger(at).contains(file("a.png")));
    EXPECT_EQ(threadsNamed("shot-ledger"), 1);
}

TEST_F(ShotStoreTest, ThumbnailsAreUprightBoundedAndOnlyFromImages) {
    QFile jpeg(file("portrait.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.write(portraitJpeg());
    jpeg.close();
    const auto upright = ShotStore::makeThumb(file("portrait.jpg"), 480);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->size(), QSize(100, 200));

    writeImage(file("big.png"), {1920, 1080});
    const auto big = ShotStore::makeThumb(file("big.png"), 480);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), QSize(480, 270));
    QImage deep(1920, 1080, QImage::Format_RGBX64);  // 16 bits a channel, as some tools save
    deep.fill(Qt::darkRed);
    ASSERT_TRUE(deep.save(file("deep.png")));
    const auto shallow = ShotStore::makeThumb(file("deep.png"), 480);
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->size(), QSize(480, 270));
    EXPECT_EQ(shallow->depth(), 32);

    QFile text(file("text.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image at all\n");
    text.close();
    EXPECT_FALSE(ShotStore::makeThumb(file("text.png"), 480));
    ShotStore store(folder, &ledger);
    store.scan();
    QCoro::waitFor(store.loadThumb(file("text.png")));
    EXPECT_FALSE(store.thumbs().contains(file("text.png")));
}

// A thumbnail kept on disk stands for its screenshot only as that is now, only when whole, and goes
// with it; it shows what the screenshot shows, so only the user may read it.
TEST_F(ShotStoreTest, ThumbnailFilesStandOnlyForTheScreenshotAsItIsNow) {
    const QString files = home.path() + "/thumbs";
    const auto shown = [&](const QString& path) {  // a fresh run: nothing loaded in memory yet
        ShotStore store(folder, &ledger);
        store.setThumbFiles(files);
        store.scan();
        QCoro::waitFor(store.loadThumb(path));
        return store.thumbs().value(path).pixelColor(0, 0);
    };
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
    };
    const auto solid = [](QColor color) {
        QImage image(480, 270, QImage::Format_RGB32);
        image.fill(color);
        return image;
    };
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    writeImage(file("a.png"), {640, 360}, Qt::blue);
    writeImage(file("b.png"), {640, 360}, Qt::yellow);
    {
        FullDisk full(1000);  // the thumbnail still shows; no half-written file is left
        EXPECT_TRUE(near(shown(file("a.png")), Qt::blue));
    }
    EXPECT_TRUE(QDir(files).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(near(shown(file("a.png")), Qt::blue));
    const QString blue = ShotThumbFiles::fileFor(files, file("a.png"));
    ASSERT_TRUE(QFileInfo::exists(blue));
    EXPECT_EQ(QFileInfo(blue).permissions() & others, 0);
    EXPECT_EQ(QFileInfo(files).permissions() & others, 0);

    // The next run reads the file instead of decoding the screenshot.
    ASSERT_TRUE(ShotThumbFiles::write(blue, solid(Qt::green)));
    EXPECT_TRUE(near(shown(file("a.png")), Qt::green));

    // A screenshot written over gets a thumbnail of what it holds now.
    writeImage(file("a.png"), {640, 360}, Qt::red);
    QFile rewritten(file("a.png"));
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    ASSERT_TRUE(rewritten.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    rewritten.close();
    EXPECT_TRUE(near(shown(file("a.png")), Qt::red));

    // A thumbnail file cut short (a crash while it was written) is made again, not shown grey below.
    const QString red = ShotThumbFiles::fileFor(files, file("a.png"));
    ASSERT_NE(red, blue);
    ASSERT_TRUE(ShotThumbFiles::write(red, solid(Qt::green)));
    QFile cut(red);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 2));
    cut.close();
    EXPECT_TRUE(near(shown(file("a.png")), Qt::red));
    ASSERT_TRUE(ShotThumbFiles::read(red));

    // A screenshot that goes takes its thumbnail files (every version) with it; the others stay.
    EXPECT_TRUE(near(shown(file("b.png")), Qt::yellow));
    ShotStore store(folder, &ledger);
    store.setThumbFiles(files);
    store.scan();
    ASSERT_TRUE(QFile::remove(file("a.png")));
    store.scan();
    const QStringList left{QFileInfo(ShotThumbFiles::fileFor(files, file("b.png"))).fileName()};
    EXPECT_TRUE(QTest::qWaitFor([&] { return QDir(files).entryList(QDir::Files | QDir::Hidden) == left; }, 5000))
        << QDir(files).entryList(QDir::Files | QDir::Hidden).join(", ").toStdString();
}

TEST_F(ShotStoreTest, The121stThumbnailEvictsTheOldest) {
    QStringList paths;
    for (int i = 0; i < 121; ++i) {
        paths << file(QStringLiteral("s%1.png").arg(i, 3, 10, QChar('0')));
        writeImage(paths.back(), {4, 4});
    }
    ShotStore store(folder, &ledger);
    store.scan();
    store.attach();  // the gallery is open: it keeps up to 120
    for (int i = 0; i < 120; ++i) QCoro::waitFor(store.loadThumb(paths[i]));
    EXPECT_EQ(store.thumbs().size(), 120);
    QCoro::waitFor(store.loadThumb(paths[120]));
    EXPECT_EQ(store.thumbs().size(), 120);
    EXPECT_FALSE(store.thumbs().contains(paths[0]));
    EXPECT_TRUE(store.thumbs().contains(paths[1]));
    QCoro::waitFor(store.loadThumb(paths[0]));  // scrolled back: loaded again
    EXPECT_TRUE(store.thumbs().contains(paths[0]));
    EXPECT_FALSE(store.thumbs().contains(paths[1]));
}

TEST_F(ShotStoreTest, IdleViewersDropTheCacheToTheNewest) {
    for (int i = 0; i < 30; ++i) writeImage(file(QStringLiteral("s%1.png").arg(i, 2, 10, QChar('0'))), {4, 4});
    ManualClock clock;  // outlives the store's alarm
    ShotStore store(folder, &ledger);
    store.setDropDelay(200, clock);
    store.scan();
    store.attach();
    store.attach();
    for (const Shot& s : store.shots()) QCoro::waitFor(store.loadThumb(s.path));
    ASSERT_EQ(store.thumbs().size(), 30);
    EXPECT_EQ(store.opened(), 2);

    store.detach();  // one viewer still open: nothing is dropped
    clock.advance(400);
    EXPECT_EQ(store.thumbs().size(), 30);
    store.detach();
    clock.advance(199);
    store.attach();  // reopened within the delay: the drop is called off
    clock.advance(400);
    EXPECT_EQ(store.thumbs().size(), 30);
    store.detach();
    clock.advance(199);
    EXPECT_EQ(store.thumbs().size(), 30);
    clock.advance(1);
    EXPECT_LE(store.thumbs().size(), ShotStore::warmCount);
    // Dropped, then the newest are warmed again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.thumbs().size() == ShotStore::warmCount; }, 5000));
    for (int i = 0; i < ShotStore::warmCount; ++i) EXPECT_TRUE(store.thumbs().contains(store.shots()[i].path));
}

TEST_F(ShotStoreTest, WithNoViewerTheCacheHoldsNoMoreThanTheNewest) {
    // Captures warm a thumbnail each while the gallery stays closed.
    for (int i = 0; i < 30; ++i) writeImage(file(QStringLiteral("s%1.png").arg(i, 2, 10, QChar('0'))), {4, 4});
    ShotStore store(folder, &ledger);
    store.setDropDelay(60000);
    store.scan();
    int most = 0;
    for (const Shot& s : store.shots()) {
        QCoro::waitFor(store.loadThumb(s.path));
        most = qMax(most, int(store.thumbs().size()));
    }
    EXPECT_EQ(most, ShotStore::warmCount);
    // The older ones pushed out some of the newest: those are warmed again after the delay.
    store.setDropDelay(200);  // a running drop timer starts over with the new delay
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (int i = 0; i < ShotStore::warmCount; ++i)
            if (!store.thumbs().contains(store.shots()[i].path)) return false;
        return true;
    }, 10000));
    EXPECT_EQ(store.thumbs().size(), ShotStore::warmCount);

    // An open gallery keeps them all.
    store.attach();
    for (const Shot& s : store.shots()) QCoro::waitFor(store.loadThumb(s.path));
    EXPECT_EQ(store.thumbs().size(), 30);
    store.detach();
}

TEST_F(ShotStoreTest, PickedShotsThatVanishLeaveThePicks) {
    writeImage(file("gone.png"));
    ShotStore store(folder, &ledger);
    store.scan();
    QCoro::waitFor(store.loadThumb(file("gone.png")));
    ASSERT_TRUE(store.thumbs().contains(file("gone.png")));
    QFile::remove(file("gone.png"));
    store.scan();
    EXPECT_TRUE(store.shots().isEmpty());
    EXPECT_TRUE(store.thumbs().isEmpty());
}
}
