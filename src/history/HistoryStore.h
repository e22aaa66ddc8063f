#pragma once
#include "history/PointRecord.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QThreadPool;

// The capture history as the interface sees it: the records newest first, reloaded off the GUI thread
// whenever the history changes, published only when they differ. GUI thread only.
//
//   HistoryStore history;                     // follows history.jsonl; reload() when a window shows
//   HistoryStore demo(QList<PointRecord>{…}); // fixed records, loaded, never reloads
class HistoryStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
public:
    // Where a following store reads: the history file and the screenshot folder.
    struct Sources {
        QString file;
        QString shots;
        static Sources live();
    };
    struct Day {
        QDate day;
        QList<PointRecord> records;
    };

    explicit HistoryStore(QObject* parent = nullptr);
    HistoryStore(Sources sources, QObject* parent);
    explicit HistoryStore(QList<PointRecord> records, QObject* parent = nullptr);

    const QList<PointRecord>& records() const { return records_; }
    bool loaded() const { return loaded_; }

    // Loads the file again in the background; only the newest load publishes.
    void reload();
    // Loads started and not yet come back, superseded ones included.
    bool loading() const { return loading_ > 0; }
    // The records matching a query (all for a blank one), by calendar day, newest day first.
    QList<Day> days(const QString& query) const;
    static QList<Day> days(const QList<PointRecord>& records, const QString& query);

signals:
    void recordsChanged();
    void loadedChanged();

private:
    void publish(quint64 generation, QList<PointRecord> records);
    static QThreadPool& pool();

    std::optional<Sources> sources_;
    QList<PointRecord> records_;
    bool loaded_ = false;
    quint64 generation_ = 0;
    int loading_ = 0;
};
