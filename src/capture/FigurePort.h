#pragma once
// The frozen frame, the overlay and the figure of a capture.
#include "base/MarkShape.h"
#include "capture/CaptureOverlay.h"
#include "capture/Mark.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QScreen;

class FigurePort {
public:
    virtual ~FigurePort() = default;

    // Our other windows that must not appear in a frozen frame (the shared toast panel), and whether
    // one of them is on screen now.
    virtual QList<quint64> ownWindows() = 0;
    virtual bool ownWindowsShown() = 0;
    virtual std::unique_ptr<CaptureOverlay> makeOverlay(QScreen* screen) = 0;
    // The frozen frame without the given windows; a null image when the grab failed. Never cancelled.
    virtual QFuture<QImage> grabScreen(QScreen* screen, QList<quint64> excluding) = 0;
    virtual bool redactSecrets() = 0;
    // Privacy masking of the figure's source, started on the GUI thread; nothing when it must not leave.
    virtual QFuture<std::optional<QImage>> mask(const QImage& frame) = 0;
    // Shows that masking is still being prepared while the figure waits for it; the returned function
    // takes the hint away. Empty when no hint is due.
    virtual std::function<void()> maskingHint(QScreen* screen) = 0;

    virtual MarkShape shape() = 0;
    virtual void setShape(MarkShape shape) = 0;
    // The text under a mark; called on a recognition thread.
    virtual std::optional<QString> readMark(const QImage& frame, double pxPerPt, const Mark& mark) = 0;
    // Called on a worker thread.
    virtual std::optional<QByteArray> render(const QImage& frame, QSizeF points, const QList<Mark>& marks, qint64 figure,
                                             const QString& language) = 0;
    virtual QRectF cropRect(QSizeF points, const QList<Mark>& marks) = 0;
    // Where on the screen the figure was taken, for the record; worked out on a worker thread, as it
    // encodes and keeps a crop of the frame.
    virtual QFuture<QJsonObject> spot(const QImage& frame, QScreen* screen, const QList<Mark>& marks) = 0;
    virtual QString figureLabel(const QString& language, qint64 n) = 0;

    struct LastFigure {
        qint64 n = 0;
        QDateTime at;
        std::optional<QString> app;
    };
    // (figure number, new paragraph) from the focused box's text, or from the last figure of this session.
    virtual std::pair<qint64, bool> nextFigure(const std::optional<QString>& focused, const std::optional<LastFigure>& last,
                                               const std::optional<QString>& app, const QDateTime& now) = 0;
};
