#include "ui/FlowRow.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {
QList<QSizeF> sizes(std::initializer_list<QSizeF> list) { return QList<QSizeF>(list); }
}

TEST(FlowRow, RowsSizesAndPlacesTable) {
    struct Case {
        const char* name;
        std::optional<double> width;
        QList<QSizeF> items;
        QList<QList<int>> rows;
        QSizeF size;
    };
    const QList<Case> cases = {
        {"nothing, no width", std::nullopt, {}, {{}}, {0, 0}},
        {"nothing in 300", 300.0, {}, {{}}, {300, 0}},
        {"three 100s in 300 wrap after two", 300.0, sizes({{100, 20}, {100, 20}, {100, 20}}), {{0, 1}, {2}}, {300, 48}},
        {"three 100s in 316 fit exactly", 316.0, sizes({{100, 20}, {100, 20}, {100, 20}}), {{0, 1, 2}}, {316, 20}},
        {"too wide stays alone", 300.0, sizes({{500, 20}}), {{0}}, {300, 20}},
        {"too wide after one starts a row", 300.0, sizes({{100, 20}, {500, 30}}), {{0}, {1}}, {300, 58}},
        {"no width: one row as wide as all", std::nullopt, sizes({{100, 20}, {50, 30}}), {{0, 1}}, {158, 30}},
    };
    for (const Case& c : cases) {
        const auto rows = FlowRow::arrange(c.width, c.items, 8);
        QList<QList<int>> got;
        for (const auto& r : rows) got << r.items;
        EXPECT_EQ(got, c.rows) << c.name;
        EXPECT_EQ(FlowRow::sizeThatFits(c.width, c.items, 8), c.size) << c.name;
    }
}

TEST(FlowRow, PlacesRowsTopDownAndItemsTopAligned) {
    const auto at = FlowRow::place(300, sizes({{100, 20}, {100, 30}, {500, 10}}), 8);
    EXPECT_EQ(at, (QList<QPointF>{{0, 0}, {108, 0}, {0, 38}}));
}

TEST(FlowRow, LaysOutWidgetsAndSkipsHiddenOnes) {
    QWidget host;
    auto* flow = new FlowRow(8, &host);
    QList<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget(&host);
        w->setFixedSize(100, 20);
        flow->addWidget(w);
        items << w;
    }
    items[1]->hide();
    EXPECT_EQ(flow->heightForWidth(300), 20);
    flow->setGeometry(QRect(0, 0, 300, 100));
    EXPECT_EQ(items[2]->geometry(), QRect(108, 0, 100, 20));
    items[1]->show();
    EXPECT_EQ(flow->heightForWidth(300), 48);
}
