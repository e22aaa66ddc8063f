/*
 * Draws the history window for the native look: a floating sidebar panel on the left, and a
 * toolbar, a day label and rows of captures on the right. `paint` fills the base first, then hands
 * the column's `left` and `right` edges to the toolbar and rows. Each row returns the position
 * below its separator, which becomes the top of the next. The rounded clip cuts rows that pass the
 * bottom, and the border is stroked after it.
 */
#include "mockups/BoardWindowNative.h"

#include "mockups/BoardLights.h"
#include "mockups/BoardMarkedText.h"
#include "mockups/BoardPalette.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardRecord.h"
#include "mockups/BoardShot.h"
#include "mockups/MockPaint.h"

using MockPaint::sys;

namespace P = BoardPalette;
using MockPaint::Text;

namespace {

constexpr double strip = 212 + 12;  // the sidebar panel and the 6 points of side colour around it

struct Native {
    const Brand& b;

    // The height follows the title's text plus 12, and the caller steps by the same sum, so a
    // change to the padding here has to be made in `sidebar` too.
    void item(QPainter& p, QPointF at, double width, const QString& symbol, const QString& title, bool on) const {
        const Text t{title, sys(14, on ? QFont::Medium : QFont::Normal), b.ink};
        const QRectF r(at, QSizeF(width, t.size().height() + 12));
        if (on) MockPaint::fill(p, MockPaint::rounded(r, b.rowRadius), b.line);
        MockPaint::symbol(p, symbol, QRectF(r.left() + 8, r.center().y() - 8, 18, 16), on ? b.accent : b.ink2);
        t.draw(p, QPointF(r.left() + 8 + 18 + 10, r.top() + 6));
    }

    void sidebar(QPainter& p) const {
        const double h = BoardWindowNative::size.height();
        p.fillRect(QRectF(0, 0, strip, h), b.side);
        const QRectF panel(6, 6, 212, h - 12);
        // The panel sits 6 points inside the window, so a radius smaller by 6 keeps the two
        // corners concentric.
        const double radius = b.windowRadius - 6;
        QColor shade = P::shadow();
        // Works on a local copy of the colour, scaling its own alpha so that the panel's shadow is
        // fainter than the shared one.
        shade.setAlphaF(shade.alphaF() * 0.4);
        MockPaint::shadowed(p, panel, {shade, 10, {0, 4}},
                            [&](QPainter& q) { MockPaint::fill(q, MockPaint::rounded(panel, radius), P::glass()); });
        MockPaint::strokeInside(p, panel, radius, b.line);
        const double x = panel.left() + 12, w = panel.width() - 24;
        double y = panel.top() + 12;
        BoardLights::paint(p, QPointF(x, y));
        // 12 for the height of the lights and 20 of space, so the first item starts at 18 + 32 =
        // 50.
        y += 12 + 20;
        const struct { const char* symbol; const char* title; } items[] = {
            {"clock", "记录"}, {"photo.on.rectangle.angled", "截图"}, {"character.book.closed", "词本"}};
        for (int i = 0; i < 3; ++i) {
            item(p, QPointF(x, y), w, QString::fromLatin1(items[i].symbol), QString::fromUtf8(items[i].title), i == 0);
            // Steps by an item's height, text plus 12, and a gap of 2.
            y += Text{QStringLiteral("记录"), sys(14), b.ink}.size().height() + 12 + 2;
        }
        // account footer
        const QString name = BoardWindowNative::sampleName;
        const Text full{name, sys(12, QFont::Medium), b.ink};
        const double fh = std::max(25.2, full.size().height()) + 16;
        // Anchored to the panel's bottom: 644 - 12 puts its lower edge at 632, whatever the text's
        // height.
        const QRectF footer(x, panel.bottom() - 12 - fh, w, fh);
        const QRectF avatar(footer.left() + 8, footer.center().y() - 12.6, 25.2, 25.2);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(b.line);
        p.drawEllipse(avatar);
        // The circle was drawn with no pen, and `drawText` uses the pen's colour, so a pen must be
        // set before the initial.
        p.setPen(b.ink2);
        p.setFont(sys(12, QFont::DemiBold));
        p.drawText(avatar, Qt::AlignCenter, name.left(1));
        p.restore();
        // `QRectF::right` is the true edge, left plus width, so the gap to the name is exactly 8.
        full.draw(p, QPointF(avatar.right() + 8, footer.center().y() - full.size().height() / 2));
        MockPaint::symbol(p, QStringLiteral("gearshape"), QRectF(footer.right() - 8 - 15, footer.center().y() - 7.5, 15, 15), b.ink2);
    }

