#include "history/LazyColumn.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

// Every built item stands at the height its wrapped text needs at the column's width, also after
// the column changed width with the item already built: the estimate is only for items not yet built.
TEST(LazyColumn, BuiltItemsFollowTheirWrappedHeightAcrossWidths) {
    LazyColumn column;
    QList<LazyColumn::Item> items;
    for (int i = 0; i < 3; ++i) {
        items.append({QStringLiteral("item %1").arg(i), 8, 110, [](QWidget* parent) -> QWidget* {
                          auto* label = new QLabel(QStringLiteral("wrapped words ").repeated(40), parent);
                          label->setWordWrap(true);
                          return label;
                      }});
    }
    column.setItems(items);
    column.show();
    for (const int width : {800, 300, 1200}) {
        column.resize(width, column.height());
        column.setVisibleRect(QRect(0, 0, width, 2000));
        QApplication::processEvents();
        const QList<QWidget*> built = column.built();
        ASSERT_EQ(built.size(), 3) << width;
        int bottom = 0;
        for (QWidget* w : built) {
            EXPECT_EQ(w->height(), w->heightForWidth(width)) << width;
            EXPECT_EQ(w->y(), bottom + 8) << width;
            bottom = w->geometry().bottom() + 1;
        }
        EXPECT_EQ(column.height(), bottom) << width;
    }
}
