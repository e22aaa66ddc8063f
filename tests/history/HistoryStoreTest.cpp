/*
 * Checks how the store loads a history file, publishes it, and groups and filters its records by
 * day. Loading is asynchronous, so the tests wait in the event loop for loaded or for loading to
 * end, and use signal spies to count publications. Change notices go through the shared
 * notification centre, which is why a store must ignore names other than PointHistory::changed.
 * The image test also covers the choice of the screenshot folder whose path the store is given.
 */
#include "history/HistoryStore.h"

#include "base/Notifications.h"
#include "base/ShotFolder.h"
#include "history/HistoryFixture.h"
#include "history/PointHistory.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
PointRecord at(qint64 id, const QDateTime& date, const QString& pasted, const QString& raw = {},
               std::optional<QString> app = std::nullopt) {
    PointRecord r;
    r.id = id;
    r.date = date;
    r.pasted = pasted;
    r.raw = raw;
    r.app = app;
    return r;
}
QList<qint64> ids(const QList<PointRecord>& records) {
    QList<qint64> out;
    for (const auto& r : records) out << r.id;
    return out;
}
}  // namespace

TEST(HistoryStore, LoadsInTheBackgroundAndFollowsChanges) {
    HistoryFixture fx;
    HistoryStore store({fx.file, fx.shots}, nullptr);
    EXPECT_FALSE(store.loaded());
    QSignalSpy records(&store, &HistoryStore::recordsChanged);
    QSignalSpy loaded(&store, &HistoryStore::loadedChanged);
    store.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.loaded(); }, 5000));
    // The fixture writes seven lines; the one that is not JSON and the one that is not UTF-8 are
    // dropped.
    EXPECT_EQ(store.records().size(), 5);
    EXPECT_EQ(records.size(), 1);
    EXPECT_EQ(loaded.size(), 1);

    // Nothing new: nothing published.
    store.reload();
    // The second call may arrive while the first load is still running; the two together must
    // still publish nothing.
    store.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.loading(); }, 10000));
    EXPECT_EQ(records.size(), 1);

    // A history change reloads; three quick ones publish the newest file, and no older load after it.
    for (int i = 0; i < 3; ++i) {
        fx.append(HistoryFixture::line(fx.today.addSecs(200 + i), {{"pasted", QString("line %1").arg(i)}}));
        Notifications::shared().post(PointHistory::changed);
    }
    // 5 + 3 records. Waiting for the count alone could end while a load is still running, whose
    // late result would escape the check below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.records().size() == 8 && !store.loading(); }, 10000));
    // The line appended last comes first, so records run from the end of the file backwards.
    EXPECT_EQ(store.records().first().pasted, "line 2");

    // Any other notice reloads nothing.
    Notifications::shared().post(QStringLiteral("SomethingElse"));
    // The new line would show up as a ninth record if the notice had started a load.
    fx.append(HistoryFixture::line(fx.today.addSecs(300), {{"pasted", "unseen"}}));
    // Delivers anything the notice queued, so that the checks below do not pass merely because it
    // had not arrived yet.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(store.loading());
    EXPECT_EQ(store.records().size(), 8);
}

