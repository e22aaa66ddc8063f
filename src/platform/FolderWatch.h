#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// What happens to the entries of a few folders, as the kernel reports it (inotify): an entry made or
// moved in, written to, closed after writing, its times or mode changed, removed or moved away. Only
// the folders' own entries, not those of their sub-folders. GUI thread.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    enum class Change { Made, MovedIn, Written, Closed, Touched, Gone, Lost };
    Q_ENUM(Change)

    explicit FolderWatch(QObject* parent = nullptr);
    ~FolderWatch() override;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False when the folder cannot be watched.
    bool add(const QString& folder);
    // In the order they were added.
    QStringList folders() const;

signals:
    // Lost (with no name): the kernel dropped events, so the folder must be listed again.
    void changed(const QString& folder, const QString& name, FolderWatch::Change change, bool isDir);

private:
    void read();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QHash<int, QString> folders_;
};
