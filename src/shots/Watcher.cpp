#include "shots/Watcher.h"

#include "base/FutureOn.h"
#include "base/Fmt.h"
#include "base/FreeName.h"
#include "base/L.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "base/UpdateSafety.h"
#include "platform/Accessibility.h"
#include "platform/Pasteboard.h"
#include "platform/ReadUpTo.h"
#include "platform/WorkerPool.h"
#include "platform/Workspace.h"
#include "shots/ShotExport.h"
#include "shots/ShotLedger.h"
#include "shots/ShotStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QBuffer>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {
constexpr qint64 largestFile = 256 * 1024 * 1024;
constexpr int pasteDelayMs = 120;

void toStdout(const QString& line) {
    std::fputs((Fmt::stamp(QDateTime::currentDateTime()) + ' ' + line + '\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QThreadPool& readPool() {
    static QThreadPool* pool = WorkerPool::track(new QThreadPool);
    pool->setMaxThreadCount(2);
    return *pool;
}

std::function<std::optional<QByteArray>()> checkOperation(const QByteArray& bytes) {
    return [bytes]() { return ShotExport::checkedPNG(bytes); };
}

QString clean(const QString& path) { return QDir::cleanPath(path); }
}

Watcher::Watcher(WatcherPorts ports, Folders folders, ShotLedger* ledger, QObject* parent)
    : QObject(parent), log(toStdout), ports_(std::move(ports)), folders_(std::move(folders)), ledger_(ledger) {
    folders_.shots = clean(folders_.shots);
    folders_.desktop = clean(folders_.desktop);
    folders_.pictures = clean(folders_.pictures);
    connect(&fs_, &FolderWatch::changed, this, &Watcher::changed);
}

bool Watcher::recognised(const QString& fileName, bool tools, const QStringList& figurePrefixes) {
    for (const QString& p : figurePrefixes)
        if (!p.isEmpty() && fileName.startsWith(p)) return false;
    if (tools) return true;
    static const QStringList prefixes{"Screenshot", "截屏", "屏幕快照", "截图"};
    for (const QString& p : prefixes)
        if (fileName.startsWith(p)) return true;
    return false;
}

bool Watcher::fresh(const QDateTime& modified, const QDateTime& born, const QDateTime& now) {
    const auto recent = [&](const QDateTime& t) { return t.msecsTo(now) < 15000; };
    return modified.isValid() && recent(modified) && (!born.isValid() || recent(born));
}

const QSet<QString>& Watcher::pasteApps() {
    static const QSet<QString> apps{
        "wechat",    "qq",           "feishu",          "bytedance-feishu", "lark",    "dingtalk",
        "com.alibabainc.dingtalk",   "google-chrome",   "microsoft-edge",   "firefox", "firefox-esr",
        "navigator", "slack",        "telegramdesktop", "discord",          "chromium"};
    return apps;
}

bool Watcher::whole(const QByteArray& bytes, bool closed) {
    static const QByteArray pngStart("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray pngEnd = QByteArray::fromHex("0000000049454e44ae426082");  // IEND and its CRC
    QByteArray data = bytes;  // shares the bytes
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // PNG and JPEG writers end with these marks; until the mark is there the file is cut, closed or not.
    if (bytes.startsWith(pngStart)) return bytes.endsWith(pngEnd) && reader.size().isValid();
    if (bytes.startsWith("\xff\xd8")) return bytes.endsWith("\xff\xd9") && reader.size().isValid();
    // Other formats have no end mark to go by: the writer must be done, and every pixel decode.
    return closed && !bytes.isEmpty() && !reader.read().isNull();
}

Watcher::Look Watcher::look(const QString& path, bool closed, const QList<HandOuts::File>& handedOut) {
    Look l;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        l.exists = QFileInfo::exists(path);
        return l;
    }
    l.exists = true;
    if (f.size() > 0 && f.size() <= largestFile) l.bytes = readUpTo(f, largestFile);
    // Read after the bytes: a copier sets the copy's old times once it has written it.
    const QFileInfo info(path);
    l.modified = info.lastModified();
    l.born = info.birthTime();
    if (l.bytes.isEmpty() || l.bytes.size() != info.size()) return l;  // written to while we read
    l.whole = whole(l.bytes, closed);
    l.handedOut = l.whole && HandOuts::copyOf(l.bytes, handedOut);
    return l;
}

bool Watcher::toolsFolder(const QString& folder) const {
    return folder == clean(folders_.pictures + QStringLiteral("/Screenshots"));
}

bool Watcher::movesFrom(const QString& folder) const { return folder != folders_.shots; }

QStringList Watcher::files(const QString& folder) const {
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (ShotStore::isImage(name)) out << folder + '/' + name;
    return out;
}

void Watcher::start() {
    // The image plugins load on first use, which would otherwise delay the first screenshot.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    QDir().mkpath(folders_.shots);
    QStringList order{folders_.desktop, folders_.pictures, clean(folders_.pictures + QStringLiteral("/Screenshots")),
                      folders_.shots};
    order.removeDuplicates();
    for (const QString& folder : order) {
        if (!QFileInfo(folder).isDir()) continue;
        for (const QString& f : files(folder)) seen_.insert(f);
        watch(folder);
    }
    QStringList named = fs_.folders();
    named.removeAll(folders_.desktop);
    log(QStringLiteral("开始盯截图: 桌面、") + named.join(QStringLiteral("、")));
}

void Watcher::watch(const QString& folder) {
    if (!fs_.add(folder)) log(QStringLiteral("盯不了 ") + folder);
}

void Watcher::changed(const QString& folder, const QString& name, FolderWatch::Change change, bool isDir) {
    using Change = FolderWatch::Change;
    // The tools make Pictures/Screenshots on their first screenshot: watch it from then on.
    const QString tools = clean(folders_.pictures + QStringLiteral("/Screenshots"));
    if (folder == folders_.pictures && !fs_.folders().contains(tools) && QFileInfo(tools).isDir()) {
        watch(tools);
        scan(tools);
    }
    if (change == Change::Lost) return scan(folder);
    if (isDir || name.startsWith('.') || !ShotStore::isImage(name)) return;
    const QString path = folder + '/' + name;
    if (change == Change::Gone) return forget(path);
    if (const auto it = pending_.find(path); it != pending_.end()) return stir(*it, change);
    if (seen_.contains(path)) return;
    seen_.insert(path);  // judged once, whatever follows
    if (!recognised(name, toolsFolder(folder), ports_.figurePrefixes())) return;
    begin(path, folder, change == Change::MovedIn);
}

// Files that arrived while no event could tell of them: the folder was just made, or events were lost.
void Watcher::scan(const QString& folder) {
    const QStringList prefixes = ports_.figurePrefixes();
    for (const QString& path : files(folder)) {
        if (seen_.contains(path)) continue;
        seen_.insert(path);
        if (recognised(QFileInfo(path).fileName(), toolsFolder(folder), prefixes)) begin(path, folder, false);
    }
}

void Watcher::begin(const QString& path, const QString& folder, bool closed) {
    Pending& p = pending_[path];
    p.folder = folder;
    p.closed = closed;
    p.since.start();
    p.next = new QTimer(this);
    p.next->setSingleShot(true);
    connect(p.next, &QTimer::timeout, this, [this, path] { lookAt(path); });
    p.next->start(quietMs);
}

// Another event for a file we wait on: look once it has been quiet for a moment.
void Watcher::stir(Pending& p, FolderWatch::Change change) {
    using Change = FolderWatch::Change;
    if (change == Change::Written || change == Change::Made) p.closed = false;
    if (change == Change::Closed || change == Change::MovedIn) p.closed = true;
    if (p.looking) p.stirred = true;
    else p.next->start(quietMs);
}

void Watcher::lookAt(const QString& path) {
    const auto it = pending_.find(path);
    if (it == pending_.end() || it->looking) return;
    it->looking = true;
    it->stirred = false;
    FutureOn::then(this, QtConcurrent::run(&readPool(), &Watcher::look, path, it->closed, HandOuts::shared().files()),
                   [this, path](const Look& l) { looked(path, l); });
}

void Watcher::looked(const QString& path, const Look& l) {
    const auto it = pending_.find(path);
    if (it == pending_.end()) return;
    Pending& p = *it;
    p.looking = false;
    // Where a paste would land, asked while the file may still be written (the accessibility bus).
    if (!p.target) p.target = ports_.destination();
    // Gone, or no new screenshot: a copy with old times, or of a file we gave away. Left alone.
    if (!l.exists || !fresh(l.modified, l.born, now()) || (l.whole && l.handedOut)) return forget(path);
    if (l.whole && !p.stirred) {
        const bool move = movesFrom(p.folder);
        const auto target = p.target;
        forget(path);
        handle(path, move, l.bytes, target);
        return;
    }
    if (p.since.elapsed() >= waitMs) {
        log(QStringLiteral("读不出 ") + QFileInfo(path).fileName());
        return forget(path);
    }
    p.next->start(p.stirred ? quietMs : pollMs);
}

void Watcher::forget(const QString& path) {
    const auto it = pending_.find(path);
    if (it == pending_.end()) return;
    it->next->deleteLater();
    pending_.erase(it);
}

// Never replaces a file: a hard link fails when the name is taken, and a copy to another file system
// refuses an existing name too. Returns the file's new path, or the old one when it could not move.
QString Watcher::moveIn(const QString& path) {
    QDir().mkpath(folders_.shots);
    const QFileInfo from(path);
    const QByteArray source = QFile::encodeName(path);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString name = FreeName::pick(folders_.shots, from.completeBaseName(), from.suffix());
        const QString to = folders_.shots + '/' + name;
        seen_.insert(to);
        bool moved = false;
        if (::link(source.constData(), QFile::encodeName(to).constData()) == 0) {
            moved = ::unlink(source.constData()) == 0;
            if (!moved) QFile::remove(to);
        } else if (errno == EEXIST) {
            continue;
        } else if (QFile::copy(path, to)) {
            moved = QFile::remove(path);
            if (!moved) QFile::remove(to);
        } else if (QFileInfo::exists(to)) {
            continue;
        }
        if (!moved) return path;
        if (ledger_) ledger_->add(to);
        return to;
    }
    return path;
}

