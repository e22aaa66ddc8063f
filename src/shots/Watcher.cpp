#include "shots/Watcher.h"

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
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {
constexpr qint64 largestFile = 256 * 1024 * 1024;
constexpr int attempts = 10;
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
    connect(&fs_, &QFileSystemWatcher::directoryChanged, this, &Watcher::changed);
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

bool Watcher::fresh(const QDateTime& made, const QDateTime& now) {
    return made.isValid() && made.msecsTo(now) < 15000;
}

const QSet<QString>& Watcher::pasteApps() {
    static const QSet<QString> apps{
        "wechat",    "qq",           "feishu",          "bytedance-feishu", "lark",    "dingtalk",
        "com.alibabainc.dingtalk",   "google-chrome",   "microsoft-edge",   "firefox", "firefox-esr",
        "navigator", "slack",        "telegramdesktop", "discord",          "chromium"};
    return apps;
}

Watcher::Read Watcher::readOnce(const QString& path) {
    Read r;
    const QFileInfo info(path);
    if (!info.isFile()) return r;
    r.size = info.size();
    r.modified = info.lastModified();
    if (r.size <= 0 || r.size > largestFile) return r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return r;
    r.bytes = readUpTo(f, largestFile);
    if (r.bytes.size() != r.size) return r;  // changed while we read
    QBuffer buffer(&r.bytes);
    buffer.open(QIODevice::ReadOnly);
    // The header tells; a full decode here would cost a 4K screenshot a tenth of a second per attempt.
    QImageReader reader(&buffer);
    r.decodes = reader.canRead() && reader.size().isValid();
    return r;
}

bool Watcher::settled(const Read& read, qint64 previousSize, const QDateTime& now) {
    if (!read.decodes) return false;
    return read.size == previousSize || (read.modified.isValid() && read.modified.msecsTo(now) >= 100);
}

std::function<void()> Watcher::snapshotInto(std::shared_ptr<std::function<std::optional<QString>()>> target) {
    return [this, target] { *target = ports_.destination(); };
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
    QStringList named = fs_.directories();
    named.removeAll(folders_.desktop);
    log(QStringLiteral("开始盯截图: 桌面、") + named.join(QStringLiteral("、")));
}

void Watcher::watch(const QString& folder) {
    if (!fs_.addPath(folder)) log(QStringLiteral("盯不了 ") + folder);
}

void Watcher::changed(const QString& folder) {
    // The tools make Pictures/Screenshots on their first screenshot: watch it from then on.
    const QString tools = clean(folders_.pictures + QStringLiteral("/Screenshots"));
    if (folder == folders_.pictures && !fs_.directories().contains(tools) && QFileInfo(tools).isDir()) {
        watch(tools);
        scan(tools);
    }
    scan(folder);
}

void Watcher::scan(const QString& folder) {
    const QStringList prefixes = ports_.figurePrefixes();
    for (const QString& path : files(folder)) {
        if (seen_.contains(path)) continue;
        seen_.insert(path);
        if (!recognised(QFileInfo(path).fileName(), toolsFolder(folder), prefixes)) continue;
        const QFileInfo info(path);
        const QDateTime made = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
        if (!fresh(made, now())) continue;
        handle(path, movesFrom(folder));
    }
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

QCoro::Task<void> Watcher::handle(QString path, bool move) {
    if (UpdateSafety::restarting()) co_return;
    QPointer<Watcher> self(this);
    // Read where the tool saves it, and move it only once it is whole: some tools write the file again
    // after creating it, which would leave a half file in our folder and a whole one behind.
    auto target = std::make_shared<std::function<std::optional<QString>()>>();
    const std::optional<QByteArray> bytes = co_await readSettled(path, snapshotInto(target));
    if (!self) co_return;
    if (!bytes) {
        log(QStringLiteral("读不出 ") + QFileInfo(path).fileName());
        co_return;
    }
    if (move) path = moveIn(path);
    if (!Prefs::redactSecrets()) {
        deliver(*bytes, path, false, *target);
        co_return;
    }
    co_await maskThenDeliver(*bytes, path, *target);
}

// Up to ten attempts, awaited: the GUI thread never sleeps, and reading runs off it. The next attempt
// comes 100 ms later, or as soon as the file will have been left alone for 100 ms. The paste snapshot
// (the accessibility bus) is taken while the first wait runs.
QCoro::Task<std::optional<QByteArray>> Watcher::readSettled(QString path, std::function<void()> meanwhile) {
    qint64 previous = -1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const Read read = co_await QtConcurrent::run(&readPool(), &Watcher::readOnce, path);
        const QDateTime now = QDateTime::currentDateTime();
        if (settled(read, previous, now)) {
            if (meanwhile) meanwhile();
            co_return read.bytes;
        }
        previous = read.size;
        const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(nextGap(read, now));
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        co_await QCoro::sleepFor(std::max(std::chrono::steady_clock::duration::zero(), next - std::chrono::steady_clock::now()));
    }
    co_return std::nullopt;
}

int Watcher::nextGap(const Read& read, const QDateTime& now) {
    if (!read.decodes || !read.modified.isValid()) return 100;
    return int(std::clamp<qint64>(100 - read.modified.msecsTo(now) + 5, 5, 100));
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
