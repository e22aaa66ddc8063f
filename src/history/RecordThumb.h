#pragma once
#include <QAbstractButton>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

// The small picture of a record's capture image: opens the file in its default application when
// clicked and drags out as the file. The picture is decoded at most 480 px large off the GUI thread
// when the thumbnail is first shown; until then, and for a file that is gone, a tinted placeholder.
class RecordThumb : public QAbstractButton {
    Q_OBJECT
public:
    RecordThumb(const QString& path, std::optional<qint64> figure, QWidget* parent = nullptr);

    const QString& path() const { return path_; }
    bool loaded() const { return !image_.isNull(); }
    QSize sizeHint() const override { return {width, height}; }

    static constexpr int width = 156, height = 98, radius = 8, pixels = 480;

signals:
    void thumbLoaded();

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void open();
    void drag();

    QString path_;
    QImage image_;
    bool asked_ = false;
    std::optional<QPoint> pressedAt_;
};