// Captures made in English, read after a switch to German: the screenshot folder is the one that holds
// them, so each record finds the image its line names, whatever the interface language now.
TEST(HistoryStore, RecordsKeepTheirImagesAcrossALanguageSwitch) {
    HistoryFixture fx;
    const QString pictures = fx.root.path() + "/Pictures";
    const QString english = pictures + "/" + Lang(Lang::en).templateFor(QStringLiteral("截图"));
    QDir().mkpath(english);
    // The file name must be the one written in the history line, since the store joins it to the
    // folder to find the image.
    const QString name = Lang(Lang::en).templateFor(QStringLiteral("圈来讲")) + " " + Fmt::fileStamp(fx.today.addSecs(-2)) + ".png";
    QImage figure(64, 40, QImage::Format_RGB32);
    figure.fill(Qt::white);
    ASSERT_TRUE(figure.save(english + "/" + name, "PNG"));
    fx.write(HistoryFixture::line(fx.today, {{"pasted", "Figure 1\nmake it blue"}, {"raw", "make it blue"}, {"figure", 1}, {"image", name}}));

    for (const Lang interface : {Lang::en, Lang::de, Lang::ja}) {
        SCOPED_TRACE(interface.rawValue().toStdString());
        const QString folder = ShotFolder::resolve(pictures, QString(), interface);
        // Only the English folder exists under pictures at this point, so it must be found for
        // German and Japanese too.
        EXPECT_EQ(folder, english);
        HistoryStore store({fx.file, folder}, nullptr);
        store.reload();
        ASSERT_TRUE(QTest::qWaitFor([&] { return store.loaded(); }, 5000));
        ASSERT_EQ(store.records().size(), 1);
        EXPECT_EQ(store.records()[0].image, english + "/" + name);
    }
    // A first start makes the folder in the interface language; the override and 截图 come first.
    const QString empty = fx.root.path() + "/NoPictures";
    EXPECT_EQ(ShotFolder::resolve(empty, QString(), Lang::de), empty + "/" + Lang(Lang::de).templateFor(QStringLiteral("截图")));
    EXPECT_EQ(ShotFolder::resolve(pictures, fx.shots, Lang::de), fx.shots);
    // Made only now: 截图 wins over the English folder and would have changed every result in the
    // loop above.
    QDir().mkpath(pictures + "/截图");
    EXPECT_EQ(ShotFolder::resolve(pictures, QString(), Lang::en), pictures + "/截图");
}

// A store built from a list is loaded from the start and has no file to follow: neither a notice
// nor a direct reload may start a load or publish.
TEST(HistoryStore, FixedRecordsIgnoreHistoryChanges) {
    HistoryStore store(QList<PointRecord>{at(0, QDateTime::currentDateTime(), "a")});
    EXPECT_TRUE(store.loaded());
    QSignalSpy records(&store, &HistoryStore::recordsChanged);
    Notifications::shared().post(PointHistory::changed);
    store.reload();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(store.loading());
    EXPECT_EQ(records.size(), 0);
    EXPECT_EQ(store.records().size(), 1);
}

// Records 4 and 3 are two seconds apart across midnight and still fall on different days, while 4
// stays ahead of 2 though its time is earlier. The query is trimmed and ignores case: "hello"
// finds 3 through its raw text and 2 through its app name. Days without a match are left out.
TEST(HistoryStore, DaysGroupByCalendarDayNewestFirstAndFilterByQuery) {
    const QDate d(2025, 3, 7);
    // File order decides the record order, not the dates.
    const QList<PointRecord> records{
        at(4, QDateTime(d, QTime(0, 0, 1)), "Say HELLO", "say hello"),
        at(3, QDateTime(d.addDays(-1), QTime(23, 59, 59)), "改成蓝色", "hello there"),
        at(2, QDateTime(d, QTime(9, 0)), "early", "", QString("Hellofox")),
        at(1, QDateTime(d.addDays(-3), QTime(9, 0)), "old"),
    };
    struct Case {
        QString query;
        QList<QPair<QDate, QList<qint64>>> days;
    } cases[] = {
        {"", {{d, {4, 2}}, {d.addDays(-1), {3}}, {d.addDays(-3), {1}}}},
        {"  \n", {{d, {4, 2}}, {d.addDays(-1), {3}}, {d.addDays(-3), {1}}}},
        {"hello", {{d, {4, 2}}, {d.addDays(-1), {3}}}},
        {" HELLO ", {{d, {4, 2}}, {d.addDays(-1), {3}}}},
        {"fox", {{d, {2}}}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        const auto days = HistoryStore::days(records, c.query);
        QList<QPair<QDate, QList<qint64>>> got;
        for (const auto& day : days) got.append({day.day, ids(day.records)});
        EXPECT_EQ(got, c.days) << c.query.toStdString();
    }
}
