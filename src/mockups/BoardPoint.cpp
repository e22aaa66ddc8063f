/*
 * Paints the capture HUD over a fake window, with small structs for the pill, switch, key hints
 * and bubble that each measure themselves and then paint from the same measurements.
 * BoardPoint::paint draws wallpaper and window first, then either the delivery label or a dimming
 * layer with the HUD parts stacked upwards from the bottom edge. The brand's look selects colours
 * and, for the ink look, a different control row that borrows the application's own switch widget.
 * Sizes and paint code share literal paddings, so they must be changed in pairs.
 */
#include "mockups/BoardPoint.h"

#include "base/L.h"
#include "base/Palette.h"
#include "capture/HUDPaint.h"
#include "capture/ShapeSwitch.h"
#include "mockups/BoardCopy.h"
#include "mockups/BoardLights.h"
#include "mockups/BoardPalette.h"
#include "mockups/BoardShot.h"
#include "mockups/BoardWallpaper.h"
#include "mockups/BoardWave.h"
#include "mockups/MockPaint.h"

using MockPaint::sys;

namespace P = BoardPalette;
using Look = Brand::Look;
using MockPaint::Text;

double boardScaled(QPainter& p, QPointF at, QSizeF from, double width, const std::function<void(QPainter&)>& draw) {
    return MockPaint::scaled(p, at, from, width, draw);
}

