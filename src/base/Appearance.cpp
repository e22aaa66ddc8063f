#include "base/Appearance.h"

#include "base/L.h"
#include "platform/MainThread.h"
#include "base/Tok.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

#include <atomic>

namespace Appearances {
namespace {

std::atomic<bool> appliedDark{false};
std::atomic<bool> followingDesktop{false};
thread_local int forced = -1;  // -1 none, 0 light, 1 dark

QPalette tokenPalette(bool dark) {
    auto c = [dark](const ModeColor& m) { return m.resolve(dark); };
    using namespace Tok::C::mode;
    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        const QColor ink = off ? c(text3()) : c(text());
        p.setColor(g, QPalette::Window, c(bg()));
        p.setColor(g, QPalette::WindowText, ink);
        p.setColor(g, QPalette::Base, c(raised()));
        p.setColor(g, QPalette::AlternateBase, c(surface()));
        p.setColor(g, QPalette::Text, ink);
        p.setColor(g, QPalette::Button, c(surface()));
        p.setColor(g, QPalette::ButtonText, ink);
        p.setColor(g, QPalette::BrightText, c(onAccent()));
        p.setColor(g, QPalette::Highlight, c(accent()));
        p.setColor(g, QPalette::HighlightedText, c(onAccent()));
        p.setColor(g, QPalette::PlaceholderText, c(text3()));
        p.setColor(g, QPalette::ToolTipBase, c(raised()));
        p.setColor(g, QPalette::ToolTipText, c(text()));
        p.setColor(g, QPalette::Link, c(accentText()));
        p.setColor(g, QPalette::LinkVisited, c(accentText()));
        p.setColor(g, QPalette::Light, c(hover()));
        p.setColor(g, QPalette::Midlight, c(surface()));
        p.setColor(g, QPalette::Mid, c(hover()));
        p.setColor(g, QPalette::Dark, c(text3()));
        p.setColor(g, QPalette::Shadow, QColor(0, 0, 0, dark ? 160 : 60));
    }
    return p;
}

// The desktop's own palette: what the platform gives when we have set none.
bool desktopIsDark() {
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

// Hands the palette back to the desktop: a palette with nothing of its own set resolves to the theme's.
void clearPalette() {
    QPalette none(Qt::black);
    none.setResolveMask(0);
    QApplication::setPalette(none);
}

void setDark(bool dark) {
    appliedDark = dark;
    QApplication::setPalette(tokenPalette(dark));
}

// Re-reads the desktop's look when it changes while we follow it.
class DesktopWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ThemeChange && followingDesktop) {
            clearPalette();
            setDark(desktopIsDark());
        }
        return false;
    }
};

}  // namespace

QString title(Appearance a) {
    switch (a) {
    case Appearance::dark: return L(QStringLiteral("深色"));
    case Appearance::light: return L(QStringLiteral("浅色"));
    case Appearance::system: return L(QStringLiteral("跟随系统"));
    }
    return {};
}

void apply(Appearance a) {
    assertMainThread();
    if (!qApp) return;
    static DesktopWatch* watch = [] {
        auto* w = new DesktopWatch;
        w->setParent(qApp);
        qApp->installEventFilter(w);
        return w;
    }();
    Q_UNUSED(watch);
    followingDesktop = a == Appearance::system;
    if (a == Appearance::system) {
        clearPalette();  // back to the desktop's, to read it
        setDark(desktopIsDark());
    } else {
        setDark(a == Appearance::dark);
    }
}

bool dark() { return forced >= 0 ? forced == 1 : appliedDark.load(); }

Scope::Scope(bool dark) : previous_(forced) { forced = dark ? 1 : 0; }
Scope::~Scope() { forced = previous_; }
}
