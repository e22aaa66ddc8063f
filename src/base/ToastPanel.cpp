/*
 * Measures a text, fixes a frameless top-level window to it and paints it as a rounded capsule
 * with a drawn shadow. setText does the measuring and settles the window's size and mask, while
 * capsuleRect and paintEvent work back from that size. The text therefore has to be set before the
 * geometry means anything. Showing, placing and hiding the window are left to the caller.
 */
#include "base/ToastPanel.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "platform/Compositing.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int padX = 10, padY = 4;

QFont toastFont() { return Typo::font({}, 12, QFont::Medium); }
}

ToastPanel::ToastPanel()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                           Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    setFont(toastFont());
    // No user sees it; scripts and window tools find the message by it.
    setWindowTitle(QStringLiteral("Vorn Tide message"));
}

void ToastPanel::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);  // what a screen reader says
    // A text measuring 100 by 15 gives a capsule of 120 by 23 and a window of 132 by 35. This
    // comes before the mask, which is computed from the new width and height.
    setFixedSize(capsuleSize() + QSize(2 * shadow, 2 * shadow));
    // Without a compositor the transparent margin would show black: cut the window to the capsule.
    if (Compositing::active()) {
        // A mask set by an earlier call would go on clipping the shadow.
        clearMask();
    } else {
        QPainterPath path;
        path.addRoundedRect(capsuleRect(), height() / 2.0 - shadow, height() / 2.0 - shadow);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    update();
}

QSize ToastPanel::capsuleSize() const {
    const QRect r = fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, text_);
    return {r.width() + 2 * padX, r.height() + 2 * padY};
}

QRectF ToastPanel::capsuleRect() const { return QRectF(shadow, shadow, width() - 2 * shadow, height() - 2 * shadow); }

void ToastPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    const qreal radius = capsule.height() / 2;
    // A soft shadow: a few widening, fading outlines below the capsule.
    for (int i = shadow; i > 0; --i) {
        QColor c = Palette::hudShadow();
        c.setAlphaF(c.alphaF() * 0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The largest shape comes first. At i = 6 it reaches 3 pixels to each side, 2 above and 6
        // below, which uses up the whole bottom margin.
        p.drawRoundedRect(capsule.adjusted(-i / 2.0, -i / 3.0, i / 2.0, i), radius + i / 2.0, radius + i / 2.0);
    }
    // The pen is still NoPen from the loop, so the capsule gets no outline.
    p.setBrush(Palette::hintBack());
    p.drawRoundedRect(capsule, radius, radius);
    p.setPen(Palette::hintText());
    p.drawText(capsule, Qt::AlignCenter | Qt::TextExpandTabs, text_);
}
