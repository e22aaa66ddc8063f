/*
 * Turns the pixels under a mark into one short line of text. The mark's area in points is scaled
 * to pixels, clipped to the image, cut out, enlarged when coarse and recognised; the lines are
 * then trimmed, joined and shortened. A step that leaves nothing to read ends in nullopt, so a
 * caller gets a non-empty line or nothing.
 */
#include "capture/MarkReader.h"

#include "platform/TextRecognizer.h"

#include <QTextBoundaryFinder>
#include <cmath>

namespace MarkReader {
namespace {

// Screen text is small; the recogniser reads best at about three pixels per point.
constexpr double readingDensity = 3.0;

QString trimmedBlanks(QString s) {
    while (!s.isEmpty() && (s.front() == ' ' || s.front() == '\t')) s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t')) s.chop(1);
    return s;
}

// The first n grapheme clusters, or the whole text when it has no more.
std::optional<QString> firstClusters(const QString& text, int n) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // nullopt tells summary that no cut is needed: with n = 80, a text of exactly 80 clusters has
    // its 80th boundary at its end and stays whole, without an ellipsis.
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary())
        if (++count == n) return at == text.size() ? std::nullopt : std::optional<QString>(text.left(at));
    return std::nullopt;
}

}  // namespace

QRectF area(const Mark& mark) {
    const QRectF r = mark.rect;
    if (mark.isPoint()) return QRectF(r.x() - pointWidth / 2, r.y() - pointHeight / 2, pointWidth, pointHeight);
    return r.adjusted(-grow, -grow, grow, grow);
}

std::optional<QString> summary(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines) {
        const QString t = trimmedBlanks(line);
        if (!t.isEmpty()) kept.append(t);
    }
    if (kept.isEmpty()) return std::nullopt;
    const QString joined = kept.join(QStringLiteral(" / "));
    if (auto cut = firstClusters(joined, maxLength)) return *cut + QStringLiteral("…");
    return joined;
}

std::optional<QString> read(const QImage& screen, double pxPerPt, const Mark& mark) {
    return read(screen, pxPerPt, mark, [](const QImage& image) { return TextRecognizer::lines(image); });
}

std::optional<QString> read(const QImage& screen, double pxPerPt, const Mark& mark, const Recognize& recognize) {
    // The negated comparison also turns away NaN, which `pxPerPt <= 0` would let through.
    if (screen.isNull() || !(pxPerPt > 0)) return std::nullopt;
    const QRectF a = area(mark);
    const QRectF pixels(a.x() * pxPerPt, a.y() * pxPerPt, a.width() * pxPerPt, a.height() * pxPerPt);
    // toAlignedRect rounds outwards, so partly covered pixels stay in; the intersection keeps
    // copy() from padding the piece beyond the image.
    const QRect cut = pixels.toAlignedRect().intersected(screen.rect());
    if (cut.isEmpty()) return std::nullopt;
    QImage piece = screen.copy(cut);
    if (piece.isNull()) return std::nullopt;
    if (pxPerPt < readingDensity) {
        // At 2 pixels per point f is 1.5, so a point mark's 480 x 160 pixel piece is read at 720 x
        // 240.
        const double f = readingDensity / pxPerPt;
        piece = piece.scaled(int(std::round(piece.width() * f)), int(std::round(piece.height() * f)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const std::optional<QStringList> lines = recognize(piece);
    if (!lines) return std::nullopt;
    return summary(*lines);
}

}  // namespace MarkReader
