/*
 * Draws the tour by turning a time into a picture. moment() gives the loop position, and
 * paintEvent() splits it into a scene and a progress `t` from 0 to 1, lays down a cached picture
 * of the scene's unmoving parts and paints the moving parts over it. stage() supplies the same
 * geometry to both layers, so they line up. play() alone starts the timer, and a look change
 * clears the cached pictures through rebuild().
 */
#include "onboarding/ProductDemoView.h"

#include "base/Appearance.h"
#include "base/L.h"
#include "base/Lang.h"
#include "base/Palette.h"
#include "base/Paths.h"
#include "base/PrefStore.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "onboarding/DemoProbe.h"
#include "onboarding/SetupStrip.h"
#include "platform/DesktopMotion.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
using Role = const ModeColor& (*)();

// Where things sit in a view of a given size.
struct Stage {
    QRectF caption, window, body, input, gallery, key;
};

// At 400 x 300 in scene 0 the margin is 16, the window is 368 x 236 at (16, 48), the input box 340
// x 44 at (30, 228) and the body 136 high from y 82, ending 10 px above the input box.
Stage stage(QSizeF size, int scene) {
    const double m = size.height() < 300 ? 10 : 16;
    Stage s;
    s.caption = QRectF(m, m, size.width() - 2 * m, 22);
    const QRectF area(m, s.caption.bottom() + 10, size.width() - 2 * m, size.height() - s.caption.bottom() - 10 - m);
    const double galleryWidth = scene == 1 ? std::min(150.0, area.width() * 0.3) : 0;
    s.window = QRectF(area.left(), area.top(), area.width() - galleryWidth - (galleryWidth > 0 ? 10 : 0), area.height());
    s.gallery = QRectF(s.window.right() + 10, area.top(), galleryWidth, area.height());
    const double inputHeight = std::min(44.0, s.window.height() * 0.2);
    s.input = QRectF(s.window.left() + 14, s.window.bottom() - inputHeight - 12, s.window.width() - 28, inputHeight);
    s.body = QRectF(s.window.left() + 14, s.window.top() + 34, s.window.width() - 28, s.input.top() - s.window.top() - 44);
    s.key = QRectF(area.right() - 44, area.top() - 2, 44, 26);
    return s;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double ease(double v) {
    // Clamping lets callers pass times from before or after their phase: -0.3 gives 0 and 1.7
    // gives 1. In between the curve is slow at both ends, with 0.25 giving about 0.16.
    v = clamp01(v);
    return v * v * (3 - 2 * v);
}

QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// Lines of text as soft bars.
void textBars(QPainter& p, const QRectF& r, const QColor& colour, int lines) {
    // At most 18 px a line, less when the box is short; `lines` of 0 divides by 1 and draws
    // nothing.
    const double step = std::min(18.0, r.height() / std::max(1, lines));
    for (int i = 0; i < lines; ++i) {
        // Widths repeat every six lines: 0.92, 0.8, 0.55, 0.8, 0.92, 0.55.
        const double w = r.width() * (i % 3 == 2 ? 0.55 : i % 2 ? 0.8 : 0.92);
        p.fillPath(rounded(QRectF(r.left(), r.top() + i * step, w, std::max(4.0, step * 0.4)), 3), colour);
    }
}

// `at` is the pointer's tip, so callers pass the spot being pointed at.
void arrow(QPainter& p, QPointF at, const QColor& fill, const QColor& edge) {
    QPainterPath a;
    a.moveTo(at);
    a.lineTo(at + QPointF(0, 16));
    a.lineTo(at + QPointF(4.5, 12));
    a.lineTo(at + QPointF(8, 18.5));
    a.lineTo(at + QPointF(10.5, 17.3));
    a.lineTo(at + QPointF(7.2, 11));
    a.lineTo(at + QPointF(12, 11));
    a.closeSubpath();
    p.setPen(QPen(edge, 1.2));
    p.setBrush(fill);
    p.drawPath(a);
}

QFont keyFont() { return Typo::font(Typo::monoFamily(), 13, QFont::Medium); }

// A key cap for `label` at the right end of `slot`, at least as wide as the slot and as wide as the
// label needs.
QRectF keySlot(const QRectF& slot, const QString& label) {
    // A label 40 px wide needs 58, so a 44 px slot grows 14 px to the left and its right edge
    // stays put.
    const double width = std::max(slot.width(), QFontMetricsF(keyFont()).horizontalAdvance(label) + 18.0);
    return QRectF(slot.right() - width, slot.top(), width, slot.height());
}

// Colours are resolved from the look's `dark`, not from the running appearance, so a fixed look
// draws the same under either.
void keyCap(QPainter& p, const QRectF& r, const QString& label, bool held, bool dark) {
    p.fillPath(rounded(r, 7), Palette::mode::hover().resolve(dark));
    p.setPen(QPen(held ? Palette::mode::accent().resolve(dark) : Palette::mode::lineStrong().resolve(dark), held ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r, 7));
    p.setPen(Palette::mode::ink().resolve(dark));
    p.setFont(keyFont());
    p.drawText(r, Qt::AlignCenter, label);
}

// A screenshot in miniature.
void thumb(QPainter& p, const QRectF& r, bool dark) {
    p.fillPath(rounded(r, 4), Palette::mode::surface().resolve(dark));
    p.setPen(QPen(Palette::mode::lineStrong().resolve(dark), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(r, 4));
    textBars(p, r.adjusted(4, 5, -4, -3), Palette::mode::line().resolve(dark), 3);
}

void badge(QPainter& p, QPointF centre, int n, bool dark) {
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::mode::mark().resolve(dark));
    p.drawEllipse(centre, 8, 8);
    p.setPen(Palette::mode::markText().resolve(dark));
    p.setFont(Typo::font(Typo::monoFamily(), 10, QFont::Medium));
    p.drawText(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), Qt::AlignCenter, QString::number(n));
}

