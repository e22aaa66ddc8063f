#pragma once
#include "capture/FigurePort.h"

// The frozen frame, the overlay and the figure in the running application: the screen grab, the
// masking gate, the mark reader and the figure renderer.
class LiveFigure : public FigurePort {
public:
    QList<quint64> ownWindows() override;
    bool ownWindowsShown() override;
    std::unique_ptr<CaptureOverlay> makeOverlay(QScreen* screen) override;
    QFuture<QImage> grabScreen(QScreen* screen, QList<quint64> excluding) override;
    bool redactSecrets() override;
    QFuture<std::optional<QImage>> mask(const QImage& frame) override;
    std::function<void()> maskingHint(QScreen* screen) override;
    MarkShape shape() override;
    void setShape(MarkShape shape) override;
    std::optional<QString> readMark(const QImage& frame, double pxPerPt, const Mark& mark) override;
    std::optional<QByteArray> render(const QImage& frame, QSizeF points, const QList<Mark>& marks, qint64 figure,
                                     const QString& language) override;
    QRectF cropRect(QSizeF points, const QList<Mark>& marks) override;
    QFuture<QJsonObject> spot(const QImage& frame, QScreen* screen, const QList<Mark>& marks) override;
    QString figureLabel(const QString& language, qint64 n) override;
    std::pair<qint64, bool> nextFigure(const std::optional<QString>& focused, const std::optional<LastFigure>& last,
                                       const std::optional<QString>& app, const QDateTime& now) override;
};
