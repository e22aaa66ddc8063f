/*
 * Assembles a whole brand board from top to bottom: header, web site, then the history window
 * beside the capture panel. The parts draw from their own origin, so `paint` translates the
 * painter for each and restores it afterwards. `size` adds up the same heights and gaps that
 * `paint` steps through, and the two have to stay in agreement.
 */
#include "mockups/BoardView.h"

#include "mockups/BoardPalette.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardSite.h"
#include "mockups/BoardWindowInk.h"
#include "mockups/BoardWindowNative.h"
#include "mockups/BoardWindowSignal.h"
#include "mockups/MockPaint.h"

namespace P = BoardPalette;
using MockPaint::Text;

namespace {
// The width less both margins is 1696, exactly the site's width, and 650 is the height of the
// history windows.
constexpr double width = 1760, margin = 32, headerHeight = 76, gap = 24, windowHeight = 650;

void header(QPainter& p, const Brand& b, const QRectF& r) {
    const Text face = b.display.isEmpty() ? Text{QStringLiteral("SF Pro"), MockPaint::font({}, 21, QFont::DemiBold), P::boardInk()}
                                          : Text{b.display, MockPaint::font(b.display, 21, QFont::DemiBold), P::boardInk()};
    const QSizeF fs = face.size();
    const double swatches = 4 * 22 + 3 * 6;
    // What remains for the summary beside the swatches and face name. With a face name 100 wide:
    // 1696 - 100 - 32 - 106 - 96 = 1362.
    const double textWidth = r.width() - fs.width() - 32 - swatches - 32 - 32 - 32;
    const Text title{b.title, MockPaint::font({}, 25, QFont::Bold), P::boardInk()};
    const Text summary{b.summary, MockPaint::font({}, 14, QFont::Normal), P::boardInk2(), 0, textWidth};
    const double stack = title.size().height() + 4 + summary.size().height();
    title.draw(p, QPointF(r.left(), r.center().y() - stack / 2));
    summary.draw(p, QPointF(r.left(), r.center().y() - stack / 2 + title.size().height() + 4));

    face.draw(p, QPointF(r.right() - fs.width(), r.center().y() - fs.height() / 2));
    double x = r.right() - fs.width() - 32 - swatches;
    for (const QColor& c : {b.base, b.side, b.ink, b.accent}) {
        const QRectF dot(x, r.center().y() - 11, 22, 22);
        MockPaint::fill(p, MockPaint::rounded(dot, -1), c);
        MockPaint::strokeInside(p, dot, -1, P::shotField());
        // A 22 point dot and a gap of 6, matching the sum in `swatches`.
        x += 28;
    }
}
}  // namespace

QSizeF BoardView::size() const {
    // Comes to 32 + 76 + 24 + 620 + 24 + 650 + 32 = 1458.
    return {width, margin + headerHeight + gap + BoardSite::size.height() + gap + windowHeight + margin};
}

void BoardView::paint(QPainter& p) const {
    p.fillRect(QRectF(QPointF(0, 0), size()), P::board());
    const double inner = width - 2 * margin;
    double y = margin;
    header(p, brand, QRectF(margin, y, inner, headerHeight));
    y += headerHeight + gap;
    p.save();
    p.translate(margin, y);
    BoardSite{brand}.paint(p);
    p.restore();
    y += BoardSite::size.height() + gap;
    p.save();
    p.translate(margin, y);
    switch (brand.look) {
    case Brand::Look::native: BoardWindowNative{brand}.paint(p); break;
    case Brand::Look::ink: BoardWindowInk{brand}.paint(p); break;
    case Brand::Look::signal: BoardWindowSignal{brand}.paint(p); break;
    }
    // Adds to the translation already in force: 32 + 1040 + 24 puts the panel at 1096, just right
    // of the 1040 point window.
    p.translate(1040 + gap, 0);
    BoardPoint{brand, 2, std::nullopt, false}.paint(p);
    p.restore();
}
