/*
 * Draws the history window for the ink look: a top bar with lights, tabs and search, a day
 * heading, and a timeline of captures. `heading` and `row` take the top position and return where
 * the next block begins, so they must run in order from top to bottom. Text is measured before
 * anything is placed, because a row's height depends on how its text wraps. The window's rounded
 * clip cuts whatever passes the bottom edge.
 */
#include "mockups/BoardWindowInk.h"

#include "mockups/BoardLights.h"
#include "mockups/BoardMarkedText.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardRecord.h"
#include "mockups/BoardShot.h"
#include "mockups/MockPaint.h"

using MockPaint::Text;

using MockPaint::sys;

namespace {

struct Ink {
    const Brand& b;
    QFont mono(double px) const { return MockPaint::font(b.mono, px, QFont::Normal, 0, true); }

    void topBar(QPainter& p) const {
        const double w = BoardWindowInk::size.width(), h = 52;
        p.fillRect(QRectF(0, 0, w, h), b.side);
        BoardLights::paint(p, QPointF(20, (h - 12) / 2));
        // search field
        const Text label{QStringLiteral("搜索"), sys(12), b.ink3};
        const Text key{QStringLiteral("⌘K"), mono(11), b.ink3};
        // The field fits the taller of the label and the shortcut, which are then centred
        // separately.
        const double fh = std::max(label.size().height(), key.size().height()) + 12;
        const QRectF field(w - 20 - 204, (h - fh) / 2, 204, fh);
        MockPaint::strokeInside(p, field, b.rowRadius, b.line);
        MockPaint::symbol(p, QStringLiteral("magnifyingglass"), QRectF(field.left() + 10, field.center().y() - 6, 12, 12), b.ink3);
        label.draw(p, QPointF(field.left() + 10 + 12 + 6, field.center().y() - label.size().height() / 2));
        key.draw(p, QPointF(field.right() - 10 - key.size().width(), field.center().y() - key.size().height() / 2));
        // tabs, centred
        const QStringList titles{QStringLiteral("记录"), QStringLiteral("截图"), QStringLiteral("词本"), QStringLiteral("设置")};
        QList<Text> tabs;
        // The tabs are measured in a first pass because the starting `x` depends on their total
        // width. Each adds 24 for its padding, and each after the first adds a gap of 4; the
        // drawing loop must use the same amounts.
        double total = 0;
        for (int i = 0; i < titles.size(); ++i) {
            tabs.append(Text{titles[i], sys(13, i == 0 ? QFont::Medium : QFont::Normal), i == 0 ? b.ink : b.ink3});
            total += tabs.back().size().width() + 24 + (i ? 4 : 0);
        }
        double x = (w - total) / 2;
        for (int i = 0; i < tabs.size(); ++i) {
            const QSizeF ts = tabs[i].size();
            const QRectF r(x, (h - ts.height() - 12) / 2, ts.width() + 24, ts.height() + 12);
            if (i == 0) {
                MockPaint::fill(p, MockPaint::rounded(r, b.rowRadius), b.raised);
                MockPaint::strokeInside(p, r, b.rowRadius, b.line);
            }
            tabs[i].draw(p, r.topLeft() + QPointF(12, 6));
            x += r.width() + 4;
        }
    }

    double heading(QPainter& p, double top) const {
        const Text day{QStringLiteral("今天"), MockPaint::font(b.display, 21, QFont::DemiBold, b.tracking * 17 / 21), b.ink};
        const Text date{QStringLiteral("11 月 2 日 星期一"), sys(12), b.ink3};
        const Text stats{QStringLiteral("4 次  ·  中位 0.3s  ·  142 字"), mono(12), b.ink2};
        // The three texts differ in size, so they share a baseline instead of a top edge: each is
        // raised by its own first baseline.
        const double y = top + 24, base = y + day.firstBaseline();
        day.draw(p, QPointF(32, y));
        date.draw(p, QPointF(32 + day.size().width() + 8, base - date.firstBaseline()));
        stats.draw(p, QPointF(BoardWindowInk::size.width() - 32 - stats.size().width(), base - stats.firstBaseline()));
        return y + day.size().height() + 10;
    }

