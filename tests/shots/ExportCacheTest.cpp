#include "shots/ExportCache.h"

#include "shots/PrivacyScanCancellation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
using Paths = std::optional<QStringList>;

// A fake check: "bad" content fails, anything else comes back as "checked:" + bytes, after a pause of
// `ms` (and for as long as `hold` is set) in which other requests may run; a stopped check ends within
// 10 ms with nothing.
struct Checker {
    int calls = 0, stopped = 0, running = 0;
    int ms = 50;
    bool hold = false;
    QCoro::Task<std::optional<QByteArray>> operator()(QByteArray bytes, std::shared_ptr<PrivacyScanCancellation> stop) {
        ++calls;
        ++running;
        for (int waited = 0; (waited < ms || hold) && !stop->isCancelled(); waited += 10)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        --running;
        if (stop->isCancelled()) {
            ++stopped;
            co_return std::nullopt;
        }
        if (bytes.startsWith("bad")) co_return std::nullopt;
        co_return "checked:" + bytes;
    }
};

class ExportCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    ShotExport::ExportCache make() {
        return ShotExport::ExportCache({[this] { return root(); },
                                        [this](QByteArray b, std::shared_ptr<PrivacyScanCancellation> stop) { return checker(std::move(b), std::move(stop)); },
                                        [this] { return now; }});
    }
    QString root() const { return dir.path() + "/root"; }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.path() + '/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static Paths run(ShotExport::ExportCache& cache, const QStringList& paths) { return QCoro::waitFor(cache.prepare(paths)); }

    QTemporaryDir dir;
    Checker checker;
    QDateTime now = QDateTime::currentDateTimeUtc();
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}
}  // namespace

TEST_F(ExportCacheTest, ACheckedCopyIsMadeOnceAndReusedByContent) {
    QDir().mkpath(root());
    auto cache = make();
    const QString a = file("a.png", "alpha"), same = file("same.png", "alpha");
    const Paths first = run(cache, {a, same});
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 2);
    EXPECT_EQ(checker.calls, 1);
    EXPECT_EQ((*first)[0], (*first)[1]);  // identical bytes share one copy
    const QString copy = (*first)[0];
    EXPECT_NE(copy, a);
    EXPECT_EQ(QFileInfo(copy).fileName(), "VornTide-1.png");
    EXPECT_EQ(QFileInfo(copy).dir().absolutePath(), QFileInfo(copy).absolutePath());
    EXPECT_EQ(QFileInfo(QFileInfo(copy).absolutePath()).absolutePath(), root());
    EXPECT_EQ(modeOf(copy), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(copy).absolutePath()), 0700u);
    EXPECT_EQ(bytesOf(copy), "checked:alpha");
    EXPECT_EQ(bytesOf(a), "alpha");

    EXPECT_EQ(run(cache, {a}), QStringList{copy});
    EXPECT_EQ(checker.calls, 1);

    // The copy was removed: checked again, into a new folder.
    QFile::remove(copy);
    const Paths again = run(cache, {a});
    ASSERT_TRUE(again);
    EXPECT_NE(again->first(), copy);
    EXPECT_TRUE(QFileInfo::exists(again->first()));
    EXPECT_EQ(checker.calls, 2);

    // Position in the request names the file.
    const Paths second = run(cache, {a, file("b.png", "beta")});
    ASSERT_TRUE(second);
    EXPECT_EQ(QFileInfo(second->at(1)).fileName(), "VornTide-2.png");

    EXPECT_EQ(run(cache, {}), QStringList());
}

