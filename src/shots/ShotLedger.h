#pragma once
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <optional>

// The screenshot files this application itself wrote or moved into the screenshot folder. Only these
// are ever moved to the trash: the folder may be the one a desktop tool saves into, and the user's own
// screenshots there are not ours to throw away. Kept as a small private JSON file, written atomically on
// a thread of its own: the synced write can take a second on a busy disk, and a capture adds its figure
// between key up and the paste. Main thread only; the answers come from memory at once.
class ShotLedger {
public:
    explicit ShotLedger(QString file);
    // Waits for the writes still queued.
    ~ShotLedger();
    ShotLedger(ShotLedger&&) = default;
    ShotLedger& operator=(ShotLedger&&) = default;
    // <data>/Dovrin/shots.json
    static ShotLedger& shared();

    void add(const QString& path);
    void remove(const QString& path);
    bool contains(const QString& path) const;
    // Forgets the entries inside `folder` that are not in `present` (files gone from the folder).
    void retain(const QString& folder, const QSet<QString>& present);
    QString file() const { return file_; }
    // The one thread the ledger files are written on, in the order asked (tests hold it).
    static QThreadPool& writes();

private:
    QSet<QString>& paths() const;
    void save();

    QString file_;
    mutable std::optional<QSet<QString>> paths_;
};
