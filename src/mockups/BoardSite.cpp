/*
 * Draws the web site mock: a browser bar, a navigation row and a hero, stacked in a 1696 x 620
 * page with rounded corners. `Site` holds the drawing steps and reads everything from the brand,
 * whose look picks the wording, the button style and the hero's arrangement. The text blocks are
 * built afresh by small functions, which lets `columnSize` measure the same pieces that
 * `textColumn` later draws. Drawing starts at the painter's origin, so a caller has to translate
 * first.
 */
#include "mockups/BoardSite.h"

#include "mockups/BoardCursor.h"
#include "mockups/BoardLights.h"
#include "mockups/BoardLogo.h"
#include "mockups/BoardPalette.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardShot.h"
#include "mockups/BoardWallpaper.h"
#include "mockups/MockPaint.h"

using MockPaint::faded;
using MockPaint::sys;

namespace P = BoardPalette;
using Look = Brand::Look;
using MockPaint::Text;

namespace {

constexpr double barHeight = 36, navHeight = 64;
const QString leadCopy = QStringLiteral(
    "Hold ⌥, point at anything on screen and say what you want. Vornly pastes a numbered screenshot and clean "
    "instructions into Cursor, Claude or ChatGPT.");

struct Site {
    const Brand& b;
    // This look fills the page with the accent colour, so text placed on it has to switch to
    // `onAccent`.
    bool signal() const { return b.look == Look::signal; }

    void browserBar(QPainter& p) const {
        const QRectF bar(0, 0, BoardSite::size.width(), barHeight);
        p.fillRect(bar, b.dark ? b.side : P::shotWell());
        BoardLights::paint(p, QPointF(12, (barHeight - 12) / 2));
        const Text t{BoardSite::host, sys(12), b.dark ? b.ink2 : P::boardInk2()};
        const QSizeF ts = t.size();
        // The address field grows with the host name, 96 points on either side and 4 above and
        // below, and stays centred in the bar.
        const QRectF field(bar.center().x() - ts.width() / 2 - 96, bar.center().y() - ts.height() / 2 - 4, ts.width() + 192, ts.height() + 8);
        MockPaint::fill(p, MockPaint::rounded(field, 8), b.dark ? b.raised : P::shotBase());
        t.draw(p, field.topLeft() + QPointF(96, 4));
    }

    void nav(QPainter& p, double top) const {
        const BoardLogo logo{b, signal(), 17, QStringLiteral("Vornly")};
        const QSizeF ls = logo.extent();
        logo.paint(p, QPointF(64, top + (navHeight - ls.height()) / 2));
        const QColor link = signal() ? faded(b.onAccent, 0.82) : b.ink2;
        const QList<Text> links{{QStringLiteral("How it works"), sys(14, QFont::Medium), link},
                                {QStringLiteral("Changelog"), sys(14, QFont::Medium), link},
                                {QStringLiteral("Sign in"), sys(14, QFont::Medium), signal() ? b.onAccent : b.ink}};
        double x = BoardSite::size.width() - 64;
        // The links are listed in reading order but placed from the right margin inwards, starting
        // at 1696 - 64 = 1632, so each one's width must be subtracted before it is drawn.
        for (auto it = links.rbegin(); it != links.rend(); ++it) {
            const QSizeF s = it->size();
            x -= s.width();
            it->draw(p, QPointF(x, top + (navHeight - s.height()) / 2));
            x -= 32;
        }
    }

    Text headline(const QString& text, double size, QFont::Weight weight) const {
        // The last value scales with the type size, so the three looks keep the same proportion:
        // 80 gives -6.4 and 104 gives -8.32.
        return {text, MockPaint::font(b.display, size, weight, b.tracking), signal() ? b.onAccent : b.ink, -0.08 * size};
    }

    // The 512 here is also the minimum width in `columnSize`; change the two together.
    Text lead() const { return {leadCopy, sys(19), signal() ? faded(b.onAccent, 0.82) : b.ink2, 5.7, 512}; }

    // The download button: icon before the title.
    struct Button {
        Text title;
        QColor fill;
        double padX, padY, radius;
        QSizeF size() const {
            const QSizeF t = title.size();
            // The icon is a square with the font's pixel size as its side, followed by a gap of 8.
            // The title's font must therefore be sized in pixels, since `pixelSize` returns -1 for
            // a font sized in points.
            return {title.font.pixelSize() + 8 + t.width() + 2 * padX, t.height() + 2 * padY};
        }
        void paint(QPainter& p, QPointF at) const {
            const QRectF r(at, size());
            MockPaint::fill(p, MockPaint::rounded(r, radius), fill);
            const QSizeF t = title.size();
            const double icon = title.font.pixelSize();
            MockPaint::symbol(p, QStringLiteral("arrow.down.to.line"), QRectF(r.left() + padX, r.center().y() - icon / 2, icon, icon), title.color);
            // Icon and title are centred separately on the button's middle, because their heights
            // differ.
            title.draw(p, QPointF(r.left() + padX + icon + 8, r.center().y() - t.height() / 2));
        }
    };

