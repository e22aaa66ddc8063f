#include "history/HistoryStore.h"

#include "base/Notifications.h"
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
    EXPECT_EQ(store.records().size(), 5);
    EXPECT_EQ(records.size(), 1);
    EXPECT_EQ(loaded.size(), 1);

    // Nothing new: nothing published.
    store.reload();
    store.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.loading(); }, 10000));
    EXPECT_EQ(records.size(), 1);

    // A history change reloads; three quick ones publish the newest file, and no older load after it.
    for (int i = 0; i < 3; ++i) {
        fx.append(HistoryFixture::line(fx.today.addSecs(200 + i), {{"pasted", QString("line %1").arg(i)}}));
        Notifications::shared().post(PointHistory::changed);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return store.records().size() == 8 && !store.loading(); }, 10000));
    EXPECT_EQ(store.records().first().pasted, "line 2");

    // Any other notice reloads nothing.
    Notifications::shared().post(QStringLiteral("SomethingElse"));
    fx.append(HistoryFixture::line(fx.today.addSecs(300), {{"pasted", "unseen"}}));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(store.loading());
    EXPECT_EQ(store.records().size(), 8);
}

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