QString caption(int scene, const QString& keys) {
    switch (scene) {
    case 0: return L("截图后直接贴进输入框");
    case 1: return L("在截图面板里点选几张，一起贴进去");
    default: return L("按住 %@，圈出来，说一句", keys);
    }
}
}

ProductDemoView::Look ProductDemoView::currentLook() {
    Look look;
    look.lang = Lang::current().rawValue();
    look.dark = Appearances::dark();
    look.reduceMotion = DesktopMotion::reduced(Paths::configHome());
    look.keys = SetupStrip::keyLabel();
    return look;
}

ProductDemoView::ProductDemoView(DemoProbe* probe, std::optional<Look> fixed, QWidget* parent)
    : QWidget(parent), look_(fixed.value_or(currentLook())), fixed_(fixed.has_value()) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMinimumSize(200, 160);
    setAccessibleName(L("产品演示"));
    if (probe) probe->setView(this);
    timer_.setInterval(frameMs);
    connect(&timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // The loop is timed from construction and keeps counting while hidden, so a view shown again
    // may resume in a different scene.
    clock_.start();
    // A trigger-key change has no palette event, so it is picked up from the preference store.
    if (!fixed_) {
        connect(&Prefs::store(), &PrefStore::changed, this, [this](const QString& key) {
            if (key == Prefs::Key::pointKeys || key == Prefs::Key::customKey) follow();
        });
    }
    builds_ = 1;
}

ProductDemoView::~ProductDemoView() = default;

void ProductDemoView::setLook(const Look& look) {
    if (look == look_) return;
    look_ = look;
    rebuild();
}

void ProductDemoView::follow() {
    if (!fixed_) setLook(currentLook());
}

void ProductDemoView::rebuild() {
    ++builds_;
    for (QPixmap& p : stills_) p = QPixmap();
    // The new look may have switched reduced motion on or off.
    play();
    update();
}

void ProductDemoView::play() {
    const bool run = isVisible() && !look_.reduceMotion && !moment_;
    // Restarting a running timer would put off its next frame, so it is left alone.
    if (run && !timer_.isActive()) timer_.start();
    if (!run) timer_.stop();
}

// Nothing clears `moment_` again, so the timer stays off from here on.
void ProductDemoView::setMoment(qint64 ms) {
    moment_ = ms;
    play();
    update();
}

void ProductDemoView::setCornerRadius(double radius) {
    radius_ = radius;
    update();
}

qint64 ProductDemoView::moment() const {
    // A set moment wins over the reduced-motion frame, which is 12599 ms: scene 2 at `t` just
    // under 1.
    if (moment_) return *moment_;
    // A still frame: the marking capture, complete.
    if (look_.reduceMotion) return 2 * sceneMs + sceneMs - 1;
    return clock_.elapsed();
}

// One loop is 12600 ms: 9000 ms falls in scene 2 and 12600 ms is back in scene 0. paintEvent()
// repeats this formula, so both must change together.
int ProductDemoView::scene() const { return int((moment() / sceneMs) % 3); }

void ProductDemoView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
    play();
}

void ProductDemoView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stopped directly because a minimised window also sends a hide event while isVisible() stays
    // true, and play() would then keep the timer running.
    timer_.stop();
}

void ProductDemoView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) follow();
}

void ProductDemoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QPixmap& p : stills_) p = QPixmap();
}

