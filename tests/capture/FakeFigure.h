#pragma once
// The frozen frame, overlay and figure of a capture in memory: a 64 × 64 frame, an overlay that
// remembers what it was told, and a figure named after its number and mark count.
#include "capture/FigurePort.h"

#include <QColor>
#include <QFuture>

struct FakeOverlay : CaptureOverlay {
    bool prepared = false, shown = false, out = false;
    int* alive = nullptr;  // the figure's count of overlays not yet destroyed
    ~FakeOverlay() override {
        if (alive) --*alive;
    }
    QString caption, heard, outputLanguage;
    QStringList offered;
    QList<Mark> marks;
    std::pair<bool, bool> undoRedo;
    quint64 windowId() const override { return 42; }
    void prepare() override { prepared = true; }
    void show(const QImage& frame) override {
        shown = true;
        backdrop = frame;
    }
    QImage backdrop;
    void orderOut() override { out = true; }
    void setMarks(const QList<Mark>& m) override { marks = m; }
    void setShape(MarkShape) override {}
    void setCaption(const QString& c) override { caption = c; }
    bool listening = false;
    void setListening(bool on) override { listening = on; }
    void setHeard(const QString& t) override { heard = t; }
    void setUndoRedo(bool u, bool r) override { undoRedo = {u, r}; }
    void pushLevel(float) override {}
    void setOutputLanguage(const QString& lang) override { outputLanguage = lang; }
    void setOutputLanguages(const QStringList& langs, bool) override { offered = langs; }
};

struct FakeFigure : FigurePort {
    bool grabOk = true;
    bool redact = false;
    QList<quint64> own;
    bool ownShown = false;
    QList<quint64> excluded;  // what the last grab left out
    int grabs = 0;
    std::function<QImage()> frame;  // what a grab yields; else a plain 64 x 64 picture
    FakeOverlay* overlay = nullptr;  // the last one made
    int overlaysMade = 0, overlaysAlive = 0;
    std::optional<QRectF> crop;  // else the whole screen
    // The figure from a frame; by default "PNG<figure>x<marks>". Runs on a worker thread.
    std::function<std::optional<QByteArray>(const QImage&, const QList<Mark>&, qint64, const QString&)> draw =
        [](const QImage&, const QList<Mark>& marks, qint64 figure, const QString&) {
            return std::optional<QByteArray>(QByteArray("PNG") + QByteArray::number(figure) + "x" + QByteArray::number(marks.size()));
        };
    // Masking; by default it fails, so nothing leaves.
    std::function<QFuture<std::optional<QImage>>(const QImage&)> masking = [](const QImage&) {
        return QtFuture::makeReadyFuture(std::optional<QImage>());
    };
    std::function<std::function<void()>(QScreen*)> hint = [](QScreen*) { return std::function<void()>(); };
    std::function<QString(const QString&, qint64)> label = [](const QString&, qint64 n) { return QStringLiteral("图%1").arg(n); };

    QList<quint64> ownWindows() override { return own; }
    bool ownWindowsShown() override { return ownShown; }
    std::unique_ptr<CaptureOverlay> makeOverlay(QScreen*) override {
        auto o = std::make_unique<FakeOverlay>();
        overlay = o.get();
        o->alive = &overlaysAlive;
        ++overlaysMade;
        ++overlaysAlive;
        return o;
    }
    QFuture<QImage> grabScreen(QScreen*, QList<quint64> excluding) override {
        excluded = excluding;
        ++grabs;
        if (!grabOk) return QtFuture::makeReadyFuture(QImage());
        return QtFuture::makeReadyFuture(frame ? frame() : QImage(64, 64, QImage::Format_ARGB32));
    }
    bool redactSecrets() override { return redact; }
    QFuture<std::optional<QImage>> mask(const QImage& frame) override { return masking(frame); }
    std::function<void()> maskingHint(QScreen* screen) override { return hint(screen); }
    MarkShape shape() override { return MarkShape::box; }
    void setShape(MarkShape) override {}
    std::optional<QString> readMark(const QImage&, double, const Mark& m) override { return QStringLiteral("OCR%1").arg(m.number); }
    std::optional<QByteArray> render(const QImage& frame, QSizeF, const QList<Mark>& marks, qint64 figure,
                                     const QString& language) override {
        return draw(frame, marks, figure, language);
    }
    QRectF cropRect(QSizeF points, const QList<Mark>&) override { return crop.value_or(QRectF(QPointF(), points)); }
    std::function<void()> onSpot = [] {};
    QJsonObject spot(const QImage&, QScreen*, const QList<Mark>&) override {
        onSpot();
        return {};
    }
    QString figureLabel(const QString& language, qint64 n) override { return label(language, n); }
    // The next number within fifteen minutes of the last figure, on a new paragraph in the same program.
    std::pair<qint64, bool> nextFigure(const std::optional<QString>&, const std::optional<LastFigure>& last,
                                       const std::optional<QString>& app, const QDateTime& now) override {
        if (last && last->at.secsTo(now) < 900) return {last->n + 1, last->app == app};
        return {1, false};
    }
};
