#pragma once
#include <QStringList>
#include <QWidget>

// The large preview over the panel: one screenshot at a time, fitted to the screen, following the last
// pick. Frameless, above the panel; Esc or a second Space hides it (the panel's owner decides).
class ShotPreview : public QWidget {
    Q_OBJECT
public:
    explicit ShotPreview(QWidget* parent = nullptr);

    // Shows `paths` with the one at `index` on the screen at `screenPoint`.
    void present(const QStringList& paths, int index, QPoint screenPoint);
    // Moves to `path` when it is among the shown ones.
    void follow(const QString& path);
    QString current() const { return paths_.value(index_); }
    // The largest size of `image` that fits `room`, never enlarged.
    static QSize fitted(QSize image, QSize room);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();

    QStringList paths_;
    int index_ = 0;
    QImage image_;
};