QCoro::Task<void> Watcher::handle(QString path, bool move, QByteArray bytes,
                                  std::function<std::optional<QString>()> target) {
    if (UpdateSafety::restarting()) co_return;
    // Moved only once it is whole: some tools write the file again after creating it, which would
    // leave a half file in our folder and a whole one behind.
    if (move) path = moveIn(path);
    if (!Prefs::redactSecrets()) {
        deliver(bytes, path, false, target);
        co_return;
    }
    co_await maskThenDeliver(bytes, path, target);
}

QCoro::Task<void> Watcher::maskThenDeliver(QByteArray bytes, QString path,
                                           std::function<std::optional<QString>()> target) {
    const qint64 change = Pasteboard::general().changeCount();
    const std::optional<QUuid> work = UpdateSafety::begin();
    if (!work) co_return;
    QPointer<Watcher> self(this);
    const std::optional<QByteArray> png = co_await ShotExport::scanned<QByteArray>(checkOperation(bytes));
    if (self) {
        if (!png) {
            Toast::shared().show(L("无法完成图片安全检查，未导出原图。请稍后重试。"), QGuiApplication::primaryScreen());
            self->log(QStringLiteral("没导出 ") + QFileInfo(path).fileName() + QStringLiteral(": 图片安全检查没做成"));
        } else if (Pasteboard::general().changeCount() == change)
            self->deliver(*png, path, true, target);
    }
    UpdateSafety::end(*work);
}