TEST_F(ExportCacheTest, TwoRequestsForTheSameContentShareOneCheck) {
    auto cache = make();
    const QString a = file("a.png", "alpha");
    checker.hold = true;  // each reads its file on a pool thread first: the second may come late
    auto copy = cache.prepare({a});
    auto drag = cache.prepare({a});
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.running == 1 && cache.waiting() == 2; }, 10000));
    checker.hold = false;
    const Paths one = QCoro::waitFor(std::move(copy));
    const Paths two = QCoro::waitFor(std::move(drag));
    ASSERT_TRUE(one);
    EXPECT_EQ(one, two);
    EXPECT_EQ(checker.calls, 1);
    EXPECT_EQ(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(ExportCacheTest, AnAbandonedRequestEndsAtOnceAndStopsItsCheckUnlessSharedWithAnother) {
    auto cache = make();
    const QString a = file("a.png", "alpha");
    const auto ended = [](QCoro::Task<Paths>& task) {
        return QTest::qWaitFor([&] { return task.isReady(); }, 10000);
    };
    // Alone: the check stops, nothing is written, and the content is not held against a later request.
    checker.ms = 20000;
    auto abandon = std::make_shared<PrivacyScanCancellation>();
    auto alone = cache.prepare({a}, abandon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.running == 1; }, 10000));
    QElapsedTimer clock;
    clock.start();
    abandon->cancel();
    ASSERT_TRUE(ended(alone));
    EXPECT_LT(clock.elapsed(), 5000);  // well before the 20 s the check would take
    EXPECT_EQ(QCoro::waitFor(std::move(alone)), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.running == 0; }, 10000));
    EXPECT_EQ(checker.stopped, 1);
    EXPECT_TRUE(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    checker.ms = 50;
    EXPECT_TRUE(run(cache, {a}));
    EXPECT_EQ(checker.calls, 2);

    // Shared: the other request still gets its copy from the one check.
    const QString b = file("b.png", "beta");
    checker.hold = true;  // a loaded machine may read the second file later than any fixed pause
    auto dropped = std::make_shared<PrivacyScanCancellation>();
    auto copy = cache.prepare({b}, dropped);
    auto drag = cache.prepare({b});
    // Both joined the one check: each reads its file on a pool thread first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return checker.running == 1 && cache.waiting() == 2; }, 10000));
    dropped->cancel();
    ASSERT_TRUE(ended(copy));
    EXPECT_EQ(QCoro::waitFor(std::move(copy)), std::nullopt);
    checker.hold = false;
    const Paths dragged = QCoro::waitFor(std::move(drag));
    ASSERT_TRUE(dragged);
    EXPECT_EQ(bytesOf(dragged->first()), "checked:beta");
    EXPECT_EQ(checker.calls, 3);
    EXPECT_EQ(checker.stopped, 1);

    // Abandoned before it began: no file is read or checked.
    auto early = std::make_shared<PrivacyScanCancellation>();
    early->cancel();
    EXPECT_EQ(QCoro::waitFor(cache.prepare({file("c.png", "gamma")}, early)), std::nullopt);
    EXPECT_EQ(checker.calls, 3);
}

TEST_F(ExportCacheTest, AFailedCheckRefusesTheContentForAMinuteAndNeverHandsOutTheFile) {
    auto cache = make();
    const QString good = file("good.png", "good"), bad = file("bad.png", "bad bytes");
    EXPECT_EQ(run(cache, {good, bad}), std::nullopt);
    EXPECT_EQ(checker.calls, 2);
    // The good one's copy stays; the bad one is refused without a scan.
    now = now.addSecs(59);
    EXPECT_EQ(run(cache, {bad}), std::nullopt);
    EXPECT_TRUE(run(cache, {good}));
    EXPECT_EQ(checker.calls, 2);
    // After the minute it is checked afresh.
    now = now.addSecs(2);
    EXPECT_EQ(run(cache, {bad}), std::nullopt);
    EXPECT_EQ(checker.calls, 3);

    // Unreadable sources fail the whole request.
    EXPECT_EQ(run(cache, {good, dir.path() + "/missing.png"}), std::nullopt);
    EXPECT_EQ(run(cache, {dir.path()}), std::nullopt);
}

TEST_F(ExportCacheTest, CopiesOlderThanADayAreSweptAtTheNextRequest) {
    QDir().mkpath(root());
    const auto aged = [&](const QString& name, qint64 seconds) {
        const QString path = root() + '/' + name;
        QDir().mkpath(path);
        QFile f(path + "/VornTide-1.png");
        f.open(QIODevice::WriteOnly);
        f.close();
        const timespec at = {time_t(now.toSecsSinceEpoch() - seconds), 0};
        const timespec times[2] = {at, at};
        utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        return path;
    };
    now = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch(), Qt::UTC);
    const QString old = aged("OLD", 86401), day = aged("DAY", 86400), fresh = aged("FRESH", 10);
    auto cache = make();
    EXPECT_EQ(run(cache, {}), QStringList());
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(day));
    EXPECT_TRUE(QFileInfo::exists(fresh));
}

TEST_F(ExportCacheTest, NoSafeRootExportsNothing) {
    ShotExport::ExportCache cache({[] { return QString(); }, [this](QByteArray b, std::shared_ptr<PrivacyScanCancellation> stop) { return checker(std::move(b), std::move(stop)); }});
    EXPECT_EQ(run(cache, {file("a.png", "alpha")}), std::nullopt);
    EXPECT_EQ(checker.calls, 0);
}

TEST_F(ExportCacheTest, RedactionSwitchedOffHandsOutTheFilesThemselves) {
    const QStringList paths = {dir.path() + "/not-even-there.png", file("a.png", "alpha")};
    EXPECT_EQ(QCoro::waitFor(ShotExport::exportable(paths, false)), paths);
}
