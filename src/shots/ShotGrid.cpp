/*
 * Keeps cell widgets just for the rows near the visible part and tells the store which thumbnails
 * to load. Size, scroll and show events, and paints that find a changed view, queue one
 * layoutCells() pass, which reuses, creates and drops cells and then calls askThumbs(). A change
 * in the list of shots goes through rebuild() instead, which starts from no cells. Cells are keyed
 * by path, while their places come from the order of the store's list.
 */
#include "shots/ShotGrid.h"

#include "base/Offscreen.h"
#include "shots/ShotStore.h"
#include "shots/ShotThumb.h"

#include <QPointer>
#include <QTimer>

ShotGrid::ShotGrid(ShotStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(&store_, &ShotStore::shotsChanged, this, &ShotGrid::rebuild);
    connect(&store_, &ShotStore::pickedChanged, this, [this] {
        for (ShotThumb* c : std::as_const(cells_)) c->refresh();
    });
    connect(&store_, &ShotStore::thumbsChanged, this, [this] {
        for (ShotThumb* c : std::as_const(cells_)) c->update();
    });
    // A viewer attached again (or the cache was dropped while shown): reload what is on screen.
    connect(&store_, &ShotStore::openedChanged, this, &ShotGrid::askThumbs);
    rebuild();
}

int ShotGrid::naturalHeight(int count) {
    const int rows = (count + columns - 1) / columns;
    // The qMax keeps an empty grid at 0; without it, no rows would give -10.
    return rows * ShotThumb::cellHeight + qMax(rows - 1, 0) * gap;
}

int ShotGrid::areaHeight(int count, int limit) { return qMin(naturalHeight(count), limit); }

int ShotGrid::heightForWidth(int) const { return naturalHeight(int(store_.shots().size())); }

QSize ShotGrid::sizeHint() const { return QSize(4 * 120, heightForWidth(0)); }

QList<ShotThumb*> ShotGrid::cells() const { return cells_.values(); }

QRect ShotGrid::cellRect(int index) const {
    // The division rounds down: a width of 748 gives (748 - 30) / 4 = 179, and the 2 px left over
    // stay free at the right edge.
    const int w = (width() - (columns - 1) * gap) / columns;
    const int row = index / columns, col = index % columns;
    return QRect(col * (w + gap), row * (ShotThumb::cellHeight + gap), w, ShotThumb::cellHeight);
}

// The part on screen, grown by a row each way; all of it in a render, none while hidden.
QRect ShotGrid::wanted() const {
    // An empty rectangle meets no cell, so a layout pass while hidden drops them all.
    if (!isVisible()) return Offscreen::active ? rect() : QRect();
    const QRect seen = visibleRegion().boundingRect();
    const int margin = ShotThumb::cellHeight + gap;
    return seen.isEmpty() ? QRect() : seen.adjusted(0, -margin, 0, margin);
}

void ShotGrid::rebuild() {
    // Even cells whose path remains are replaced, because a cell is given its Shot when it is
    // made.
    for (ShotThumb* c : std::as_const(cells_)) c->deleteLater();
    cells_.clear();
    built_ = QRect();
    setFixedHeight(naturalHeight(int(store_.shots().size())));
    updateGeometry();
    layoutCells();
}

void ShotGrid::layoutCells() {
    // Cleared first, so that a request made during this pass queues another one.
    pending_ = false;
    const QRect want = wanted();
    const QList<Shot>& shots = store_.shots();
    QHash<QString, ShotThumb*> keep;
    for (int i = 0; i < shots.size(); ++i) {
        const QRect r = cellRect(i);
        if (!r.intersects(want)) continue;
        // take() moves a cell still needed out of cells_, so those left after the loop are the
        // ones out of range.
        ShotThumb* cell = cells_.take(shots[i].path);
        if (!cell) cell = new ShotThumb(store_, shots[i], this);
        cell->setGeometry(r);
        cell->show();
        keep.insert(shots[i].path, cell);
    }
    for (ShotThumb* c : std::as_const(cells_)) c->deleteLater();
    cells_ = keep;
    built_ = want;
    askThumbs();
}

// The rows in view first, then a few screens' worth of rows ahead and one behind, nearest first.
void ShotGrid::askThumbs() {
    const QList<Shot>& shots = store_.shots();
    QStringList shown, around;
    const QRect seen = isVisible() ? visibleRegion().boundingRect() : QRect();
    if (!seen.isEmpty()) {
        const int step = ShotThumb::cellHeight + gap;
        // With steps of 130 px, a view from 260 to 700 covers rows 2 to 5, a screen of 4 rows.
        // Scrolling down then asks for rows 6 to 17 ahead, and rows 1 and 0 behind; row() skips
        // numbers outside the list.
        const int first = seen.top() / step, last = seen.bottom() / step;
        const auto row = [&](int r, QStringList& into) {
            for (int i = r * columns; r >= 0 && i < qMin((r + 1) * columns, int(shots.size())); ++i) into << shots[i].path;
        };
        for (int r = first; r <= last; ++r) row(r, shown);
        // The screen ahead in the way the person scrolls comes first: it is the one they look at next.
        const bool up = first < lastFirst_;
        lastFirst_ = first;
        const int screen = last - first + 1;
        for (int d = 1; d <= aheadScreens * screen; ++d) row(up ? first - d : last + d, around);
        for (int d = 1; d <= screen; ++d) row(up ? last + d : first - d, around);
    } else {
        for (int i = 0; i < shots.size(); ++i)
            if (cells_.contains(shots[i].path)) shown << shots[i].path;  // a render
    }
    store_.want(this, shown, around);
}

void ShotGrid::scheduleLayout() {
    // Several events before the next turn of the event loop share one pass.
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, &ShotGrid::layoutCells);
}

void ShotGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Existing cells move at once; the queued pass adds or drops the others.
    for (int i = 0; i < store_.shots().size(); ++i)
        if (ShotThumb* c = cells_.value(store_.shots()[i].path)) c->setGeometry(cellRect(i));
    scheduleLayout();
}

void ShotGrid::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    scheduleLayout();  // scrolled
}

void ShotGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleLayout();
}

void ShotGrid::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    store_.want(this, {}, {});
}

void ShotGrid::paintEvent(QPaintEvent*) {
    // Catches a change of the visible part that came without a move or resize of the grid. The
    // work is queued, so no cells are created in the middle of a paint.
    if (wanted() != built_) scheduleLayout();
}
