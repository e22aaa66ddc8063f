// The thumbnail half of the store: a bounded cache of decoded thumbnails, loaded off the GUI thread.
#include "shots/ShotStore.h"

#include "base/FutureOn.h"
#include "platform/MainThread.h"
#include "platform/WorkerPool.h"
#include "shots/PngThumb.h"
#include "shots/ShotThumbFiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>
#include <qcoro/qcorofuture.h>

namespace {
constexpr qint64 largestFile = 256 * 1024 * 1024;

// A screen of the gallery is some twenty full decodes: half the cores, two to four.
const int decodeThreads = qBound(2, QThread::idealThreadCount() / 2, 4);
WorkerPool::Kept decoders(QStringLiteral("shot-thumbs"), decodeThreads, {}, QThread::LowPriority);

QThreadPool& thumbPool() {
    // A decode still running when the process ends would outlive the image plugins it reads with.
    static const bool drainedAtExit = [] {
        qAddPostRoutine([] {
            decoders().clear();
            decoders().waitForDone();
        });
        return true;
    }();
    Q_UNUSED(drainedAtExit);
    return decoders();
}

// From the screenshot's thumbnail file when it has one; else decoded, and the file written for next time.
std::optional<QImage> decodeThumb(const QString& path, int pixels, const QString& files) {
    const QString file = ShotThumbFiles::fileFor(files, path);  // before the decode: a change meanwhile gets a new name
    if (std::optional<QImage> kept = ShotThumbFiles::read(file)) return kept;
    std::optional<QImage> image = ShotStore::makeThumb(path, pixels);
    if (image && !file.isEmpty()) ShotThumbFiles::write(file, *image);
    return image;
}
}

std::optional<QImage> ShotStore::makeThumb(const QString& path, int pixels) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > largestFile) return std::nullopt;
    if (std::optional<QImage> quick = PngThumb::readFile(path, pixels)) return quick;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qMax(size.width(), size.height()) > pixels)
        reader.setScaledSize(size.scaled(pixels, pixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // A reader that cannot scale while decoding leaves it to us.
    if (qMax(image.width(), image.height()) > pixels)
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Kept at 8 bits a channel: a 16-bit PNG's thumbnail would take twice the memory, 120 times over.
    if (image.depth() > 32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

QCoro::Task<void> ShotStore::loadThumb(QString path) {
    if (thumbs_.contains(path)) co_return;
    QPointer<ShotStore> self(this);
    const int pixels = thumbPixels;
    const std::optional<QImage> image = co_await QtConcurrent::run(&thumbPool(), decodeThumb, path, pixels, thumbFiles_);
    if (!self || !image) co_return;
    self->storeThumb(path, *image);
}

void ShotStore::want(const QObject* grid, const QStringList& shown, const QStringList& around) {
    assertMainThread();
    if (shown.isEmpty() && around.isEmpty()) {
        views_.remove(grid);
    } else {
        if (!views_.contains(grid)) connect(grid, &QObject::destroyed, this, [this, grid] { want(grid, {}, {}); });
        views_.insert(grid, View{shown, around});
    }
    queueWanted();
    pump();
}

// What each grid shows comes before what lies around any of them.
void ShotStore::queueWanted() {
    wanted_.clear();
    queue_.clear();
    const auto add = [this](const QStringList& paths) {
        for (const QString& path : paths) {
            if (wanted_.contains(path)) continue;
            wanted_.insert(path);
            if (!thumbs_.contains(path) && !decoding_.contains(path)) queue_ << path;
        }
    };
    for (const View& v : std::as_const(views_)) add(v.shown);
    for (const View& v : std::as_const(views_)) add(v.around);
}

void ShotStore::pump() {
    while (decoding_.size() < decodeThreads && !queue_.isEmpty()) {
        const QString path = queue_.takeFirst();
        decoding_.insert(path);
        FutureOn::then(this, QtConcurrent::run(&thumbPool(), decodeThumb, path, int(thumbPixels), thumbFiles_),
                       [this, path](const std::optional<QImage>& image) {
                           decoding_.remove(path);
                           if (image) storeThumb(path, *image);
                           pump();
                       });
    }
}

void ShotStore::storeThumb(const QString& path, const QImage& image) {
    thumbs_.insert(path, image);
    thumbOrder_ << path;
    // With no gallery open only as many as are kept warm stay: each capture warms one more, and
    // freed thumbnails are too small for the allocator to hand back, so a larger cache stays resident.
    const int limit = viewers_ > 0 ? cacheLimit : warmCount;
    bool newestDropped = false;
    while (thumbOrder_.size() > limit) {
        // What a grid shows or keeps ready stays; the oldest of the rest goes.
        const auto spare = std::find_if(thumbOrder_.begin(), thumbOrder_.end(), [this](const QString& p) { return !wanted_.contains(p); });
        if (spare == thumbOrder_.end()) break;
        const QString oldest = *spare;
        thumbOrder_.erase(spare);
        if (thumbOrder_.contains(oldest)) continue;
        thumbs_.remove(oldest);
        newestDropped = newestDropped || isNewest(oldest);
    }
    // An older one asked for while closed pushed out one of the newest: warm the newest again later.
    if (viewers_ == 0 && newestDropped && !dropLater_->isActive()) dropLater_->start();
    emit thumbsChanged();
}

bool ShotStore::isNewest(const QString& path) const {
    for (int i = 0; i < qMin(warmCount, int(shots_.size())); ++i)
        if (shots_[i].path == path) return true;
    return false;
}

void ShotStore::warm() {
    QStringList missing;
    for (int i = 0; i < qMin(warmCount, int(shots_.size())); ++i)
        if (!thumbs_.contains(shots_[i].path)) missing << shots_[i].path;
    if (!missing.isEmpty()) warmAll(missing);
}

QCoro::Task<void> ShotStore::warmAll(QStringList paths) {
    QPointer<ShotStore> self(this);
    for (const QString& path : paths) {
        if (!self) co_return;
        co_await self->loadThumb(path);
    }
}

void ShotStore::loadThumbsNow() {
    QStringList missing;
    for (int i = 0; i < qMin(warmCount, int(shots_.size())); ++i)
        if (!thumbs_.contains(shots_[i].path)) missing << shots_[i].path;
    // Decoded side by side: one after another, two dozen full screenshots hold a render up for seconds.
    const QList<std::optional<QImage>> images =
        QtConcurrent::blockingMapped(missing, [](const QString& path) { return makeThumb(path, thumbPixels); });
    bool changed = false;
    for (int i = 0; i < missing.size(); ++i) {
        if (!images[i]) continue;
        thumbs_.insert(missing[i], *images[i]);
        changed = true;
    }
    if (changed) emit thumbsChanged();
}

void ShotStore::pruneThumbFiles() {
    if (thumbFiles_.isEmpty()) return;
    QStringList paths;
    for (const Shot& s : std::as_const(shots_)) paths << s.path;
    thumbPool().start([folder = thumbFiles_, paths] { ShotThumbFiles::prune(folder, paths); });
}

void ShotStore::attach() {
    assertMainThread();
    ++viewers_;
    dropLater_->stop();
    ++opened_;
    emit openedChanged();
}

void ShotStore::reload() {
    ++opened_;
    emit openedChanged();
}

void ShotStore::detach() {
    assertMainThread();
    viewers_ = qMax(0, viewers_ - 1);
    if (viewers_ > 0) return;
    dropLater_->start();
}

void ShotStore::dropThumbs() {
    thumbOrder_.clear();
    hovered_.reset();
    if (thumbs_.isEmpty()) return;
    thumbs_.clear();
    emit thumbsChanged();
}