    void toolbar(QPainter& p, double left, double right) const {
        const Text title{QStringLiteral("记录"), sys(17, QFont::DemiBold), b.ink};
        const Text sub{QStringLiteral("今天 4 次"), sys(11), b.ink3};
        const double stack = title.size().height() + sub.size().height();
        // The toolbar is a band 62 points high. Title and subtitle are centred in it as one block,
        // so they move together if a font's height changes.
        title.draw(p, QPointF(left + 24, (62 - stack) / 2));
        sub.draw(p, QPointF(left + 24, (62 - stack) / 2 + title.size().height()));
        const Text hint{QStringLiteral("搜索说过的话"), sys(12), b.ink3};
        const double ch = hint.size().height() + 12;
        const QRectF capsule(right - 24 - 224.4, (62 - ch) / 2, 224.4, ch);
        QColor fill = b.line;
        // Scales the line colour's alpha instead of setting it, so a colour that is already
        // translucent gets fainter still.
        fill.setAlphaF(fill.alphaF() * 0.6);
        MockPaint::fill(p, MockPaint::rounded(capsule, -1), fill);
        MockPaint::symbol(p, QStringLiteral("magnifyingglass"), QRectF(capsule.left() + 12, capsule.center().y() - 6, 12, 12), b.ink3);
        hint.draw(p, QPointF(capsule.left() + 12 + 12 + 6, capsule.top() + 6));
    }

    double row(QPainter& p, const BoardRecord& r, double left, double right, double top) const {
        const double x = left + 24, y = top + 20;
        // With a picture the text stops at 1040 - 24 - 200 = 816, 24 short of the thumbnail at
        // 840; without one it runs to 1016.
        const double textRight = right - 24 - (r.shot ? 176 + 24 : 0);
        const BoardMarkedText text{r.text, b, 14};
        // Has to use the same width as the `paint` call, since the height depends on where the
        // lines wrap.
        const double th = text.height(textRight - x);
        text.paint(p, QPointF(x, y), textRight - x);
        const Text meta{QStringLiteral("贴进 ") + r.app + QStringLiteral(" · ") + r.time + QStringLiteral(" · ") + r.seconds +
                            QStringLiteral(" 出字"),
                        sys(12), b.ink3};
        meta.draw(p, QPointF(x, y + th + 10));
        double h = th + 10 + meta.size().height();
        if (r.shot) {
            const QRectF thumb(right - 24 - 176, y, 176, 110);
            const BoardShot page(b, *r.shot, 2);
            MockPaint::clipped(p, MockPaint::rounded(thumb, b.rowRadius), [&](QPainter& q) {
                boardScaled(q, thumb.topLeft(), BoardShot::size, 176, [&](QPainter& s) { page.paint(s); });
            });
            MockPaint::strokeInside(p, thumb, b.rowRadius, b.line);
            // Keeps the separator below the thumbnail when the text is shorter than the picture. A
            // row at this minimum takes 20 + 110 + 20 + 1 = 151 points.
            h = std::max(h, 110.0);
        }
        const double bottom = y + h + 20;
        // Starts in line with the text but runs on to the window's right edge, without the margin
        // of 24 there.
        p.fillRect(QRectF(left + 24, bottom, right - left - 24, 1), b.line);
        return bottom + 1;
    }
};

}  // namespace

void BoardWindowNative::paint(QPainter& p) const {
    const QRectF all(QPointF(0, 0), size);
    const Native n{brand};
    MockPaint::clipped(p, MockPaint::rounded(all, brand.windowRadius), [&](QPainter& q) {
        q.fillRect(all, brand.base);
        n.sidebar(q);
        const double left = strip, right = size.width();
        n.toolbar(q, left, right);
        const Text section{QStringLiteral("今天"), sys(12, QFont::DemiBold), brand.ink2};
        section.draw(q, QPointF(left + 24, 62 + 10));
        // Follows the label's measured height, so the rows move down with a taller font.
        double y = 62 + 10 + section.size().height() + 8;
        const auto& records = BoardRecord::today();
        // Stops after three records, or sooner if there are fewer.
        for (int i = 0; i < 3 && i < records.size(); ++i) y = n.row(q, records[i], left, right, y);
    });
    MockPaint::strokeInside(p, all, brand.windowRadius, brand.line);
}
