/*
 * Paints a complete history window directly with a QPainter: a coloured rail on the left, a header
 * row and two columns of record cards. paint() clips to the window's rounded outline, then draws
 * background, rail, header and cards in that order. The geometry flows downward: the header
 * returns its bottom edge, where the cards start, and each card returns its height, which places
 * the next one in its column. Nothing is kept between calls, so each paint measures its texts
 * again.
 */
#include "mockups/BoardWindowSignal.h"

#include "mockups/BoardMarkedText.h"
#include "mockups/BoardPalette.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardRecord.h"
#include "mockups/BoardShot.h"
#include "mockups/MockPaint.h"

using MockPaint::faded;
using MockPaint::sys;

namespace P = BoardPalette;
using MockPaint::Text;

namespace {

// The widths add up to the whole window: 64 rail + 32 margin + 448 card + 16 gap + 448 card + 32
// margin = 1040. Changing one of them means taking the difference from another.
constexpr double rail = 64, cardWidth = 448;

struct Signal {
    const Brand& b;

    void icon(QPainter& p, double top, const QString& symbol, bool on) const {
        // Centres the 39.6-point plate in the rail, leaving 12.2 points on either side.
        const QRectF r((rail - 39.6) / 2, top, 39.6, 39.6);
        if (on) MockPaint::fill(p, MockPaint::rounded(r, b.rowRadius), faded(b.onAccent, 0.18));
        MockPaint::symbol(p, symbol, QRectF(r.center() - QPointF(9, 9), QSizeF(18, 18)), faded(b.onAccent, on ? 1 : 0.72));
    }

    void railColumn(QPainter& p) const {
        const double h = BoardWindowSignal::size.height();
        p.fillRect(QRectF(0, 0, rail, h), b.side);
        const QColor lights[] = {P::close(), P::minimize(), P::zoom()};
        p.save();
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 3; ++i) {
            p.setBrush(lights[i]);
            // Three 12-point discs at a step of 18 span 48 points, so subtracting 48 centres the
            // group and puts the first disc at x = 8.
            p.drawEllipse(QRectF((rail - 48) / 2 + i * 18, 20, 12, 12));
        }
        p.restore();
        // The first icon starts at 62: 20 above the lights, 12 for the lights themselves, then 30
        // of space.
        double y = 20 + 12 + 20 + 10;
        for (const auto& [symbol, on] : {std::pair{"clock.fill", true}, {"photo.on.rectangle.angled", false}, {"character.book.closed", false}}) {
            icon(p, y, QString::fromLatin1(symbol), on);
            y += 39.6 + 10;
        }
        // Placed from the bottom edge, not after the other icons: 650 - 20 - 39.6 gives a top of
        // 590.4.
        icon(p, h - 20 - 39.6, QStringLiteral("gearshape"), false);
    }

    // Draws the title from the left and the controls from the right, each centred vertically in
    // the row, and returns the row's bottom edge.
    double header(QPainter& p, double left, double right, double top) const {
        const Text title{QStringLiteral("记录"), MockPaint::font(b.display, 34, QFont::Bold, b.tracking), b.ink};
        // The row is never lower than the 36-point search disc, even if the title's font measures
        // less.
        const double h = std::max(title.size().height(), 36.0);
        title.draw(p, QPointF(left, top + (h - title.size().height()) / 2));
        double x = right - 36;
        const QRectF search(x, top + (h - 36) / 2, 36, 36);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(b.raised);
        p.drawEllipse(search);
        p.restore();
        MockPaint::symbol(p, QStringLiteral("magnifyingglass"), QRectF(search.center() - QPointF(7, 7), QSizeF(14, 14)), b.ink);
        // Listed from right to left, because x moves leftwards from the search disc; on screen the
        // last entry comes first.
        const struct { const char* title; bool on; } chips[] = {{"只有话", false}, {"带图", false}, {"全部", true}};
        for (const auto& c : chips) {
            const Text t{QString::fromUtf8(c.title), sys(13, QFont::Medium), c.on ? b.onAccent : b.ink};
            const QSizeF ts = t.size();
            // Moves past the 8-point gap and the chip's full width, which is the text plus 12
            // points of padding on both sides.
            x -= 8 + ts.width() + 24;
            const QRectF r(x, top + (h - ts.height() - 12) / 2, ts.width() + 24, ts.height() + 12);
            MockPaint::fill(p, MockPaint::rounded(r, -1), c.on ? b.ink : b.raised);
            t.draw(p, r.topLeft() + QPointF(12, 6));
        }
        return top + h;
    }

    double card(QPainter& p, const BoardRecord& r, QPointF at) const {
        const BoardMarkedText text{r.text, b, 14};
        const Text meta{r.app + QStringLiteral(" · ") + r.time, sys(12, QFont::Medium), b.ink3};
        const double picture = r.shot ? 170.5 : 0;
        // The height has to be known before drawing because it shapes the rounded clip. The same
        // 20 and 10 point steps are repeated below where the text and the meta line are placed, so
        // both places must change together.
        const double h = picture + 20 + text.height(cardWidth - 40) + 10 + meta.size().height() + 20;
        const QRectF box(at, QSizeF(cardWidth, h));
        MockPaint::clipped(p, MockPaint::rounded(box, b.cardRadius), [&](QPainter& q) {
            q.fillRect(box, b.raised);
            if (r.shot) {
                const BoardShot page(b, *r.shot, 2);
                // A second clip limits the page to the picture strip, so a scaled page taller than
                // the strip cannot run into the text below.
                MockPaint::clipped(q, [&] { QPainterPath path; path.addRect(QRectF(at, QSizeF(cardWidth, picture))); return path; }(),
                                   [&](QPainter& s) { boardScaled(s, at, BoardShot::size, cardWidth, [&](QPainter& t) { page.paint(t); }); });
            }
            const double y = at.y() + picture + 20;
            text.paint(q, QPointF(at.x() + 20, y), cardWidth - 40);
            meta.draw(q, QPointF(at.x() + 20, y + text.height(cardWidth - 40) + 10));
        });
        return h;
    }
};

}  // namespace

void BoardWindowSignal::paint(QPainter& p) const {
    const QRectF all(QPointF(0, 0), size);
    const Signal s{brand};
    MockPaint::clipped(p, MockPaint::rounded(all, brand.windowRadius), [&](QPainter& q) {
        q.fillRect(all, brand.base);
        s.railColumn(q);
        const double left = rail + 32, right = size.width() - 32;
        const double top = s.header(q, left, right, 32) + 20;
        const auto& records = BoardRecord::today();
        for (int column = 0; column < 2; ++column) {
            double y = top;
            // Column 0 takes records 0, 2, 4 and column 1 takes 1, 3, 5. Each column keeps its own
            // y, so cards of different heights stack without holes; cards below the window's
            // bottom are cut by the clip.
            for (int i = column; i < records.size(); i += 2) y += s.card(q, records[i], QPointF(left + column * (cardWidth + 16), y)) + 16;
        }
    });
    // Drawn last and outside the clip, so that neither the rail nor a card covers the window's
    // edge line.
    MockPaint::strokeInside(p, all, brand.windowRadius, brand.line);
}
