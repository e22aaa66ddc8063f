// Who may capture, the marked figure and the clipboard fallback. The fallback is held on a pasteboard
// of the run's own, never on the user's clipboard.
#include "base/PngBytes.h"
#include "capture/PointImage.h"
#include "capture/PointSession.h"
#include "checks/reliability/ReliabilityRun.h"
#include "delivery/Paster.h"
#include "platform/memory/MemoryPasteboard.h"

#include <QImage>

namespace {

void captureRule(ReliabilityRun& run) {
    run.check(PointSession::mayCapture(true, false), "offline local capture works without account");
    run.check(!PointSession::mayCapture(false, false), "online local capture still requires account");
    run.check(PointSession::mayCapture(false, true), "online authorized local capture remains available");
}

void markedFigure(ReliabilityRun& run) {
    QImage screen(800, 600, QImage::Format_ARGB32_Premultiplied);
    if (screen.isNull()) return run.check(false, "synthetic capture context created");
    screen.fill(QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    Mark mark;
    mark.number = 1;
    mark.rect = QRectF(220, 180, 100, 80);
    const QList<Mark> marks{mark};

    PointImage::Options markedOptions;
    markedOptions.figure = 1;
    const auto marked = PointImage::make(screen, QSizeF(800, 600), marks, markedOptions);
    PointImage::Options plainOptions;
    plainOptions.drawMarks = false;
    const auto plain = PointImage::make(screen, QSizeF(800, 600), marks, plainOptions);

    run.check(marked && !QImage::fromData(*marked).isNull(), "synthetic capture renders to a valid marked PNG");
    run.check(marked && plain && *marked != *plain, "synthetic screenshot contains drawn annotation");
}

// The smallest real PNG: the holder keeps image bytes only when they decode as an image.
QByteArray onePixelPng() {
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::white);
    return pngBytes(pixel).value_or(QByteArray());
}

void clipboardFallback(ReliabilityRun& run) {
    MemoryPasteboard board;
    const QByteArray image = onePixelPng();
    Paster::hold(image, QStringLiteral("synthetic"), board);
    const PasteItem item = board.read();
    run.check(item.png == image && item.text == QStringLiteral("synthetic"),
              "fallback pasteboard preserves synthetic image and text together");
    // The run ends long before anything could re-paste it, but the bundle names a board that is gone.
    Paster::clearBundle();
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> capture(ReliabilityRun& run) {
    captureRule(run);
    markedFigure(run);
    clipboardFallback(run);
    co_return;
}
}
