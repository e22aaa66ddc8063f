#include "shots/PrivacyEngineCheck.h"

#include "base/Paths.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/Redactor.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

namespace PrivacyEngineCheck {

QImage image() {
    // Straight from the shipped file: no font database, so the same pixels on every machine and thread.
    const QRawFont font(Paths::dataDir() + QStringLiteral("/fonts/Geist-Regular.ttf"), 30);
    if (!font.isValid()) return QImage();
    const QString text = QString::fromLatin1(address);
    QList<quint32> glyphs = font.glyphIndexesForString(text);
    QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    QPointF pen;
    for (const QPointF& a : advances) {
        positions.append(pen);
        pen += a;
    }
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);

    QImage out(5120, 2880, QImage::Format_RGB32);
    if (out.isNull()) return out;
    out.fill(Qt::white);
    QPainter p(&out);
    p.setPen(Qt::black);
    // Baselines from 120 to 2640 px above the bottom edge in steps of 420; from 100 to 4300 px across
    // in steps of 1050: 7 rows of 5.
    for (int up = 120; up <= 2700; up += 420)
        for (int x = 100; x <= 4300; x += 1050) p.drawGlyphRun(QPointF(x, out.height() - up), run);
    p.end();
    return out;
}

bool run(const std::shared_ptr<PrivacyScanCancellation>& cancellation) {
    if (cancellation && cancellation->isCancelled()) return false;
    const QImage sample = image();
    if (sample.isNull()) return false;
    const auto masked = Redactor::checked(sample, cancellation);
    if (!masked || (cancellation && cancellation->isCancelled())) return false;
    return masked->count > copies - 1;
}

}
