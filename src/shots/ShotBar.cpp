/*
 * Runs the tray panel and its preview from opening to closing. start() builds both windows once,
 * hidden; toggle() has the store refreshed, sizes and shows the panel, then begins to listen for
 * keys and clicks; close() undoes those steps. Keys come in through an event filter on the
 * application, clicks through a signal from the shared event tap, and both lead back to close() or
 * togglePreview(). Until start() has run, toggle(), close(), place() and togglePreview() do
 * nothing.
 */
#include "shots/ShotBar.h"

#include "base/Palette.h"
#include "platform/Compositing.h"
#include "platform/EventTap.h"
#include "platform/PanelWindows.h"
#include "shots/ShotPanelView.h"
#include "shots/ShotPreview.h"
#include "shots/ShotStore.h"
#include "shots/ShotWindow.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {
// The panel's own background under its rounded corners.
class PanelBack : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-pixel inset puts the 1 px outline on pixel centres; without it the outer half
        // of the line would fall outside the widget and be cut off.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
        p.fillPath(shape, Palette::sheet());
        p.setPen(QPen(Palette::line(), 1));
        p.drawPath(shape);
    }
};

// The grid height the screen leaves: its available height less 256, between 120 and 600.
int gridLimit() {
    QScreen* s = QGuiApplication::primaryScreen();
    // With 700 px available the grid gets 444; with no screen, 644 is cut to 600.
    const int h = s ? s->availableGeometry().height() - 256 : 644;
    return qBound(120, h, 600);
}
}

ShotBar::ShotBar(ShotStore& store, QObject* parent) : QObject(parent), store_(store) {}

// Deleting the window also deletes the background and the view, which are its children. The
// preview is a separate window and needs its own delete.
ShotBar::~ShotBar() {
    delete preview_;
    delete window_;
}

QWidget* ShotBar::panel() const { return window_; }

bool ShotBar::visible() const { return window_ && window_->isVisible(); }

void ShotBar::start(QSystemTrayIcon* icon) {
    if (window_) return;
    icon_ = icon;
    window_ = new ShotWindow(ShotWindow::Keyboard::takes);
    window_->setWindowTitle(QStringLiteral("Vorn Tide"));
    auto* back = new PanelBack(window_);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(back);
    auto* inner = new QVBoxLayout(back);
    inner->setContentsMargins(0, 0, 0, 0);
    ShotPanelView::Actions actions;
    actions.preview = [this] { togglePreview(); };
    // The panel closes first, so its key filter and click connection are gone before the callback
    // runs. The callback is looked up at click time, so one assigned after start() is used too.
    actions.openMain = [this] {
        close();
        openMain();
    };
    view_ = new ShotPanelView(store_, actions, gridLimit(), true, back);
    inner->addWidget(view_);
    // With compositing, the transparent window lets the corners outside PanelBack's shape show
    // through. Otherwise the window itself is given the same radius of 18.
    if (Compositing::active())
        window_->setAttribute(Qt::WA_TranslucentBackground);
    else
        window_->setCornerRadius(18);
    preview_ = new ShotPreview;
    // An open preview moves to the latest pick. When the last pick is cleared it stays on the shot
    // it shows.
    connect(&store_, &ShotStore::pickedChanged, this, [this] {
        if (preview_->isVisible() && !store_.picked().isEmpty()) preview_->follow(store_.picked().last());
    });
}

void ShotBar::toggle() {
    if (!window_ || !mayOpen()) return;
    if (visible()) {
        close();
        return;
    }
    // The store calls come before place(): the window's size hint depends on the grid height,
    // which follows the number of shots.
    store_.scan();
    store_.syncWithClipboard();
    store_.attach();
    place();
    window_->show();
    PanelWindows::everywhere(window_->winId());
    window_->raise();
    window_->activateWindow();
    qApp->installEventFilter(this);  // Esc and Space in any of our windows while it shows
    clicks_ = connect(&EventTap::shared(), &EventTap::input, this, &ShotBar::outsideClick);
    EventTap::shared().start();
}

void ShotBar::close() {
    // The preview is hidden even when the panel already is. The check after it keeps a repeated
    // close() from calling detach() a second time for one attach().
    if (preview_ && preview_->isVisible()) preview_->hide();
    if (!visible()) return;
    window_->hide();
    qApp->removeEventFilter(this);
    disconnect(clicks_);
    store_.detach();
}

QRect ShotBar::iconRect() const {
    if (icon_) {
        const QRect r = icon_->geometry();
        if (r.isValid() && !r.isEmpty()) return r;
    }
    // No tray geometry: hang from the top right of the primary screen.
    QScreen* s = QGuiApplication::primaryScreen();
    // The rectangle has no height, so placement() puts the panel 6 px below the top of the area.
    // It also contains no point, so outsideClick() takes no click for one on the icon.
    const QRect a = s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
    return QRect(a.right() - 24, a.top(), 24, 0);
}

QRect ShotBar::placement(const QRect& icon, const QSize& size, const QRect& available) {
    // In an area 1920 px wide, a 780 px panel under a 24 px icon at x 1880 would start at 1501;
    // the right limit moves it to 1920 - 780 - 8 = 1132. QRect's right() and bottom() name the
    // last pixel inside, hence each + 1.
    int x = icon.center().x() - size.width() / 2;
    if (x <= available.left() + 8) x = available.left() + 8;
    if (available.right() + 1 - size.width() - 8 < x) x = available.right() + 1 - size.width() - 8;
    int y = icon.bottom() + 1 + 6;
    if (y + size.height() > available.bottom() + 1 - 8) {
        // No room below (a tray at the bottom edge): open above the icon, kept inside.
        y = icon.top() - 6 - size.height();
        y = qMax(y, available.top() + 8);
    }
    return QRect(QPoint(x, y), size);
}

void ShotBar::place() {
    if (!window_) return;
    const QRect icon = iconRect();
    // The icon's centre may lie on no screen, in which case the primary one serves. With no screen
    // at all the panel goes to the icon's lower left corner, unclamped.
    QScreen* s = QGuiApplication::screenAt(icon.center());
    if (!s) s = QGuiApplication::primaryScreen();
    const QSize size = window_->sizeHint();
    const QRect where = s ? placement(icon, size, s->availableGeometry()) : QRect(icon.bottomLeft(), size);
    window_->setGeometry(where);
}

void ShotBar::togglePreview() {
    if (!preview_) return;
    if (preview_->isVisible()) {
        preview_->hide();
        return;
    }
    QStringList paths;
    for (const Shot& s : store_.shots()) paths << s.path;
    const auto target = store_.previewTarget();
    // The target must be in the list handed over, or indexOf() would give -1 as the start
    // position.
    if (!target || !paths.contains(*target)) return;
    preview_->present(paths, int(paths.indexOf(*target)), window_ ? window_->geometry().center() : QCursor::pos());
}

// Sees key presses for every object in the application. Returning true keeps the key from its
// receiver, so Space does not also press a focused button.
bool ShotBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && visible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            if (preview_->isVisible())
                preview_->hide();
            else
                close();
            return true;
        }
        if (key == Qt::Key_Space) {
            togglePreview();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ShotBar::outsideClick(const InputEvent& event) {
    if (event.kind != InputEvent::Kind::buttonDown || !visible()) return;
    const QPoint at = QCursor::pos();
    // Clicks in our own windows keep it open; a click on the icon is left to toggle().
    if (window_->geometry().contains(at) || (preview_->isVisible() && preview_->geometry().contains(at))) return;
    // Closing here would make the toggle() that follows the same click find a hidden panel and
    // open it again.
    if (iconRect().contains(at)) return;
    close();
}
