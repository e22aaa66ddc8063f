/*
 * Runs the update cycle: read the feed, offer a newer release, download and verify its archive,
 * unpack it into a staging folder, rename that into place, switch to it and relaunch. A timer or
 * the user starts cycle(), and busy_ keeps a second one out until finish() is reached. The wait
 * for the user's choice is part of the cycle, so the driver must answer its reply. Steps hand back
 * an empty string for success or the message to show, and abort() carries a failure to the
 * delegate and the driver.
 */
#include "updates/UpdateEngine.h"

#include "base/L.h"
#include "base/PrefStore.h"
#include "net/CloudHosts.h"
#include "updates/BundleInfo.h"
#include "updates/UpdateArchive.h"
#include "updates/UpdateDriver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include <cstdio>
#include <memory>

namespace {
// Neither the feed nor the archive carries anything of the user: no cookie in or out, no cache, and a
// redirect is an answer, not a hop.
std::unique_ptr<QNetworkAccessManager> makeSession(const QUrl& url) {
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setCookieJar(nullptr);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // A feed or archive served from this machine is reached directly, whatever proxy the system
    // has set.
    if (url.host() == "127.0.0.1" || url.host() == "localhost" || url.host() == "::1")
        manager->setProxy(QNetworkProxy::NoProxy);
    return manager;
}

QNetworkRequest plainRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // This limits the time without any bytes moving, not the whole transfer, so a slow but steady
    // download is not cut off.
    request.setTransferTimeout(30000);
    return request;
}

// Gives 0 when no HTTP answer arrived, so a comparison with 200 also covers connection failures.
int status(QNetworkReply& reply) { return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

void note(const QString& line) { std::fprintf(stderr, "updates: %s\n", qPrintable(line)); }
}  // namespace

UpdateEngine::UpdateEngine(Setup setup, UpdateDriver* driver, QObject* delegate, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), driver_(driver), delegate_(delegate) {
    schedule_.setSingleShot(true);
    connect(&schedule_, &QTimer::timeout, this, [this] {
        // A cycle may stay busy for long with its window open; the scheduled check then moves on
        // by a full interval.
        if (busy_) return scheduleNext(checkInterval);
        cycle(false);
    });
}

void UpdateEngine::start() {
    setup_.tree.clearStaging();
    const qint64 last = qint64(PrefStore::shared().value(lastCheckKey).toDouble(0));
    const qint64 age = QDateTime::currentSecsSinceEpoch() - last;
    // A missing time reads as 0 and looks long overdue, and a negative age means the clock was set
    // back; both check after 5 seconds. A check 600 seconds ago waits checkInterval - 600.
    scheduleNext(age > checkInterval || age < 0 ? 5 : checkInterval - age);
}

// Restarting the single timer replaces the pending shot, so at most one scheduled check is
// waiting.
void UpdateEngine::scheduleNext(qint64 seconds) { schedule_.start(std::chrono::seconds(std::max<qint64>(5, seconds))); }

void UpdateEngine::checkForUpdates() {
    if (!busy_) cycle(true);
}

void UpdateEngine::setBusy(bool on) {
    // Listeners hear real changes only, and the value sent is the opposite of busy.
    if (busy_ == on) return;
    busy_ = on;
    emit canCheckChanged(!on);
}

QString UpdateEngine::refusal() {
    QString reason;
    // The method is found by name. Without a delegate, or one that lacks it, the reason stays
    // empty and the check goes ahead.
    if (delegate_) QMetaObject::invokeMethod(delegate_, "checkRefusal", Q_RETURN_ARG(QString, reason));
    return reason;
}

QCoro::Task<void> UpdateEngine::cycle(bool userInitiated) {
    // Asked before busy_ is set, so a refused cycle has nothing to undo and ends without finish().
    if (const QString reason = refusal(); !reason.isEmpty()) {
        // A scheduled check waits for a quieter moment instead of interrupting with an alert.
        if (userInitiated && driver_) driver_->updaterFailed(reason);
        if (!userInitiated) scheduleNext(3600);
        co_return;
    }
    setBusy(true);
    if (userInitiated && driver_) driver_->userCheckStarted();
    QString error;
    bool latest = false;
    const std::optional<FeedRelease> found = co_await readFeed(userInitiated, error, latest);
    // Rearmed before the result is looked at, so scheduled checks go on whether this one fails,
    // finds nothing or offers a release.
    if (!userInitiated) scheduleNext(checkInterval);
    if (!found) {
        // The one silent case is a scheduled check that finds nothing newer; a scheduled check
        // that fails is still reported.
        if (driver_ && (userInitiated || !latest)) {
            if (latest) driver_->noUpdateFound(true, {});
            else driver_->updaterFailed(error);
        }
        finish(userInitiated, latest ? QString() : error);
        co_return;
    }
    if (!driver_) co_return finish(userInitiated, {});
    // The reply may be called after the engine is gone, and after this coroutine has ended, hence
    // the guarded pointer and the copy of the release.
    QPointer<UpdateEngine> self(this);
    driver_->updateFound(*found, setup_.running, [self, release = *found, userInitiated](UpdateDriver::Choice c) {
        if (!self) return;
        if (c == UpdateDriver::Choice::later) return self->finish(userInitiated, {});
        self->install(release, userInitiated);
    });
}

