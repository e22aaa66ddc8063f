#pragma once
#include "shots/Shot.h"

#include <QAbstractButton>
#include <QImage>
#include <QPoint>
#include <QStringList>

#include <memory>
#include <optional>

class ShotStore;

// One cell of the gallery: the thumbnail on a card, a brand border and a check badge when picked, the
// capture time. A click picks or unpicks it (and so copies); a drag takes the ready files out, all
// picked ones when it is picked. Its files are prepared ahead (masked copies while masking is on)
// whenever it is drawn or pressed, since a drag needs them when it begins. One accessible button.
class ShotThumb : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int cellHeight = 120;
    static constexpr int dragDistance = 10;

    ShotThumb(ShotStore& store, const Shot& shot, QWidget* parent = nullptr);
    const Shot& shot() const { return shot_; }
    // Takes the picked flag and the thumbnail from the store again.
    void refresh();

    // A press that moved further than 10 px is a drag.
    static bool isDrag(QPoint from, QPoint to);
    // How far the i-th dragged file's picture lies from the first: 8 px steps, the sixth and later stacked.
    static QList<QPoint> fanOffsets(int count);
    // Names one prepared set: masking on or off, then each file with its size and modification time.
    static QString exportKey(const QStringList& paths, bool redact);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void nextCheckState() override {}

private:
    void warmExport();
    void startDrag();
    QPixmap dragPicture(const QStringList& paths) const;

    ShotStore& store_;
    Shot shot_;
    std::optional<QPoint> down_;
    QString readyKey_;
    std::optional<QStringList> readyFiles_;
    std::shared_ptr<int> preparing_;  // the running warm-up's number, when one runs
};