namespace {

void capsule(QPainter& p, const QRectF& r, const QColor& fill, const QColor& outline, const MockPaint::Shadow& shadow = {}) {
    MockPaint::shadowed(p, r, shadow, [&](QPainter& q) { MockPaint::fill(q, MockPaint::rounded(r, -1), fill); });
    // A transparent outline means no edge at all, which is how callers ask for a plain capsule.
    if (outline.alpha() > 0) MockPaint::strokeInside(p, r, -1, outline, 1);
}

// ---- the recording pill
struct Pill {
    // Held by reference, here and in the structs below, so the brand must outlive the struct; they
    // are built on the spot and used at once.
    const Brand& b;
    Text timer() const {
        // On the signal look the pill itself is accent-coloured, so the time uses the on-accent
        // colour at 85 percent instead of ink2.
        return {QStringLiteral("0:04"), MockPaint::font(b.mono, 12, QFont::Medium, 0, true),
                b.look == Look::signal ? [&] { QColor c = b.onAccent; c.setAlphaF(0.85); return c; }() : b.ink2};
    }
    double contentWidth() const {
        // The ink pill shows wave, microphone, wave and no timer: 16 for the symbol and 20 for the
        // two gaps of 10.
        if (b.look == Look::ink) return BoardWave::width * 2 + 16 + 20;
        // Dot of 8, gap, wave, gap, time. These numbers mirror the steps of x in paint.
        return 8 + 10 + BoardWave::width + 10 + timer().size().width();
    }
    // The 40 is a padding of 20 at either end. controlRow centres the pill by the literal 44, so
    // the two have to agree.
    QSizeF size() const { return {contentWidth() + 40, 44}; }
    void paint(QPainter& p, QPointF at) const {
        const QRectF r(at, size());
        const MockPaint::Shadow shade{P::shadow(), 10, {0, 6}};
        switch (b.look) {
        case Look::native: capsule(p, r, P::glass(), P::glassEdge(), shade); break;
        case Look::ink: capsule(p, r, b.base, b.line, shade); break;
        case Look::signal: {
            // The signal pill casts a glow of its own accent colour in place of the grey shadow.
            QColor glow = b.accent;
            glow.setAlphaF(0.35);
            capsule(p, r, b.accent, Qt::transparent, {glow, 10, {0, 6}});
            break;
        }
        }
        double x = r.left() + 20;
        const double mid = r.center().y();
        if (b.look == Look::ink) {
            BoardWave::paint(p, QPointF(x, mid - 10), b.accent);
            x += BoardWave::width + 10;
            MockPaint::symbol(p, QStringLiteral("mic.fill"), QRectF(x, mid - 9, 16, 18), b.accent);
            x += 16 + 10;
            BoardWave::paint(p, QPointF(x, mid - 10), b.accent);
            return;
        }
        const bool signal = b.look == Look::signal;
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(signal ? b.onAccent : b.accent);
        p.drawEllipse(QRectF(x, mid - 4, 8, 8));
        p.restore();
        // Dot width 8 plus gap 10, as counted in contentWidth.
        x += 18;
        QColor wave = signal ? b.onAccent : b.ink;
        if (!signal) wave.setAlphaF(0.75);
        BoardWave::paint(p, QPointF(x, mid - 10), wave);
        x += BoardWave::width + 10;
        const Text t = timer();
        t.draw(p, QPointF(x, mid - t.size().height() / 2));
    }
};

// ---- the box / freehand switch in brand colours (native and signal)
struct BrandSwitch {
    const Brand& b;
    BoardCopy c;
    Text label(const QString& s, bool on) const {
        const bool signal = b.look == Look::signal;
        return {s, sys(12, on ? QFont::DemiBold : QFont::Normal), on ? (signal ? b.onAccent : b.ink) : b.ink2};
    }
    QSizeF size() const {
        // The box label is measured as selected and the other as unselected, because weight
        // changes width and paint draws them in just those states.
        const QSizeF a = label(c.box, true).size(), f = label(c.freehand, false).size();
        // Each label has 10 on both sides, making 40, and 6 above and below, making 12; the two 4s
        // are the inset of 2 between the track and its segments.
        return {a.width() + f.width() + 40 + 4, std::max(a.height(), f.height()) + 12 + 4};
    }
    void paint(QPainter& p, QPointF at) const {
        const QRectF r(at, size());
        const bool signal = b.look == Look::signal;
        capsule(p, r, signal ? b.raised : P::glass(), signal ? QColor(Qt::transparent) : b.line);
        double x = r.left() + 2;
        for (const QString& s : {c.box, c.freehand}) {
            // Selection is decided by comparing texts, so the two labels must differ in every
            // language or both would be drawn as selected.
            const bool on = s == c.box;
            const Text t = label(s, on);
            const QRectF seg(x, r.top() + 2, t.size().width() + 20, r.height() - 4);
            if (on) MockPaint::fill(p, MockPaint::rounded(seg, -1), signal ? b.accent : b.base);
            t.draw(p, QPointF(seg.left() + 10, seg.center().y() - t.size().height() / 2));
            x += seg.width();
        }
    }
};

// ---- the key hints
struct Caption {
    const Brand& b;
    BoardCopy c;
    // Pairs each cap with its action as ready-made texts. size and paint both go through here, so
    // fonts cannot drift apart between measuring and drawing.
    QList<QPair<Text, Text>> keys() const {
        QList<QPair<Text, Text>> out;
        for (const auto& [k, action] : c.keys) {
            const QFont kf = b.look == Look::ink ? MockPaint::font(b.mono, 11, QFont::Medium, 0, true) : sys(11, QFont::DemiBold);
            out.append({Text{k, kf, b.look == Look::signal ? b.accent : b.ink}, Text{action, sys(11), b.ink2}});
        }
        return out;
    }
    QSizeF size() const {
        double w = 0, h = 0;
        for (const auto& [k, a] : keys()) {
            w += k.size().width() + 4 + a.size().width();
            h = std::max({h, k.size().height(), a.size().height()});
        }
        // Three hints add two gaps of 10 and a padding of 24, so 44 on top of the text widths. The
        // formula expects at least one hint.
        return {w + 10 * (c.keys.size() - 1) + 24, h + 12};
    }
    void paint(QPainter& p, QPointF at) const {
        const QRectF r(at, size());
        switch (b.look) {
        case Look::native: capsule(p, r, P::glass(), Qt::transparent); break;
        case Look::ink: {
            QColor fill = b.raised;
            fill.setAlphaF(0.92);
            capsule(p, r, fill, b.line);
            break;
        }
        case Look::signal: capsule(p, r, b.raised, Qt::transparent); break;
        }
        double x = r.left() + 12;
        for (const auto& [k, a] : keys()) {
            k.draw(p, QPointF(x, r.center().y() - k.size().height() / 2));
            x += k.size().width() + 4;
            a.draw(p, QPointF(x, r.center().y() - a.size().height() / 2));
            x += a.size().width() + 10;
        }
    }
};

// ---- the speech bubble
struct Bubble {
    const Brand& b;
    QString text;
    // Wraps at 496, the fixed bubble width less 20 on both sides; only the height follows the
    // text.
    Text body() const {
        const QFont f = b.look == Look::signal ? MockPaint::font(b.display, 16, QFont::Medium) : sys(15);
        return {text, f, b.ink, 4, 536 - 40};
    }
    QSizeF size() const { return {536, body().size().height() + 24}; }
    void paint(QPainter& p, QPointF at) const {
        const QRectF r(at, size());
        const MockPaint::Shadow shade{P::shadow(), 20, {0, 8}};
        const double radius = b.look == Look::native ? 16 : b.cardRadius;
        const QColor fill = b.look == Look::native ? P::glass() : b.raised;
        // The fill is drawn through shadowed so that the shadow takes the bubble's shape; the
        // edges come afterwards to stay on top of it.
        MockPaint::shadowed(p, r, shade, [&](QPainter& q) { MockPaint::fill(q, MockPaint::rounded(r, radius), fill); });
        if (b.look == Look::native) MockPaint::strokeInside(p, r, 16, P::glassEdge());
        if (b.look == Look::ink) MockPaint::strokeInside(p, r, radius, b.line);
        body().draw(p, r.topLeft() + QPointF(20, 12));
    }
};

// ---- the ink look's row: the application's own switch and HUD controls
constexpr double controlsWidth = 144, controlsHeight = 30;

void heroControls(QPainter& p, QPointF at) {
    const QRectF r(at, QSizeF(controlsWidth, controlsHeight));
    capsule(p, r, Palette::hudBack(), Palette::hudLine());
    QColor c = Palette::caption();
    c.setAlphaF(0.4);
    const char* names[] = {"arrow.left", "arrow.right", "trash"};
    // Spreads the symbols 22 apart around the centre: in a capsule 144 wide they sit at 50, 72 and
    // 94.
    for (int i = 0; i < 3; ++i)
        HUDPaint::symbol(p, QString::fromLatin1(names[i]), r.center() + QPointF((i - 1) * 22, 0), 12, c);
}

// At least as wide as the controls on the other side, which keeps the pill in the middle of the
// row unless the switch needs more than 144.
double inkSwitchWidth() { return std::max(ShapeSwitch::minimumWidth(), 144.0); }

// Builds a real ShapeSwitch just for this drawing, so a QApplication must exist. The attribute
// keeps it from appearing on screen.
void inkSwitch(QPainter& p, QPointF at) {
    ShapeSwitch sw;
    sw.setAttribute(Qt::WA_DontShowOnScreen);
    sw.setShape(MarkShape::box);
    // The widget takes whole units, so the width is rounded up; rounding down could go below the
    // switch's minimum.
    sw.setSwitchWidth(int(std::ceil(inkSwitchWidth())));
    const QRectF r(at, QSizeF(sw.width(), sw.height()));
    HUDPaint::surface(p, r, Palette::hudBack(), -1, true);
    p.save();
    p.translate(at);
    // Renders the children without the window background, which would otherwise cover the surface
    // painted just before.
    sw.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
}

// Has to list the same items and gaps of 10 as controlRow, since the caller uses this size to
// centre the row. Only the ink look has the third item.
QSizeF controlRowSize(const Brand& b) {
    if (b.look == Look::ink) {
        const double h = std::max({double(ShapeSwitch::switchHeight), 44.0, controlsHeight});
        return {inkSwitchWidth() + 10 + Pill{b}.size().width() + 10 + controlsWidth, h};
    }
    const QSizeF pill = Pill{b}.size(), sw = BrandSwitch{b, BoardCopy::current()}.size();
    return {pill.width() + 10 + sw.width(), std::max(pill.height(), sw.height())};
}

void controlRow(QPainter& p, QPointF at, const Brand& b) {
    const double h = controlRowSize(b).height();
    double x = at.x();
    // Items of different height share one middle line: in a row 44 high, the controls of height 30
    // start 7 down.
    auto centred = [&](double itemH) { return at.y() + (h - itemH) / 2; };
    if (b.look == Look::ink) {
        inkSwitch(p, QPointF(x, centred(ShapeSwitch::switchHeight)));
        x += inkSwitchWidth() + 10;
        Pill{b}.paint(p, QPointF(x, centred(44)));
        x += Pill{b}.size().width() + 10;
        heroControls(p, QPointF(x, centred(controlsHeight)));
        return;
    }
    Pill{b}.paint(p, QPointF(x, centred(44)));
    x += Pill{b}.size().width() + 10;
    const BrandSwitch sw{b, BoardCopy::current()};
    sw.paint(p, QPointF(x, centred(sw.size().height())));
}

// Grows upwards from bottom and is centred on the whole picture, so the caller needs to know
// neither its width nor its height.
void pastedLabel(QPainter& p, double bottom, const Brand& b) {
    const Text t{L("已贴进 %@", QStringLiteral("Cursor")), sys(14, QFont::Medium), b.ink};
    const QSizeF ts = t.size();
    // Symbol, gap of 6, text and a padding of 20 on both sides: a text 100 wide gives 162.
    const double icon = 16, w = icon + 6 + ts.width() + 40, h = std::max(icon, ts.height()) + 20;
    const QRectF r((BoardPoint::size.width() - w) / 2, bottom - h, w, h);
    capsule(p, r, b.raised, b.line);
    MockPaint::symbol(p, QStringLiteral("checkmark.circle.fill"), QRectF(r.left() + 20, r.center().y() - icon / 2, icon, icon), b.accent);
    t.draw(p, QPointF(r.left() + 20 + icon + 6, r.center().y() - ts.height() / 2));
}

}  // namespace

