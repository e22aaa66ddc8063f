#include "base/Palette.h"

#include "base/Tok.h"

#include <QGuiApplication>
#include <QPalette>

namespace Palette::mode {
const ModeColor& paper() {
    static const ModeColor c = Tok::C::mode::bg();
    return c;
}
const ModeColor& sheet() {
    static const ModeColor c = Tok::C::mode::bg();
    return c;
}
const ModeColor& well() {
    static const ModeColor c = Tok::C::mode::raised();
    return c;
}
const ModeColor& surface() {
    static const ModeColor c = Tok::C::mode::surface();
    return c;
}
const ModeColor& hover() {
    static const ModeColor c = Tok::C::mode::hover();
    return c;
}
const ModeColor& line() {
    static const ModeColor c = Tok::C::mode::line();
    return c;
}
const ModeColor& lineStrong() {
    static const ModeColor c = Tok::C::mode::lineStrong();
    return c;
}
const ModeColor& ink() {
    static const ModeColor c = Tok::C::mode::text();
    return c;
}
const ModeColor& ink2() {
    static const ModeColor c = Tok::C::mode::text2();
    return c;
}
const ModeColor& ink3() {
    static const ModeColor c = Tok::C::mode::text3();
    return c;
}
const ModeColor& accent() {
    static const ModeColor c = Tok::C::mode::accent();
    return c;
}
const ModeColor& accentText() {
    static const ModeColor c = Tok::C::mode::accentText();
    return c;
}
const ModeColor& onAccent() {
    static const ModeColor c = Tok::C::mode::onAccent();
    return c;
}
const ModeColor& accentSoft() {
    static const ModeColor c = Tok::C::mode::accentSoft();
    return c;
}
const ModeColor& brand() {
    static const ModeColor c = Tok::C::mode::accent();
    return c;
}
const ModeColor& canvas() {
    static const ModeColor c = ModeColor::dynamic(0.949, 0.949, 0.957, 0.11, 0.11, 0.118);
    return c;
}
const ModeColor& sidebarGray() {
    static const ModeColor c = ModeColor::dynamic(0.925, 0.925, 0.933, 0.15, 0.15, 0.158);
    return c;
}
const ModeColor& cardShadow() {
    static const ModeColor c = ModeColor::fixed(QColor::fromRgbF(0, 0, 0, 0.07));
    return c;
}
const ModeColor& ok() {
    static const ModeColor c = Tok::C::mode::ok();
    return c;
}
const ModeColor& warn() {
    static const ModeColor c = Tok::C::mode::warn();
    return c;
}
const ModeColor& bad() {
    static const ModeColor c = Tok::C::mode::bad();
    return c;
}
const ModeColor& mark() {
    static const ModeColor c = Tok::C::mode::mark();
    return c;
}
const ModeColor& markText() {
    static const ModeColor c = Tok::C::mode::markText();
    return c;
}
const ModeColor& figureBack() {
    static const ModeColor c = ModeColor::fixed(QColor::fromRgbF(0, 0, 0, 0.78));
    return c;
}
const ModeColor& compareBack() {
    static const ModeColor c = ModeColor::fixed(Qt::white);
    return c;
}
const ModeColor& redact() {
    static const ModeColor c = ModeColor::fixed(QColor::fromRgbF(0.55, 0.55, 0.55));
    return c;
}
const ModeColor& figureText() {
    static const ModeColor c = ModeColor::fixed(Qt::white);
    return c;
}
const ModeColor& hudBack() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::raised());
    return c;
}
const ModeColor& hudPill() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::surface());
    return c;
}
const ModeColor& hudLine() {
    static const ModeColor c = ModeColor::fixed(QColor::fromRgbF(1, 1, 1, 0.18));
    return c;
}
const ModeColor& hudAccent() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::accent());
    return c;
}
const ModeColor& hudWarn() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::warn());
    return c;
}
const ModeColor& hudPick() {
    static const ModeColor c = ModeColor::fixed(QColor::fromRgbF(0.29, 0.33, 0.38));
    return c;
}
const ModeColor& bubbleText() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::text());
    return c;
}
const ModeColor& hudShadow() {
    static const ModeColor c = ModeColor::fixed(QColor::fromRgbF(0, 0, 0, 0.32));
    return c;
}
const ModeColor& pillInk() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::text());
    return c;
}
const ModeColor& caption() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::text2());
    return c;
}
const ModeColor& dim() {
    static const ModeColor c = ModeColor::fixed(QColor::fromRgbF(0, 0, 0, 0.16));
    return c;
}
const ModeColor& hintBack() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::raised());
    return c;
}
const ModeColor& hintText() {
    static const ModeColor c = ModeColor::fixed(Tok::Dark::text());
    return c;
}
}

namespace Surface {
QColor card() { return QGuiApplication::palette().color(QPalette::Base); }
QColor hairline() {
    QColor c = QGuiApplication::palette().color(QPalette::WindowText);
    c.setAlphaF(0.08f);
    return c;
}
}