    // A radius of -1 asks for capsule ends. The signal look swaps its colours, with accent text on
    // an `onAccent` fill, because the page behind it is already the accent colour.
    Button download() const {
        const QString label = QStringLiteral("Download for Mac");
        switch (b.look) {
        case Look::native: return {{label, sys(16, QFont::DemiBold), b.base}, b.ink, 24, 14, -1};
        case Look::ink: return {{label, sys(15, QFont::DemiBold), b.base}, b.ink, 20, 11, b.rowRadius + 2};
        case Look::signal: return {{label, MockPaint::font(b.display, 17, QFont::DemiBold), b.accent}, b.onAccent, 26, 14, -1};
        }
        // Reached only if the look holds a value outside the three cases.
        return {};
    }

    Text secondary() const {
        QFont f = sys(15, QFont::DemiBold);
        f.setUnderline(true);
        return {QStringLiteral("How it works"), f, b.onAccent};
    }

    Text heading() const {
        switch (b.look) {
        case Look::native: return headline(QStringLiteral("Show AI\nwhat you mean."), 80, QFont::DemiBold);
        case Look::ink: return headline(QStringLiteral("Mark. Tell.\nShipped."), 84, QFont::DemiBold);
        case Look::signal: return headline(QStringLiteral("Come vornly,\nAI."), 104, QFont::Bold);
        }
        return {};
    }

    // Must add up the same blocks and gaps as `textColumn`: heading, 32, lead, 32, button row.
    // `hero` centres the column by this height, so a gap changed in one place only would put the
    // text off centre.
    QSizeF columnSize() const {
        const QSizeF h = heading().size(), l = lead().size(), btn = download().size();
        double rowW = btn.width(), rowH = btn.height();
        if (signal()) {
            rowW += 24 + secondary().size().width();
            rowH = std::max(rowH, secondary().size().height());
        }
        return {std::max({h.width(), 512.0, rowW}), h.height() + 32 + l.height() + 32 + rowH};
    }

    void textColumn(QPainter& p, QPointF at) const {
        const Text h = heading();
        h.draw(p, at);
        double y = at.y() + h.size().height() + 32;
        const Text l = lead();
        l.draw(p, QPointF(at.x(), y));
        y += l.size().height() + 32;
        const Button btn = download();
        const QSizeF bs = btn.size();
        double rowH = bs.height();
        // The row takes the taller of the button and the link, and each is then centred in it.
        if (signal()) rowH = std::max(rowH, secondary().size().height());
        btn.paint(p, QPointF(at.x(), y + (rowH - bs.height()) / 2));
        if (signal()) {
            const Text s = secondary();
            s.draw(p, QPointF(at.x() + bs.width() + 24, y + (rowH - s.size().height()) / 2));
        }
    }

    void shot(QPainter& p, QPointF at, double width) const {
        // Variant 1 with two marks shown puts number 1 on the name field and number 2 on the save
        // button.
        const BoardShot page(b, 1, 2);
        boardScaled(p, at, BoardShot::size, width, [&](QPainter& q) { page.paint(q); });
    }

    // A small window: title bar with the lights, then the fake page.
    void window(QPainter& p, const QRectF& r, const QColor& bar) const {
        p.fillRect(QRectF(r.topLeft(), QSizeF(r.width(), 30)), bar);
        BoardLights::paint(p, r.topLeft() + QPointF(10, 9));
        shot(p, r.topLeft() + QPointF(0, 30), r.width());
    }

    void productOnDesktop(QPainter& p, QPointF at) const {
        const QRectF frame(at, QSizeF(760, 456));
        MockPaint::clipped(p, MockPaint::rounded(frame, 22), [&](QPainter& q) {
            BoardWallpaper::paint(q, frame, false);
            // The picture is 664 x 450 / 720 = 415 points high under the 30 point bar. The window
            // ends at 32 + 445 = 477 in a frame 456 high, so the frame's clip cuts the lowest 21
            // points and the window seems to run on below.
            const QRectF win(frame.left() + 48, frame.top() + 32, 664, 30 + 415);
            const QPainterPath shape = MockPaint::rounded(win, 12);
            MockPaint::shadowed(q, win, {P::shadow(), 24, {0, 10}}, [&](QPainter& s) {
                MockPaint::clipped(s, shape, [&](QPainter& w) { window(w, win, P::shotWell()); });
            });
            // Drawn after the window so that it floats over it, 24 points above the frame's bottom
            // edge.
            const QSizeF pill = BoardPoint::miniPillSize(b);
            BoardPoint::miniPill(q, QPointF(frame.center().x() - pill.width() / 2, frame.bottom() - 24 - pill.height()), b);
        });
    }

