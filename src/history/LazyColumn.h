#pragma once
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

// A tall column of items of which only those near the visible part exist as widgets: the others are
// counted at their measured height, or at an estimate until they were first built. Put it in a scroll
// area and tell it what is visible whenever that changes.
class LazyColumn : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString key;       // the same key for the same content: its measured height is kept
        int gapBefore = 0;  // space above the item
        int estimate = 80;  // height until first built
        std::function<QWidget*(QWidget* parent)> make;
    };

    explicit LazyColumn(QWidget* parent = nullptr);

    void setItems(QList<Item> items);
    // The visible part, in this widget's coordinates.
    void setVisibleRect(const QRect& visible);

    // The widgets that exist now, in item order (for tests and checks).
    QList<QWidget*> built() const;
    int itemCount() const { return int(items_.size()); }

    QSize sizeHint() const override { return {width(), total_}; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void place();
    int heightOf(int index) const;
    int measure(QWidget* widget) const;
    static void drop(QWidget* widget);

    QList<Item> items_;
    QHash<QString, int> heights_;  // measured at the current width
    QHash<int, QWidget*> live_;
    QRect visible_;
    int total_ = 0;
    bool placing_ = false;
};
