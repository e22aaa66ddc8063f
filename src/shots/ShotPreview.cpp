/*
 * Shows one screenshot at a time in a frameless window sized around the image. Both present() and
 * follow() settle the index into the path list, then load() decodes that file, sets the geometry
 * and asks for a repaint. Painting uses only the decoded image, so a redraw never reads the file
 * again.
 */
#include "shots/ShotPreview.h"

#include "base/Palette.h"
#include "shots/ShotStore.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

ShotPreview::ShotPreview(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Vorn Tide"));
}

// Larger images shrink in proportion: 3000x2000 in a room of 1200x900 gives 1200x800. An empty
// size on either side gives an invalid QSize.
QSize ShotPreview::fitted(QSize image, QSize room) {
    if (image.isEmpty() || room.isEmpty()) return {};
    if (image.width() <= room.width() && image.height() <= room.height()) return image;
    return image.scaled(room, Qt::KeepAspectRatio);
}

void ShotPreview::present(const QStringList& paths, int index, QPoint screenPoint) {
    paths_ = paths;
    index_ = qBound(0, index, int(paths.size()) - 1);
    QScreen* screen = QGuiApplication::screenAt(screenPoint);
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Must precede load(), which measures the room on screen().
    if (screen) setScreen(screen);
    load();
    show();
    raise();
}

void ShotPreview::follow(const QString& path) {
    const int at = int(paths_.indexOf(path));
    if (at < 0 || !isVisible()) return;
    index_ = at;
    load();
}

void ShotPreview::load() {
    // Decoded at a bounded size: the preview shows it fitted anyway.
    image_ = ShotStore::makeThumb(paths_.value(index_), 2400).value_or(QImage());
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = s ? s->availableGeometry().adjusted(40, 40, -40, -40) : QRect(0, 0, 1280, 800);
    // A failed decode has no fitted size; the 200x150 minimum still gives the window one.
    const QSize size = fitted(image_.size(), room.size()).expandedTo(QSize(200, 150));
    setGeometry(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size));
    update();
}

void ShotPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Palette::sheet());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image_.isNull()) {
        const QSize s = fitted(image_.size(), size());
        p.drawImage(QRect(rect().center() - QPoint(s.width() / 2, s.height() / 2), s), image_);
    }
}