// Lets other mocks reserve exactly the space that miniPill fills, as both build the same Pill.
QSizeF BoardPoint::miniPillSize(const Brand& brand) { return Pill{brand}.size(); }

void BoardPoint::miniPill(QPainter& p, QPointF topLeft, const Brand& brand) { Pill{brand}.paint(p, topLeft); }

// Everything is painted inside the rounded outline of the brand's window radius, so wallpaper and
// dimming are cut at the corners.
void BoardPoint::paint(QPainter& p) const {
    const QRectF all(QPointF(0, 0), size);
    MockPaint::clipped(p, MockPaint::rounded(all, brand.windowRadius), [&](QPainter& q) {
        BoardWallpaper::paint(q, all, brand.dark);
        // The fake window, hanging 32 points from the top.
        const QRectF window(32, 32, 568, 32 + 355);
        const QPainterPath shape = MockPaint::rounded(window, 16);
        // The shadow has to surround the clip, not sit inside it: clipping to the window shape
        // would cut away the part that falls outside.
        MockPaint::shadowed(q, window, {P::shadow(), 24, {0, 10}}, [&](QPainter& s) {
            MockPaint::clipped(s, shape, [&](QPainter& w) {
                w.fillRect(QRectF(window.topLeft(), QSizeF(568, 32)), P::shotWell());
                BoardLights::paint(w, window.topLeft() + QPointF(12, 10));
                const BoardShot shot(brand, 1, shown);
                // The page is scaled to the window's width of 568 and starts below the title bar
                // of 32; anything beyond the remaining 355 is cut by the clip.
                boardScaled(w, window.topLeft() + QPointF(0, 32), BoardShot::size, 568, [&](QPainter& s2) { shot.paint(s2); });
            });
        });
        const double bottom = size.height() - 32;
        if (pasted) {
            pastedLabel(q, bottom, brand);
            // Leaves only the painting callback. The delivered state thus gets neither dimming nor
            // HUD.
            return;
        }
        // Darkens wallpaper and window alike, so it must come before the HUD parts, which should
        // keep their full colours.
        q.fillRect(all, P::dim());
        const Caption caption{brand, BoardCopy::current()};
        const QSizeF cs = caption.size();
        // From here y is the top of the last part placed and moves upwards. From the bottom at
        // 618, hints 30 high start at 588, a row of 44 at 534 and a bubble of 60 at 464.
        double y = bottom - cs.height();
        caption.paint(q, QPointF((size.width() - cs.width()) / 2, y));
        const QSizeF row = controlRowSize(brand);
        y -= 10 + row.height();
        controlRow(q, QPointF((size.width() - row.width()) / 2, y), brand);
        // The first test also guards the dereference in the second. A long text pushes the
        // bubble's top further up; nothing limits it.
        if (!heard || !heard->isEmpty()) {
            const Bubble bubble{brand, heard ? *heard : BoardCopy::current().live};
            const QSizeF bs = bubble.size();
            y -= 10 + bs.height();
            bubble.paint(q, QPointF((size.width() - bs.width()) / 2, y));
        }
    });
}
