#include "ui/Ink.h"

#include "base/ModeColor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace Ink {
namespace {
const char* roleKey = "inkRole";
const char* slotKey = "inkSlot";

void apply(QWidget* w) {
    const QVariant role = w->property(roleKey);
    if (!role.isValid()) return;
    const auto* mode = reinterpret_cast<const ModeColor*>(role.value<quintptr>());
    const auto slot = static_cast<QPalette::ColorRole>(w->property(slotKey).toInt());
    QPalette p = w->palette();
    p.setColor(slot, mode->resolve());
    if (slot == QPalette::WindowText) p.setColor(QPalette::ButtonText, mode->resolve());
    if (slot == QPalette::WindowText) p.setColor(QPalette::Text, mode->resolve());
    w->setPalette(p);  // an unchanged palette sends no change: no loop
}

// Lives on its widget and applies the widget's colours again when the appearance changes.
class Follower : public QObject {
public:
    explicit Follower(QWidget* widget);
    ~Follower() override;

    static Follower* of(QWidget* widget) {
        for (QObject* child : widget->children())
            if (auto* existing = dynamic_cast<Follower*>(child)) return existing;
        return new Follower(widget);
    }

    std::function<QString()> style;

    void follow() {
        apply(widget_);
        if (!style) return;
        const QString sheet = style();
        if (widget_->styleSheet() != sheet) widget_->setStyleSheet(sheet);
    }

private:
    QWidget* widget_;
};

// The appearance changes with the application's palette. A widget with a style sheet keeps the
// palette it was polished with and hears of no change itself: the application tells every follower.
class Followers : public QObject {
public:
    // Made with the first follower, gone with the application.
    static Followers* make() {
        if (!all && qApp) {
            all = new Followers;
            all->setParent(qApp);
            qApp->installEventFilter(all);
        }
        return all;
    }
    static inline QPointer<Followers> all;
    QSet<Follower*> live;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
            for (Follower* f : QSet<Follower*>(live)) f->follow();
        return false;
    }
};

Follower::Follower(QWidget* widget) : QObject(widget), widget_(widget) {
    if (Followers* all = Followers::make()) all->live.insert(this);
}

Follower::~Follower() {
    if (Followers::all) Followers::all->live.remove(this);
}
}  // namespace

void set(QWidget* widget, const ModeColor& role, QPalette::ColorRole slot) {
    // Roles are the Palette's static colours, alive for the whole process.
    widget->setProperty(roleKey, QVariant::fromValue(reinterpret_cast<quintptr>(&role)));
    widget->setProperty(slotKey, static_cast<int>(slot));
    Follower::of(widget)->follow();
}

void style(QWidget* widget, std::function<QString()> make) {
    Follower* follower = Follower::of(widget);
    follower->style = std::move(make);
    follower->follow();
}
}  // namespace Ink