QCoro::Task<std::optional<FeedRelease>> UpdateEngine::readFeed(bool, QString& error, bool& latest) {
    // Set in advance so that a failed request can simply return; it counts only while latest is
    // false. Both references point into cycle(), which is suspended until this task ends.
    error = L("无法检查更新，请稍后重试。");
    auto manager = makeSession(setup_.feed);
    std::unique_ptr<QNetworkReply> reply(manager->get(plainRequest(setup_.feed)));
    QPointer<QNetworkReply> watched(reply.get());
    connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [watched](qint64 got, qint64) {
        // Aborting ends the wait below with an error, so an oversized feed is treated as a failed
        // request.
        if (watched && got > UpdateFeed::maxFeedBytes) watched->abort();
    });
    co_await qCoro(reply.get()).waitForFinished();
    // Redirects are not followed, so a 302 arrives without a network error and is refused by its
    // status.
    if (reply->error() != QNetworkReply::NoError || status(*reply) != 200) {
        note(QStringLiteral("feed %1: %2").arg(status(*reply)).arg(reply->errorString()));
        co_return std::nullopt;
    }
    // Stored only after a 200 answer, so a failed request does not put off the check at the next
    // start.
    PrefStore::shared().setValue(lastCheckKey, double(QDateTime::currentSecsSinceEpoch()));
    const auto releases = UpdateFeed::parse(reply->read(UpdateFeed::maxFeedBytes), setup_.feed);
    auto found = UpdateFeed::newest(releases, setup_.running, setup_.arch);
    latest = !found;
    note(found ? QStringLiteral("%1 offered").arg(found->version)
               : QStringLiteral("nothing newer than %1 among %2 releases").arg(setup_.running).arg(releases.size()));
    co_return found;
}

// The release is taken by value: it must live in this coroutine's frame while download() and
// stage() hold references to it across their waits.
QCoro::Task<void> UpdateEngine::install(FeedRelease release, bool userInitiated) {
    const QString archive = setup_.tempFolder + "/update-" + QUuid::createUuid().toString(QUuid::Id128) + ".archive";
    QString problem = co_await download(release, archive);
    if (problem.isEmpty()) problem = co_await stage(release, archive);
    // Removed on success and failure alike, since the staged tree no longer needs it.
    QFile::remove(archive);
    if (!problem.isEmpty()) co_return abort(problem, userInitiated);

    if (driver_) driver_->installReady();
    if (delegate_) QMetaObject::invokeMethod(delegate_, "installStarting");
    QPointer<UpdateEngine> self(this);
    const QString version = release.version;
    UpdateRelaunch relaunch{[self, version] {
        if (self) self->go(version);
    }};
    // Stays false without a delegate, and the switch happens at once. A delegate that answers true
    // must call relaunch later, as nothing else here goes on to go().
    bool held = false;
    if (delegate_) QMetaObject::invokeMethod(delegate_, "holdRelaunch", Q_RETURN_ARG(bool, held), Q_ARG(UpdateRelaunch, relaunch));
    if (!held) go(version);
}