    double row(QPainter& p, const BoardRecord& r, bool hover, double top) const {
        const double left = 20 + 10, right = BoardWindowInk::size.width() - 20 - 10;
        const double y = top + 20;
        const double bodyX = left + 64 + 24;
        // With a picture the text ends at 1010 - 176 - 24 = 810, without one at 986. Starting from
        // 118, that leaves 692 or 868 points to wrap in.
        const double bodyRight = right - (r.shot ? 176 : 0) - 24;
        const BoardMarkedText text{r.text, b, 14};
        const Text app{r.app, sys(12), b.ink2};
        const Text secs{r.seconds, mono(12), b.ink3};
        const Text hint{QStringLiteral("⌘C  复制图和字"), mono(11), b.ink2};
        // Measured at the same width that `paint` gets below; a different width could wrap
        // differently and make the row the wrong height.
        const double textH = text.height(bodyRight - bodyX);
        // The hint's chip is 8 taller than its text, so a highlighted row reserves that height
        // too.
        const double metaH = std::max({app.size().height(), secs.size().height(), hover ? hint.size().height() + 8 : 0});
        const double bodyH = textH + 10 + metaH;
        // A short text still leaves room for the 110 point picture; without a picture the text
        // alone decides.
        const double contentH = std::max(bodyH, r.shot ? 110.0 : 0.0);
        const QRectF box(20, top, BoardWindowInk::size.width() - 40, contentH + 40);
        // The background goes down first, as the rest of the row is drawn over it.
        if (hover) MockPaint::fill(p, MockPaint::rounded(box, b.cardRadius), b.raised);

        const Text time{r.time, mono(12), b.ink3};
        time.draw(p, QPointF(left, y + 2));
        // The line runs at 106, halfway through the 24 point gutter between the time column and
        // the text.
        const double lineX = left + 64 + 12;
        p.save();
        p.setPen(Qt::NoPen);
        // An accent dot tells a capture with a picture from one with text only.
        p.setBrush(r.shot ? b.accent : b.ink3);
        p.drawEllipse(QRectF(lineX - 4, y + 6, 8, 8));
        p.restore();
        // Starts where the dot ends, at y + 14, and stops with the content, so the line is broken
        // between rows instead of joining them.
        p.fillRect(QRectF(lineX - 0.5, y + 14, 1, contentH - 14), b.line);

        text.paint(p, QPointF(bodyX, y), bodyRight - bodyX);
        const double metaY = y + textH + 10;
        app.draw(p, QPointF(bodyX, metaY + (metaH - app.size().height()) / 2));
        secs.draw(p, QPointF(bodyX + app.size().width() + 10, metaY + (metaH - secs.size().height()) / 2));
        if (hover) {
            const QSizeF hs = hint.size();
            const QRectF chip(bodyRight - hs.width() - 16, metaY + (metaH - hs.height() - 8) / 2, hs.width() + 16, hs.height() + 8);
            MockPaint::strokeInside(p, chip, b.rowRadius, b.line);
            hint.draw(p, chip.topLeft() + QPointF(8, 4));
        }
        if (r.shot) {
            const QRectF thumb(right - 176, y, 176, 110);
            // The stored variant selects the marks, and 2 lets both marks of a two-mark variant
            // show.
            const BoardShot page(b, *r.shot, 2);
            MockPaint::clipped(p, MockPaint::rounded(thumb, b.rowRadius), [&](QPainter& q) {
                // 176 points wide gives 176 x 450 / 720 = 110 high, so the page fills the
                // thumbnail exactly.
                boardScaled(q, thumb.topLeft(), BoardShot::size, 176, [&](QPainter& s) { page.paint(s); });
            });
            MockPaint::strokeInside(p, thumb, b.rowRadius, b.line);
        }
        return box.bottom();
    }
};

}  // namespace

void BoardWindowInk::paint(QPainter& p) const {
    const QRectF all(QPointF(0, 0), size);
    const Ink ink{brand};
    MockPaint::clipped(p, MockPaint::rounded(all, brand.windowRadius), [&](QPainter& q) {
        q.fillRect(all, brand.base);
        ink.topBar(q);
        // The line takes the one point under the 52 point bar, which is why the heading starts at
        // 53.
        q.fillRect(QRectF(0, 52, size.width(), 1), brand.line);
        double y = ink.heading(q, 53);
        const auto& records = BoardRecord::today();
        // Shows at most three records, and fewer if the list is shorter. The record with id 0 is
        // drawn as if the pointer were over it.
        for (int i = 0; i < 3 && i < records.size(); ++i) y = ink.row(q, records[i], records[i].id == 0, y);
    });
    MockPaint::strokeInside(p, all, brand.windowRadius, brand.line);
}
