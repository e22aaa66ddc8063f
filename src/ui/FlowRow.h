#pragma once
#include <QLayout>
#include <QList>
#include <QSize>

#include <optional>

// Places its items left to right at their ideal sizes and wraps them into rows, top-aligned and
// left-aligned; one spacing between items and between rows. An item wider than the row stays alone on
// its row at full width.
//
//   auto* flow = new FlowRow(6);
//   flow->addWidget(button);
class FlowRow : public QLayout {
    Q_OBJECT
public:
    struct Row {
        QList<int> items;  // positions of the row's items
        double width = 0;
        double height = 0;
    };
    // The rows for items of these sizes in `width` (none: unbounded).
    static QList<Row> arrange(std::optional<double> width, const QList<QSizeF>& sizes, double spacing);
    // The size the items need: the proposed width when given, else the widest row's.
    static QSizeF sizeThatFits(std::optional<double> width, const QList<QSizeF>& sizes, double spacing);
    // Top-left corners of the items placed in a width.
    static QList<QPointF> place(double width, const QList<QSizeF>& sizes, double spacing);

    explicit FlowRow(int spacing, QWidget* parent = nullptr);
    ~FlowRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> shown() const;
    QList<QSizeF> sizes() const;
    QList<QLayoutItem*> items_;
};
