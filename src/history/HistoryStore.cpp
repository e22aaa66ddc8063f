/*
 * Loads the history on a worker pool and hands the result back to the GUI thread, where it
 * replaces the held records only if it differs. A history notification or a direct call starts
 * reload(), which numbers the load; publish() accepts the newest number alone. days() filters and
 * groups the held records for display without changing them.
 */
#include "history/HistoryStore.h"

#include "platform/MainThread.h"
#include "base/FutureOn.h"
#include "platform/WorkerPool.h"
#include "base/Notifications.h"
#include "base/ShotFolder.h"
#include "history/PointHistory.h"
#include "history/SearchMatch.h"

#include <QFuture>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>

HistoryStore::Sources HistoryStore::Sources::live() { return {PointHistory::file(), ShotFolder::path()}; }

HistoryStore::HistoryStore(QObject* parent) : HistoryStore(Sources::live(), parent) {}

HistoryStore::HistoryStore(Sources sources, QObject* parent) : QObject(parent), sources_(std::move(sources)) {
    // Queued, so the reload runs on this object's thread even when the news is posted from
    // another.
    connect(&Notifications::shared(), &Notifications::posted, this, [this](const QString& name) {
        if (name == PointHistory::changed) reload();
    }, Qt::QueuedConnection);
}

// No sources are set, so reload() returns at once and the records stay fixed.
HistoryStore::HistoryStore(QList<PointRecord> records, QObject* parent)
    : QObject(parent), records_(std::move(records)), loaded_(true) {}

namespace {
WorkerPool::Kept loaders(QStringLiteral("history-load"), 2);
}

QThreadPool& HistoryStore::pool() { return loaders(); }

void HistoryStore::reload() {
    assertMainThread();
    if (!sources_) return;
    // Two quick reloads get 1 and 2; if 1 comes back last, publish() drops it, yet loading_ still
    // falls to 0.
    const quint64 generation = ++generation_;
    const Sources from = *sources_;
    ++loading_;
    // A superseded load runs to its end; its result is dropped by the generation check.
    FutureOn::then(this, QtConcurrent::run(&pool(), [from] { return PointRecord::load(from.file, from.shots); }),
                   [this, generation](QList<PointRecord> records) {
                       --loading_;
                       publish(generation, std::move(records));
                   });
}

void HistoryStore::publish(quint64 generation, QList<PointRecord> records) {
    if (generation != generation_) return;
    if (records != records_) {
        records_ = std::move(records);
        emit recordsChanged();
    }
    // Also reached when the first load equals the initial empty list: then loadedChanged comes
    // without recordsChanged.
    if (!loaded_) {
        loaded_ = true;
        emit loadedChanged();
    }
}

QList<HistoryStore::Day> HistoryStore::days(const QString& query) const { return days(records_, query); }

QList<HistoryStore::Day> HistoryStore::days(const QList<PointRecord>& records, const QString& query) {
    const QString q = query.trimmed();
    QList<Day> out;
    // Holds positions in `out`, not pointers, because appending a day may move the list's storage.
    QHash<QDate, qsizetype> at;
    for (const PointRecord& r : records) {
        if (!q.isEmpty() && !SearchMatch::found(r.pasted, q) && !SearchMatch::found(r.raw, q) &&
            !SearchMatch::found(r.app.value_or(QString()), q))
            continue;
        const QDate day = r.date.date();
        auto it = at.find(day);
        if (it == at.end()) {
            it = at.insert(day, out.size());
            out.append({day, {}});
        }
        out[*it].records.append(r);
    }
    std::stable_sort(out.begin(), out.end(), [](const Day& a, const Day& b) { return a.day > b.day; });
    return out;
}