// The parts of a scene that never move, drawn once per look and size.
const QPixmap& ProductDemoView::still(int scene, qreal dpr) {
    QPixmap& cached = stills_[size_t(scene)];
    // Look and size changes empty the cache elsewhere, so only the pixel ratio needs checking
    // here.
    if (!cached.isNull() && cached.devicePixelRatio() == dpr) return cached;
    // A 400 x 300 view at ratio 2 gets 800 x 600 pixels, still drawn in view coordinates.
    cached = QPixmap(size() * dpr);
    cached.setDevicePixelRatio(dpr);
    cached.fill(Qt::transparent);
    const bool dark = look_.dark;
    const Stage s = stage(size(), scene);
    QPainter p(&cached);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont title = Typo::body();
    title.setWeight(QFont::DemiBold);
    p.setFont(title);
    p.setPen(Palette::mode::ink().resolve(dark));
    p.drawText(s.caption, Qt::AlignLeft | Qt::AlignVCenter, caption(scene, look_.keys));
    // The application window being worked in.
    p.fillPath(rounded(s.window, 10), Palette::mode::surface().resolve(dark));
    p.setPen(QPen(Palette::mode::lineStrong().resolve(dark), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(s.window, 10));
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::mode::ink3().resolve(dark));
        p.drawEllipse(QPointF(s.window.left() + 14 + i * 12, s.window.top() + 14), 3.5, 3.5);
    }
    textBars(p, s.body, Palette::mode::line().resolve(dark), std::max(3, int(s.body.height() / 18)));
    p.fillPath(rounded(s.input, 8), Palette::mode::well().resolve(dark));
    p.setPen(QPen(Palette::mode::lineStrong().resolve(dark), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(s.input, 8));
    if (scene == 1) {
        p.fillPath(rounded(s.gallery, 10), Palette::mode::sheet().resolve(dark));
        p.setPen(QPen(Palette::mode::lineStrong().resolve(dark), 1));
        p.drawPath(rounded(s.gallery, 10));
        // The 40 px are the margins above and below plus two gaps of 10. paintEvent() uses the
        // same height to place its rings on these thumbnails.
        const double h = std::min(60.0, (s.gallery.height() - 40) / 3);
        for (int i = 0; i < 3; ++i) thumb(p, QRectF(s.gallery.left() + 10, s.gallery.top() + 10 + i * (h + 10), s.gallery.width() - 20, h), dark);
    }
    return cached;
}