void Watcher::deliver(const QByteArray& bytes, const QString& path, bool png,
                      std::function<std::optional<QString>()> target) {
    const QString name = QFileInfo(path).fileName();
    // Asked before our clipboard write: once another program fetches our data, asking it about its
    // focus would stall both sides.
    const std::optional<FrontWindow> front = Workspace::shared().front();
    const QString label = front && !front->appName().isEmpty() ? front->appName() : QStringLiteral("?");
    const std::optional<bool> typing = ports_.canType();
    const bool takes = typing ? *typing
                              : front && (pasteApps().contains(front->wmClass.toLower()) ||
                                          pasteApps().contains(front->wmInstance.toLower()));
    const bool trusted = Accessibility::shared().trusted();
    const bool terminal = ports_.terminalFront();

    ports_.putImage(bytes);
    const qint64 change = Pasteboard::general().changeCount();

    if (!ports_.signedIn() && !ports_.offlineConfirmed()) {
        log(name + QStringLiteral(" → 剪贴板(没登录, 不自动贴)"));
        ports_.gate();
        return;
    }
    const bool allowed = Prefs::autoPaste() && trusted && !target();
    if (allowed && terminal) {
        const QString ext = png ? QStringLiteral("png") : QFileInfo(path).suffix();
        const auto pastePath = ports_.pastePath;
        if (pasteLater([pastePath, bytes, ext] { pastePath(bytes, ext); }, target, change))
            log(name + QStringLiteral(" → 路径贴进 ") + label);
    } else if (allowed && takes) {
        if (pasteLater(ports_.pressPaste, target, change)) log(name + QStringLiteral(" → 贴进 ") + label);
    } else {
        log(name + QStringLiteral(" → 剪贴板(前台 ") + label + ')');
    }
}

// 0.12 s later, when the focus is still where it was and the clipboard still holds our image.
bool Watcher::pasteLater(std::function<void()> paste, std::function<std::optional<QString>()> target, qint64 change) {
    const std::optional<QUuid> work = UpdateSafety::begin();
    if (!work) return false;
    QTimer::singleShot(pasteDelayMs, this, [paste, target, change, id = *work] {
        if (!target() && Pasteboard::general().changeCount() == change) paste();
        UpdateSafety::end(id);
    });
    return true;
}