    void hero(QPainter& p, const QRectF& area) const {
        // Used by the two looks that centre their text vertically; the ink look places its column
        // at a fixed offset from the top instead.
        const QSizeF col = columnSize();
        switch (b.look) {
        case Look::native:
            textColumn(p, QPointF(area.left() + 64, area.center().y() - col.height() / 2));
            productOnDesktop(p, QPointF(area.right() - 64 - 760, area.center().y() - 456 / 2.0));
            break;
        case Look::ink:
            // The window is 565 points high and starts 32 down in an area of 520, so the clip lets
            // it run off the page. Its right edge is at 808 + 856 = 1664, 32 short of the page's
            // edge.
            MockPaint::clipped(p, [&] { QPainterPath path; path.addRect(area); return path; }(), [&](QPainter& q) {
                const QRectF win(area.left() + 808, area.top() + 32, 856, 30 + 535);
                MockPaint::clipped(q, MockPaint::rounded(win, b.cardRadius), [&](QPainter& w) { window(w, win, b.raised); });
                MockPaint::strokeInside(q, win, b.cardRadius, b.line);
                const QSizeF pill = BoardPoint::miniPillSize(b);
                BoardPoint::miniPill(q, QPointF(win.center().x() - pill.width() / 2, win.bottom() - 64 - pill.height()), b);
                textColumn(q, area.topLeft() + QPointF(64, 64));
            });
            break;
        case Look::signal: {
            textColumn(p, QPointF(area.left() + 64, area.center().y() - col.height() / 2));
            // 435 is the page's height at a width of 696, so half of it centres the picture.
            const QPointF pic(area.right() - 64 - 696, area.center().y() - 435 / 2.0);
            const QRectF shotRect(pic, QSizeF(696, 435));
            const QPainterPath shape = MockPaint::rounded(shotRect, b.cardRadius);
            MockPaint::shadowed(p, shotRect, {P::shadow(), 32, {0, 20}}, [&](QPainter& q) {
                MockPaint::clipped(q, shape, [&](QPainter& w) { shot(w, pic, 696); });
            });
            const Text chip{QStringLiteral("这个输入框太窄了"), MockPaint::font(b.display, 17, QFont::DemiBold), b.ink};
            const QSizeF cs = chip.size();
            // Chip and arrow are placed relative to `pic` in points of the scaled picture, so a
            // new picture width means new offsets for both.
            const QRectF chipRect(pic + QPointF(380, 260.4), QSizeF(cs.width() + 40, cs.height() + 20));
            MockPaint::shadowed(p, chipRect, {P::shadow(), 10, {0, 6}},
                                [&](QPainter& q) { MockPaint::fill(q, MockPaint::rounded(chipRect, -1), b.raised); });
            chip.draw(p, chipRect.topLeft() + QPointF(20, 10));
            // The arrow's box ends at 393.76, 270.8 and the chip begins at 380, 260.4, so they
            // overlap at the corner. The arrow comes last to lie on top.
            const QPainterPath arrow = BoardCursor::path(QRectF(pic + QPointF(334.4, 186), QSizeF(59.36, 84.8)));
            MockPaint::fill(p, arrow, b.ink);
            p.save();
            QPen pen(b.onAccent, 2.5);
            // Qt joins lines with a bevel by default, which would blunt the arrow's points.
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(arrow);
            p.restore();
            break;
        }
        }
    }
};

}  // namespace

void BoardSite::paint(QPainter& p) const {
    const QRectF all(QPointF(0, 0), size);
    const Site site{brand};
    MockPaint::clipped(p, MockPaint::rounded(all, 16), [&](QPainter& q) {
        site.browserBar(q);
        const QRectF page(0, barHeight, size.width(), size.height() - barHeight);
        // Filled before the navigation and hero, which draw straight onto it.
        q.fillRect(page, brand.look == Look::signal ? brand.accent : brand.base);
        site.nav(q, page.top());
        // Leaves 620 - 36 - 64 = 520 points of height for the hero.
        site.hero(q, page.adjusted(0, navHeight, 0, 0));
    });
    // Drawn outside the clip and after the content, so the fills cannot cover the border.
    MockPaint::strokeInside(p, all, 16, brand.line);
}
