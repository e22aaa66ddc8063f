#include "platform/FolderWatch.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
constexpr uint32_t mask = IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE |
                          IN_MOVED_FROM | IN_ONLYDIR;

std::optional<FolderWatch::Change> changeOf(uint32_t bits) {
    if (bits & IN_Q_OVERFLOW) return FolderWatch::Change::Lost;
    if (bits & IN_CREATE) return FolderWatch::Change::Made;
    if (bits & IN_MOVED_TO) return FolderWatch::Change::MovedIn;
    if (bits & IN_MODIFY) return FolderWatch::Change::Written;
    if (bits & IN_CLOSE_WRITE) return FolderWatch::Change::Closed;
    if (bits & IN_ATTRIB) return FolderWatch::Change::Touched;
    if (bits & (IN_DELETE | IN_MOVED_FROM)) return FolderWatch::Change::Gone;
    return std::nullopt;
}
}

FolderWatch::FolderWatch(QObject* parent) : QObject(parent) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::read);
}

FolderWatch::~FolderWatch() {
    delete notifier_;
    if (fd_ >= 0) ::close(fd_);
}

bool FolderWatch::add(const QString& folder) {
    if (fd_ < 0) return false;
    const QString clean = QDir::cleanPath(folder);
    const int wd = inotify_add_watch(fd_, QFile::encodeName(clean).constData(), mask);
    if (wd < 0) return false;
    folders_.insert(wd, clean);
    return true;
}

QStringList FolderWatch::folders() const {
    QList<int> order = folders_.keys();
    std::sort(order.begin(), order.end());  // watch numbers grow: the order they were added in
    QStringList out;
    for (int wd : order) out << folders_.value(wd);
    return out;
}

void FolderWatch::read() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            return;
        }
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event)) + e->len;
            if (e->mask & IN_Q_OVERFLOW) {
                for (const QString& f : folders_.values()) emit changed(f, QString(), Change::Lost, false);
                continue;
            }
            if (e->mask & IN_IGNORED) {
                folders_.remove(e->wd);  // the folder itself went away
                continue;
            }
            const QString folder = folders_.value(e->wd);
            const std::optional<Change> change = changeOf(e->mask);
            if (folder.isEmpty() || !change || e->len == 0) continue;
            emit changed(folder, QFile::decodeName(e->name), *change, e->mask & IN_ISDIR);
        }
    }
}
