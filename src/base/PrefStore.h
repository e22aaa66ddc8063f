#pragma once
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QFileSystemWatcher;

// The preferences file: one JSON object in <config>/Dovrin/prefs.json with typed values.
// Reads come from memory; every write replaces the file whole or not at all. A change the disk refused
// (a full disk) stays in memory and goes into the next write. When another process changes the file,
// the store re-reads it and signals the keys whose values changed. Safe from any thread.
//
// Most code wants the typed accessors of `Prefs`; this is the raw layer under them.
class PrefStore : public QObject {
    Q_OBJECT
public:
    // The process-wide store, opened on <config>/Dovrin/prefs.json at first use.
    static PrefStore& shared();

    explicit PrefStore(const QString& path, QObject* parent = nullptr);
    ~PrefStore() override;

    QString path() const;
    // Switches to another file and reads it (tests; checks that isolate their home). Signals nothing.
    void open(const QString& path);

    // The stored value, or an undefined value when the key is absent.
    QJsonValue value(const QString& key) const;
    bool contains(const QString& key) const;
    // Store or remove one key and write the file at once. An undefined value removes the key.
    void setValue(const QString& key, const QJsonValue& value);
    void remove(const QString& key);
    // Reads the file again now. A missing file reads as empty; an unreadable or broken one is ignored
    // and the values in memory stay.
    void reload();

signals:
    // A key's value changed, through this store or through the file. Emitted on the thread that made
    // the change (a file change arrives on the GUI thread).
    void changed(const QString& key);

private:
    void load();
    int write(const QJsonObject& next);
    QJsonObject withUnwritten(QJsonObject values) const;
    bool keepAside();
    void change(const QString& key, const QJsonValue& value);
    void ensureWatching() const;
    void startWatching();
    static QStringList changedKeys(const QJsonObject& before, const QJsonObject& after);
    void emitDiff(const QJsonObject& before, const QJsonObject& after);

    mutable QMutex lock_;
    QString path_;
    QJsonObject values_;
    bool brokenOnDisk_ = false;  // the file could not be read: keep a copy before replacing it
    QString keptAside_;          // where that copy went, to be told once the lock is released
    QHash<QString, QJsonValue> unwritten_;  // changes the disk refused; undefined for a removal
    QFileSystemWatcher* watcher_ = nullptr;
    mutable std::atomic<bool> watchRequested_{false};
};
