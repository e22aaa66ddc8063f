/*
 * Draws the cell and turns left presses into clicks or drags. The store holds which screenshots
 * are picked; the button's checked flag is a copy taken by refresh(), and a click just asks the
 * store to toggle. warmExport() and startDrag() share readyKey_, readyFiles_ and preparing_: the
 * first fills them under a key made from the files' state, the second drags only if a key computed
 * afresh still matches. Results that come too late are dropped, so readyFiles_, when set, belongs
 * to readyKey_.
 */
#include "shots/ShotThumb.h"

#include "base/Fmt.h"
#include "base/L.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "base/Typo.h"
#include "base/UpdateSafety.h"
#include "shots/HandOuts.h"
#include "shots/ShotStore.h"

#include <QCursor>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

namespace {
// A coroutine: its arguments are taken by value because the references of a caller that has
// returned would dangle after the co_await. With masking off it awaits nothing, so `done` runs
// before the call returns.
QCoro::Task<void> prepare(QPointer<ShotThumb> cell, QStringList files, bool redact, QString key,
                          std::shared_ptr<int> token, std::function<void(const QString&, std::optional<QStringList>)> done) {
    std::optional<QStringList> result = files;
    if (redact) {
        QCoro::Task<std::optional<QStringList>> checking = ShotStore::exportCopies()(files, nullptr);
        result = co_await checking;
    }
    // The coroutine holds one share of the token and the cell's preparing_ the other. A newer
    // warm-up replaces preparing_, which leaves a count of 1 here, and this result is dropped.
    // Comparing keys would not be enough: masking switched on, off and on again gives the first
    // key back while the first run may still be going.
    if (cell && token.use_count() > 1) done(key, result);
}

void drawCheck(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::onAccent());
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.setBrush(Palette::accent());
    p.drawEllipse(r.adjusted(3, 3, -3, -3));
    QPainterPath tick;
    // The tick's points are fractions of the badge: in a 22 px one it runs from about (6.6, 11.4)
    // down to (9.9, 14.5) and up to (15.6, 8.1).
    tick.moveTo(r.left() + r.width() * 0.30, r.top() + r.height() * 0.52);
    tick.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.66);
    tick.lineTo(r.left() + r.width() * 0.71, r.top() + r.height() * 0.37);
    p.setPen(QPen(Palette::onAccent(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}
}

ShotThumb::ShotThumb(ShotStore& store, const Shot& shot, QWidget* parent)
    : QAbstractButton(parent), store_(store), shot_(shot) {
    setCheckable(true);
    setFixedHeight(cellHeight);
    setMouseTracking(false);
    setToolTip(Fmt::stamp(shot_.date));
    setAccessibleName(L("截图 ") + Fmt::stamp(shot_.date));
    // The mouse handlers below and the base class's Space key both end in clicked, so this is the
    // one place where a cell toggles its pick. nextCheckState() is empty, so the click itself
    // leaves the checked flag alone.
    connect(this, &QAbstractButton::clicked, this, [this] { store_.toggle(shot_.path); });
    refresh();
}

void ShotThumb::refresh() {
    const bool picked = store_.picked().contains(shot_.path);
    // setChecked() does not emit clicked, so taking the flag from the store cannot toggle the pick
    // again.
    setChecked(picked);
    setAccessibleDescription(picked ? L("已选中") : L("未选"));
    update();
}

bool ShotThumb::isDrag(QPoint from, QPoint to) {
    const QPoint d = to - from;
    // Exactly 10 px is still a click: a move by (6, 8) measures 10 and stays one, (8, 7) measures
    // about 10.6 and is a drag.
    return std::hypot(double(d.x()), double(d.y())) > dragDistance;
}

QList<QPoint> ShotThumb::fanOffsets(int count) {
    QList<QPoint> out;
    for (int i = 0; i < count; ++i) out << QPoint(8 * qMin(i, 5), 8 * qMin(i, 5));
    return out;
}

QString ShotThumb::exportKey(const QStringList& paths, bool redact) {
    QStringList lines{redact ? QStringLiteral("true") : QStringLiteral("false")};
    for (const QString& p : paths) {
        const QFileInfo f(p);
        const bool known = f.exists();
        // A missing file gets size -1 and time 0, so its going or coming back changes the key.
        // Seventeen digits keep the milliseconds; with the default six, every time near
        // 1700000000.123 would read "1.7e+09" and a rewritten file of the same size would go
        // unnoticed.
        lines << p + '|' + QString::number(known ? f.size() : -1) + '|' +
                     QString::number(known ? f.lastModified().toMSecsSinceEpoch() / 1000.0 : 0.0, 'g', 17);
    }
    return lines.join('\n');
}

void ShotThumb::paintEvent(QPaintEvent*) {
    if (!Offscreen::active) warmExport();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF card = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(card, 10, 10);
    p.save();
    p.setClipPath(shape);
    p.fillRect(card, Palette::surface());
    const QImage image = store_.thumbs().value(shot_.path);
    if (!image.isNull()) {
        // Fills the card and lets the clip cut the overflow: a 160 x 90 image on a 200 x 120 card
        // grows to about 213 x 120 and loses some 7 px on either side.
        const QSizeF fill = QSizeF(image.size()).scaled(card.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(card.center() - QPointF(fill.width() / 2, fill.height() / 2), fill), image);
    }
    p.restore();
    const bool picked = isChecked();
    const double w = picked ? 3 : 1;
    QPainterPath border;
    // A pen straddles its path, so the path moves in by half the pen's width and its radius
    // shrinks as much. With the 3 px picked border that is 1.5 px and a radius of 8.5, and the
    // outer edge still follows the card's radius of 10.
    border.addRoundedRect(card.adjusted(w / 2, w / 2, -w / 2, -w / 2), 10 - w / 2, 10 - w / 2);
    p.setPen(QPen(picked ? Palette::brand() : Palette::line(), w));
    p.setBrush(Qt::NoBrush);
    p.drawPath(border);
    if (picked) drawCheck(p, QRectF(card.right() - 6 - 22, card.top() + 6, 22, 22));

    QFont chipFont = Typo::label();
    p.setFont(chipFont);
    const QString time = QLocale().toString(shot_.date, QStringLiteral("MM-dd HH:mm"));
    const QRectF text = QFontMetricsF(chipFont).boundingRect(time);
    const QRectF chip(card.left() + 6, card.bottom() - 6 - text.height() - 4, text.width() + 12, text.height() + 4);
    p.setPen(Qt::NoPen);
    QColor back = Palette::paper();
    back.setAlphaF(0.78);
    p.setBrush(back);
    p.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    p.setPen(Palette::ink());
    p.drawText(chip, Qt::AlignCenter, time);
}

void ShotThumb::warmExport() {
    const QStringList files = store_.dragSet(shot_.path);
    const bool redact = Prefs::redactSecrets();
    const QString key = exportKey(files, redact);
    if (files.isEmpty()) return;
    // The same set needs no second run while one is going or while its files still exist. When the
    // last run gave no result, or a prepared file has since been deleted, it falls through and
    // prepares again, so the next paint or press is also the retry.
    if (key == readyKey_) {
        if (preparing_) return;
        if (readyFiles_ && std::all_of(readyFiles_->begin(), readyFiles_->end(),
                                       [](const QString& f) { return QFileInfo::exists(f); }))
            return;
    }
    // All three members are set before prepare() is called: with masking off the callback runs
    // inside that call, compares readyKey_ and clears preparing_, and a later assignment would
    // undo it.
    readyKey_ = key;
    readyFiles_.reset();
    preparing_ = std::make_shared<int>(0);
    QPointer<ShotThumb> self(this);
    prepare(self, files, redact, key, preparing_, [self](const QString& k, std::optional<QStringList> result) {
        if (!self || self->readyKey_ != k) return;
        self->readyFiles_ = std::move(result);
        self->preparing_.reset();
    });
}

void ShotThumb::mousePressEvent(QMouseEvent* event) {
    if (UpdateSafety::restarting() || event->button() != Qt::LeftButton) return;
    warmExport();
    // The base class is not called, so down_ alone records a press that may still become a click;
    // mouseReleaseEvent() calls click() itself.
    down_ = event->position().toPoint();
}

void ShotThumb::mouseMoveEvent(QMouseEvent* event) {
    if (!down_ || !isDrag(*down_, event->position().toPoint())) return;
    down_.reset();  // from here the press cannot end as a click
    startDrag();
}

void ShotThumb::mouseReleaseEvent(QMouseEvent*) {
    if (down_) click();
    down_.reset();
}

// Qt sends the leave of one widget before the enter of the next, so moving straight between two
// cells ends with the new one hovered.
void ShotThumb::enterEvent(QEnterEvent*) { store_.setHovered(shot_.path); }

void ShotThumb::leaveEvent(QEvent*) { store_.setHovered(std::nullopt); }

void ShotThumb::startDrag() {
    const QStringList files = store_.dragSet(shot_.path);
    if (files.isEmpty()) return;
    // Computed again because the picks, the masking setting or a file may have changed since the
    // press.
    const QString key = exportKey(files, Prefs::redactSecrets());
    const bool ready = key == readyKey_ && readyFiles_ &&
                       std::all_of(readyFiles_->begin(), readyFiles_->end(), [](const QString& f) { return QFileInfo::exists(f); });
    // This gesture ends here: down_ is already cleared, so neither more movement nor the release
    // does anything, and the user has to press again.
    if (!ready) {
        warmExport();
        Toast::shared().show(L("正在检查图片，请稍后再次拖动。"), QGuiApplication::primaryScreen());
        return;
    }
    // Without this token no drag starts. Once it is given, each path must reach end() below, so no
    // return may be added in between.
    const std::optional<QUuid> work = UpdateSafety::begin();
    if (!work) return;
    QList<QUrl> urls;
    for (const QString& f : *readyFiles_) urls << QUrl::fromLocalFile(f);
    HandOuts::shared().add(*readyFiles_);
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    QPointer<ShotThumb> self(this);
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // Thumbnails are stored under the screenshots' own paths, so the picture is made from `files`
    // while the URLs carry the ready ones.
    const QPixmap picture = dragPicture(files);
    drag->setPixmap(picture);
    // The front picture is half the cell's size, so a quarter of the cell is its centre: (50, 30)
    // for a 200 x 120 cell.
    drag->setHotSpot(QPoint(width() / 4, height() / 4));
    // exec() runs its own event loop, in which the cell can be repainted or even deleted. The URLs
    // were therefore copied beforehand, end() uses just a local, and `self` is tested before any
    // member is touched.
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    UpdateSafety::end(*work);
    // Let go over its own cell with nobody taking it: a click.
    if (self && done == Qt::IgnoreAction && rect().contains(mapFromGlobal(QCursor::pos()))) click();
}

QPixmap ShotThumb::dragPicture(const QStringList& paths) const {
    const QSize item(qMax(1, width() / 2), qMax(1, height() / 2));
    const QList<QPoint> offsets = fanOffsets(int(paths.size()));
    const QPoint last = offsets.isEmpty() ? QPoint() : offsets.last();
    const qreal ratio = devicePixelRatioF();
    // The last offset is the largest, so it sets the size: three files from a 200 x 120 cell need
    // 116 x 76, or 232 x 152 pixels at a ratio of 2.
    QPixmap out((QSizeF(item.width() + last.x(), item.height() + last.y()) * ratio).toSize());
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Back to front, so that the first file ends up on top.
    for (int i = int(paths.size()) - 1; i >= 0; --i) {
        const QRect at(offsets[i], item);
        const QImage thumb = store_.thumbs().value(paths[i]);
        if (thumb.isNull())
            p.fillRect(at, Palette::surface());
        else
            p.drawImage(at, thumb.scaled(item * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        p.setPen(QPen(Palette::line(), 1));
        // A 1 px outline reaches one pixel beyond its rectangle at the right and bottom; shrinking
        // it keeps those sides inside the picture.
        p.drawRect(at.adjusted(0, 0, -1, -1));
    }
    return out;
}