QCoro::Task<QString> UpdateEngine::download(const FeedRelease& release, const QString& path) {
    const QString failed = L("无法下载更新，请检查网络后重试。");
    auto file = std::make_shared<QFile>(path);
    // NewOnly fails if the path already exists, so an existing file is never overwritten; the
    // request is not sent unless the file is open.
    if (setup_.tempFolder.isEmpty() ||
        !file->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        co_return failed;
    auto manager = makeSession(release.url);
    std::unique_ptr<QNetworkReply> reply(manager->get(plainRequest(release.url)));
    QPointer<QNetworkReply> watched(reply.get());
    auto received = std::make_shared<qint64>(0);
    auto overlong = std::make_shared<bool>(false);
    QPointer<UpdateDriver> driver = driver_;
    const qint64 length = release.length;
    connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [=] {
        if (!watched || status(*watched) != 200) return;
        // Asks for one byte more than is still due. With a length of 1000 and 990 received it
        // reads up to 11, and an eleventh byte makes 1001 and proves the body too long.
        const QByteArray chunk = watched->read(length + 1 - *received);
        *received += chunk.size();
        if (*received > length || file->write(chunk) != chunk.size()) {
            *overlong = *received > length;
            watched->abort();
            return;
        }
        if (driver) driver->downloadProgress(*received, length);
    });
    co_await qCoro(reply.get()).waitForFinished();
    if (reply->error() == QNetworkReply::NoError && status(*reply) == 200 && *received <= length) {
        // Bytes may still be buffered when the reply finishes; the same extra byte exposes an
        // overlong body here.
        const QByteArray rest = reply->read(length + 1 - *received);
        *received += rest.size();
        if (*received <= length) file->write(rest);
    }
    // Flushed before closing so that a failed write to disk is known and can turn the result into
    // a failure.
    const bool flushed = file->flush();
    file->close();
    note(QStringLiteral("archive %1: %2 of %3 bytes").arg(status(*reply)).arg(*received).arg(length));
    // Tested first because an overlong body was aborted and so also carries a network error. After
    // that, an empty body counts as a network failure and a short one, such as 990 of 1000 bytes,
    // as an incomplete package.
    if (*overlong || *received > length) co_return L("更新包不完整，未安装。");
    if (status(*reply) != 200 || *received == 0) co_return failed;
    if (*received != length || reply->error() != QNetworkReply::NoError) co_return L("更新包不完整，未安装。");
    co_return flushed ? QString() : failed;
}

QCoro::Task<QString> UpdateEngine::stage(const FeedRelease& release, const QString& archive) {
    // Nothing reads the archive before its signature holds.
    const bool signedOk = co_await QtConcurrent::run(UpdateArchive::verifyFile, archive, release.signature, setup_.publicKey);
    // The check runs on a pool thread, so the interface stays responsive while a large archive is
    // read.
    if (!signedOk) co_return L("更新包签名无效，未安装。");
    const InstallTree tree = setup_.tree;
    const QString staging = tree.makeStaging();
    if (staging.isEmpty()) co_return L("无法安装更新，请稍后重试。");
    const UpdateArchive::Fault fault = co_await QtConcurrent::run(UpdateArchive::unpack, archive, staging);
    QString problem;
    // Only a write fault suggests trying again; other faults mean the archive itself is unusable.
    // The tree must then hold the executable and the very version the feed announced, newer than
    // the running one: 1.3.0 inside a release announced as 1.4.0 is refused.
    if (fault == UpdateArchive::Fault::write) problem = L("无法安装更新，请稍后重试。");
    else if (fault != UpdateArchive::Fault::none) problem = L("更新包内容无效，未安装。");
    else if (!QFileInfo(staging + "/bin/vorntide").isExecutable()) problem = L("更新包内容无效，未安装。");
    else if (const QString inner = BundleInfo::read(staging + "/share/vorntide/Info.json").version;
             inner != release.version || UpdateFeed::compare(inner, setup_.running) <= 0)
        problem = L("更新包版本不符，未安装。");
    if (problem.isEmpty()) {
        const QString target = tree.release(release.version);
        // A folder left by an earlier attempt would make the rename fail, so it is cleared, but
        // never when it is the version in use.
        if (tree.currentVersion() != release.version) QDir(target).removeRecursively();
        // rename() does not cross file systems, so staging and release folders must share one. The
        // target name appears only once the tree is complete.
        if (std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(target).constData()) != 0)
            problem = L("无法安装更新，请稍后重试。");
    }
    if (!problem.isEmpty()) QDir(staging).removeRecursively();
    co_return problem;
}

void UpdateEngine::go(const QString& version) {
    // Read before the switch, after which currentVersion() would no longer name the old release.
    const QString previous = setup_.tree.currentVersion();
    if (!setup_.tree.switchTo(version)) {
        QDir(setup_.tree.release(version)).removeRecursively();
        return abort(L("无法安装更新，请稍后重试。"), false);
    }
    setup_.tree.prune(version, previous);
    note(QStringLiteral("switched to %1").arg(version));
    // On success finish() is not called, so busy_ stays set and no new check begins while the
    // relaunch is under way.
    if (setup_.relaunch) setup_.relaunch();
}

void UpdateEngine::abort(const QString& message, bool userInitiated) {
    note(QStringLiteral("aborted: %1").arg(message));
    if (delegate_) QMetaObject::invokeMethod(delegate_, "attemptAborted", Q_ARG(QString, message));
    if (driver_) driver_->updaterFailed(message);
    // Comes last, so busy_ is released only after the delegate and the driver have heard of the
    // failure.
    finish(userInitiated, message);
}

void UpdateEngine::finish(bool userInitiated, const QString& error) {
    // Cleared before the delegate is told, so a new check can already be started from
    // cycleFinished.
    setBusy(false);
    if (delegate_) QMetaObject::invokeMethod(delegate_, "cycleFinished", Q_ARG(bool, userInitiated), Q_ARG(QString, error));
}
