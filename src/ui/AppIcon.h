#pragma once
#include <QByteArray>
#include <QImage>
#include <QWidget>

class QPainter;

// The application's own icon: the shipped artwork ("Brand/VornIcon.png" in the data folder), or a
// scissors symbol in the accent colour when the artwork cannot be loaded. The content is laid out in
// a 1024 x 1024 frame, scaled to fit the widget and centred.
class AppIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 1024;
    static constexpr int smallSide = 64;  // of "Brand/VornIcon-64.png", the artwork made small

    explicit AppIcon(bool small = false, QWidget* parent = nullptr);
    bool small() const { return small_; }  // callers' hint; the drawing is the same
    QSize sizeHint() const override { return {side, side}; }

    // The artwork, read from disk once per process (thread-safe); null when it could not be loaded.
    static const QImage& artwork();
    // The same artwork smallSide pixels square, for icons drawn no larger: read without the full one.
    static const QImage& smallArtwork();
    // Draws the icon fitted into `frame`, aspect ratio kept.
    static void draw(QPainter& painter, const QRectF& frame);
    // The widget rendered alone at scale 1 into a transparent image of size x size pixels.
    static QImage image(int size, bool small = false);
    // PNG of the 1024 x 1024 render; empty when rendering or encoding fails.
    static QByteArray png(bool small);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool small_;
};
