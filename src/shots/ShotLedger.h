#pragma once
#include <QSet>
#include <QString>

#include <optional>

// The screenshot files this application itself wrote or moved into the screenshot folder. Only these
// are ever moved to the trash: the folder may be the one a desktop tool saves into, and the user's own
// screenshots there are not ours to throw away. Kept as a small private JSON file, written atomically.
// Main thread only.
class ShotLedger {
public:
    explicit ShotLedger(QString file);
    // <data>/Dovrin/shots.json
    static ShotLedger& shared();

    void add(const QString& path);
    void remove(const QString& path);
    bool contains(const QString& path) const;
    // Forgets the entries inside `folder` that are not in `present` (files gone from the folder).
    void retain(const QString& folder, const QSet<QString>& present);
    QString file() const { return file_; }

private:
    QSet<QString>& paths() const;
    void save();

    QString file_;
    mutable std::optional<QSet<QString>> paths_;
};
