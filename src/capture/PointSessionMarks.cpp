// The marks of the capture on screen: numbering, undo and redo, text under each mark, the payload
// the cloud stream gets, and the figure rendered ahead of key up.
#include "capture/PointSession.h"
#include "capture/Settled.h"
#include "base/FutureOn.h"

#include "platform/TextRecognizer.h"

#include <QtConcurrent>
#include <cmath>

namespace {
double twoDecimals(double v) { return std::round(v * 100.0) / 100.0; }
}

void PointSession::addMark(const QRectF& rect, const QList<QPointF>& stroke) {
    // Numbers run from 1 without gaps. Undoing mark 3 lets the next new mark be 3 again, and
    // clearing redoMarks_ below keeps the undone one from coming back with the same number.
    const qint64 n = marks_.size() + 1;
    const double at = recording_ ? ports_->recorder->startedAt().msecsTo(QDateTime::currentDateTime()) / 1000.0 : 0.0;
    const Mark mark{n, rect, at, stroke};
    marks_.append(mark);
    redoMarks_.clear();
    marksChanged();
    if (!grab_ || !screen_) return;

    const double scale = pxPerPt();
    const qint64 gen = session_;
    auto ports = ports_;
    QPointer<PointSession> self(this);
    // A QFuture holds one continuation, so this attaches to the future from follow() and leaves
    // grab_ for later marks and the release.
    QFuture<QImage> grab = follow(*grab_);
    // Read on a recognition thread itself: no pool thread waits for another pool.
    QFuture<QString> read = grab.then(TextRecognizer::threads(), [ports, scale, mark](QImage image) -> QString {
        if (image.isNull()) return {};
        return ports->figure->readMark(image, scale, mark).value_or(QString());
    });
    FutureOn::then(this, read, [self, gen, mark](QString text) {
        // The mark may have been undone, or another capture begun, while the text was being read.
        if (!self || text.isEmpty() || self->session_ != gen || !self->marks_.contains(mark)) return;
        self->markText_.insert(mark.number, text);
        if (self->screen_ && self->cloud_) self->cloud_->marks(self->boxes(self->marks_, self->points(), self->pxPerPt()));
    });
}

void PointSession::undoMark() {
    if (marks_.isEmpty()) return;
    const Mark last = marks_.takeLast();
    redoMarks_.append(last);
    markText_.remove(last.number);
    marksChanged();
}

void PointSession::redoMark() {
    if (redoMarks_.isEmpty()) return;
    // After undoing 3 and then 2, this brings back 2 first, so marks_ stays in number order.
    marks_.append(redoMarks_.takeLast());
    marksChanged();
}

void PointSession::clearMarks() {
    if (marks_.isEmpty() && redoMarks_.isEmpty()) return;
    marks_.clear();
    redoMarks_.clear();
    markText_.clear();
    marksChanged();
}

void PointSession::marksChanged() {
    if (overlay_) {
        overlay_->setMarks(marks_);
        overlay_->setUndoRedo(!marks_.isEmpty(), !redoMarks_.isEmpty());
    }
    if (screen_ && cloud_) cloud_->marks(boxes(marks_, points(), pxPerPt()));
    // The marks are stored beside the render so that the release can tell whether it still fits
    // what was drawn last.
    if (!marks_.isEmpty() && grab_ && screen_) drawn_ = Release::Drawn{marks_, renderLater(marks_)};
    else drawn_.reset();
}

// Expects grab_ to be set, as marksChanged() checks. Everything the worker needs is copied first,
// so it does not read the session from another thread.
QFuture<QByteArray> PointSession::renderLater(const QList<Mark>& marks) const {
    auto ports = ports_;
    const QSizeF size = points();
    const qint64 figure = figure_;
    const QString lang = outputLanguage_;
    QFuture<QImage> grab = follow(*grab_);
    return grab.then(QtFuture::Launch::Async, [ports, size, marks, figure, lang](QImage image) -> QByteArray {
        if (image.isNull()) return {};
        return ports->figure->render(image, size, marks, figure, lang).value_or(QByteArray());
    });
}

QJsonArray PointSession::boxes(const QList<Mark>& marks, QSizeF pts, double pixelsPerPoint) const {
    QJsonArray out;
    if (marks.isEmpty()) return out;
    const QRectF crop = ports_->figure->cropRect(pts, marks);
    // Keeps the longer side within 2000 pixels without going above the screen's own ratio. At
    // ratio 2, a crop of 1600 by 900 points gets min(1.25, 2) = 1.25, so a box 100 points from its
    // left edge lands at 125; a crop of 500 by 300 gets min(4, 2) = 2.
    const double scale = std::min(2000.0 / std::max(crop.width(), crop.height()), pixelsPerPoint);
    auto px = [scale](double v) { return qint64(std::round(v * scale)); };
    for (const Mark& m : marks) {
        QJsonObject entry{{"n", m.number},
                          {"t", twoDecimals(m.at)},
                          {"box", QJsonArray{px(m.rect.x() - crop.x()), px(m.rect.y() - crop.y()), px(m.rect.width()),
                                             px(m.rect.height())}}};
        if (markText_.contains(m.number)) entry["ocr"] = markText_.value(m.number);
        out.append(entry);
    }
    return out;
}

void PointSession::numberFigure(const std::optional<QString>& focusedText) {
    // Without a place the app is left unset rather than given as an empty name.
    const std::optional<QString> app = place_ ? std::optional<QString>(place_->app) : std::nullopt;
    const auto next = ports_->figure->nextFigure(focusedText, lastFigure_, app, QDateTime::currentDateTime());
    figure_ = next.first;
    breakLine_ = next.second;
}
