#pragma once
#include "history/PointRecord.h"

#include <QList>
#include <QWidget>

class LazyColumn;
class QScrollArea;

// A history design: the captures as a grid of cards, screenshot on top, the spoken text below and a
// line naming the application and the time. A static picture: nothing reacts to input. Cards are
// made only for the grid rows near the visible part.
class MockGallery : public QWidget {
public:
    explicit MockGallery(QList<PointRecord> records, QWidget* parent = nullptr);

    // Columns of at least 300 points with 20 between them in a grid `width` wide.
    static int columns(double width);
    // The cards made so far, and how many of them the first grid row holds.
    int builtCards() const;
    int firstRowCards() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutGrid();
    void showVisible();

    QList<PointRecord> records_;
    QScrollArea* scroll_;
    LazyColumn* grid_;
    int laidOutWidth_ = -1;
};