void ProductDemoView::paintEvent(QPaintEvent*) {
    ++frames_;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (radius_ > 0) p.setClipPath(rounded(QRectF(rect()), radius_));
    // Read once: a second clock reading could fall in the next scene and no longer match `t`.
    const qint64 now = moment();
    const int sc = int((now / sceneMs) % 3);
    const double t = double(now % sceneMs) / sceneMs;
    const bool dark = look_.dark;
    // The length of the transformed x axis is the scale, also under rotation; a 2x screen gives 2,
    // and anything below 1 is drawn from a full-size picture.
    const QTransform device = p.deviceTransform();
    p.drawPixmap(0, 0, still(sc, std::max<qreal>(1.0, std::hypot(device.m11(), device.m12()))));
    const Stage s = stage(size(), sc);
    const QColor accent = Palette::mode::accent().resolve(dark);
    const QColor ink = Palette::mode::ink().resolve(dark);
    const QColor surface = Palette::mode::surface().resolve(dark);
    const QPointF from = s.body.topLeft() + QPointF(s.body.width() * 0.15, s.body.height() * 0.15);
    const QPointF to = s.body.topLeft() + QPointF(s.body.width() * 0.6, s.body.height() * 0.6);
    const QString paste = QStringLiteral("Ctrl+V");
    if (sc == 0) {
        // The selection grows until 0.4 and stays until 0.5, the thumbnail flies from 0.45 to
        // 0.75, and the key cap shows after that, held until 0.9.
        const double grow = ease(t / 0.4);
        const QRectF pick(from, from + (to - from) * grow);
        QPointF cursor = pick.bottomRight();
        if (t < 0.5) {
            QColor soft = accent;
            soft.setAlphaF(0.12f);
            p.fillRect(pick, soft);
            p.setPen(QPen(accent, 1.5, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(pick);
        }
        const double fly = ease((t - 0.45) / 0.3);
        if (t >= 0.45) {
            const QSizeF small(56, 38);
            const QPointF start = pick.center() - QPointF(small.width() / 2, small.height() / 2);
            const QPointF end = s.input.topLeft() + QPointF(8, (s.input.height() - small.height()) / 2);
            const QRectF r(start + (end - start) * fly, small * (1 - 0.35 * fly));
            thumb(p, r, dark);
            cursor = r.bottomRight();
        }
        if (t > 0.75) keyCap(p, keySlot(s.key, paste), paste, t < 0.9, dark);
        // Drawn last so the pointer lies over everything else.
        arrow(p, cursor, surface, ink);
    } else if (sc == 1) {
        const double h = std::min(60.0, (s.gallery.height() - 40) / 3);
        for (int i = 0; i < 3; ++i) {
            // The picks come at 0.15, 0.33 and 0.51 and stay marked to the end of the scene.
            if (t < 0.15 + i * 0.18) continue;
            const QRectF r(s.gallery.left() + 10, s.gallery.top() + 10 + i * (h + 10), s.gallery.width() - 20, h);
            p.setPen(QPen(Palette::mode::brand().resolve(dark), 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(rounded(r, 4));
            badge(p, r.topRight() + QPointF(-8, 8), i + 1, dark);
        }
        // At 0.4 this gives int(1.39) + 1 = 2, the second thumbnail. Before 0.15 the negative
        // quotient truncates to 0, so the pointer already waits on the first.
        const int picked = std::clamp(int((t - 0.15) / 0.18) + 1, 0, 3);
        if (t < 0.7 && picked > 0) {
            const QRectF r(s.gallery.left() + 10, s.gallery.top() + 10 + (picked - 1) * (h + 10), s.gallery.width() - 20, h);
            arrow(p, r.center(), surface, ink);
        }
        if (t >= 0.72) {
            for (int i = 0; i < 3; ++i) thumb(p, QRectF(s.input.left() + 8 + i * 44, s.input.top() + 6, 38, s.input.height() - 12), dark);
            keyCap(p, keySlot(s.key, paste), paste, t < 0.85, dark);
        }
    } else {
        // The release at 0.85 is also when the result appears in the input box below.
        const bool held = t > 0.05 && t < 0.85;
        keyCap(p, keySlot(s.key, look_.keys), look_.keys, held, dark);
        const QRectF target(from, to);
        const double draw = ease((t - 0.1) / 0.35);
        if (draw > 0) {
            QPainterPath ring;
            ring.addEllipse(target.adjusted(-10, -8, 10, 8));
            QPainterPath part;
            const int steps = 60;
            // Half-way, 30 of the 60 steps are drawn. At the end `i` reaches 60 and closes the
            // ring.
            for (int i = 0; i <= int(steps * draw); ++i) {
                const QPointF pt = ring.pointAtPercent(double(i) / steps);
                if (i == 0) part.moveTo(pt);
                else part.lineTo(pt);
            }
            p.setPen(QPen(Palette::mode::mark().resolve(dark), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(part);
            if (draw >= 1) badge(p, target.topLeft() + QPointF(-10, -8), 1, dark);
            // The pointer rides on the end of the line drawn so far.
            arrow(p, part.currentPosition(), surface, ink);
        }
        if (held && t > 0.15) {
            // The capture's listening bubble: level bars and the words heard so far.
            const QRectF bubble(s.window.left() + s.window.width() * 0.2, target.bottom() + 18, s.window.width() * 0.6, 34);
            // On a low view the bubble would cover the input box and is left out: at 200 x 160 it
            // would end at y 146, below the input's top at 116.
            if (bubble.bottom() < s.input.top()) {
                p.fillPath(rounded(bubble, 17), Palette::mode::hudBack().resolve(dark));
                for (int i = 0; i < 5; ++i) {
                    // Levels come from `t` alone, between 0.35 and 1, so a frozen moment paints
                    // the same bars each time.
                    const double level = 0.35 + 0.65 * std::fabs(std::sin(t * 40 + i * 1.3));
                    const double bh = 16 * level;
                    p.fillRect(QRectF(bubble.left() + 14 + i * 5, bubble.center().y() - bh / 2, 3, bh), Palette::mode::hudAccent().resolve(dark));
                }
                const QString words = L("这里改短一点，换成蓝色");
                // Words appear from 0.2 to 0.7: at 0.45 a text of 11 characters shows int(5.5) =
                // 5.
                const int shown = int(words.size() * clamp01((t - 0.2) / 0.5));
                p.setPen(Palette::mode::bubbleText().resolve(dark));
                p.setFont(Typo::meta());
                p.drawText(bubble.adjusted(50, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, words.left(shown));
            }
        }
        if (t >= 0.85) {
            thumb(p, QRectF(s.input.left() + 8, s.input.top() + 6, 48, s.input.height() - 12), dark);
            badge(p, QPointF(s.input.left() + 14, s.input.top() + 10), 1, dark);
            textBars(p, QRectF(s.input.left() + 66, s.input.top() + 10, s.input.width() * 0.5, s.input.height() - 16),
                     Palette::mode::ink3().resolve(dark), 2);
        }
    }
}
