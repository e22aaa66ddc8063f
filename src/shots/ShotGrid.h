#pragma once
#include <QHash>
#include <QWidget>

class ShotStore;
class ShotThumb;

// The screenshots in four equal columns, newest first, 10 px apart. Only the rows near the visible
// part exist as cells; the rows in view load their thumbnails first, then a few screens' worth ahead in
// the way it scrolls, then one behind.
// A hidden grid holds no cells and loads nothing, except in a render, which builds every row.
class ShotGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int columns = 4;
    static constexpr int gap = 10;
    // Screens loaded ahead in the way it scrolls, so that the decoders work while the person looks;
    // with the screen in view and one behind they stay within the store's cache.
    static constexpr int aheadScreens = 3;

    explicit ShotGrid(ShotStore& store, QWidget* parent = nullptr);

    // Rows × 120 px plus the 10 px gaps between them: 0 for none, 120 for 1–4, 250 for 5–8.
    static int naturalHeight(int count);
    // The panel's grid area: the natural height, at most `limit`.
    static int areaHeight(int count, int limit);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override;
    QSize sizeHint() const override;
    // The cells that exist now (tests and checks).
    QList<ShotThumb*> cells() const;
    // Builds the cells for what should exist now (a render calls it after sizing the grid).
    void layOut() { layoutCells(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void layoutCells();
    void scheduleLayout();
    void askThumbs();
    QRect cellRect(int index) const;
    QRect wanted() const;

    ShotStore& store_;
    QHash<QString, ShotThumb*> cells_;
    QRect built_;
    bool pending_ = false;
    int lastFirst_ = 0;  // the first row in view when thumbnails were last asked for
};
