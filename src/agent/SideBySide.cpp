#include "agent/SideBySide.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/PngBytes.h"
#include "base/Typo.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace SideBySide {
namespace {
void caption(QPainter& painter, const QString& text, int x) {
    painter.setFont(Typo::compareCaption());
    const QFontMetrics metrics(painter.font());
    const int baseline = (captionHeight - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(x, baseline), text);
}
}  // namespace

std::optional<QByteArray> make(const QByteArray& beforeBytes, const QByteArray& afterBytes) {
    const QImage before = QImage::fromData(beforeBytes), after = QImage::fromData(afterBytes);
    if (before.isNull() || after.isNull()) return std::nullopt;
    const int bW = before.width(), bH = before.height();
    const int aH = std::max(after.height(), 1);
    const int afterW = int(std::round(double(bH) * after.width() / aH));
    QImage canvas(bW + gap + afterW, bH + captionHeight, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return std::nullopt;
    canvas.fill(Palette::compareBack());
    {
        QPainter painter(&canvas);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.drawImage(QRect(0, captionHeight, bW, bH), before);
        painter.drawImage(QRect(bW + gap, captionHeight, afterW, bH), after);
        painter.fillRect(QRect(0, 0, bW, captionHeight), Palette::figureBack());
        painter.fillRect(QRect(bW + gap, 0, afterW, captionHeight), Palette::figureBack());
        painter.setPen(Palette::figureText());
        caption(painter, L("改前") + QStringLiteral(" · Before"), captionInset);
        caption(painter, L("改后") + QStringLiteral(" · After"), bW + gap + captionInset);
    }
    return pngBytes(canvas);
}
}
