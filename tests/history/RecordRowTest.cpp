#include "history/RecordRow.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// The text labels of a row, top to bottom.
QList<QLabel*> bodies(QWidget& row) {
    QList<QLabel*> out;
    for (QLabel* l : row.findChildren<QLabel*>())
        if (l->wordWrap()) out << l;
    std::sort(out.begin(), out.end(), [&](QLabel* a, QLabel* b) { return a->mapTo(&row, QPoint()).y() < b->mapTo(&row, QPoint()).y(); });
    return out;
}

}  // namespace

// A row placed at the height it asks for shows every wrapped line of its text: the lines neither
// overlap nor get squeezed, whatever the width the row had before.
TEST(RecordRow, TakesTheHeightItsWrappedMarkedLinesNeed) {
    const QString sentence = QStringLiteral("把标题改大一点，颜色换成深蓝，和下面的按钮对齐。");
    struct Case { QString pasted; bool image; };
    const Case cases[] = {
        {QStringLiteral("① ") + sentence.repeated(3) + QStringLiteral("\n② ") + sentence.repeated(2), false},
        {QStringLiteral("图2\n① ") + sentence + QStringLiteral("\n② ") + sentence.left(12), true},  // short lines beside a thumbnail
    };
    for (const Case& c : cases)
    for (const int width : {900, 620, 420}) {
        PointRecord r;
        r.id = 1;
        r.date = QDateTime(QDate(2026, 3, 4), QTime(9, 41));
        r.pasted = c.pasted;
        r.app = QStringLiteral("Notes");
        if (c.image) {
            r.figure = 2;
            r.image = QStringLiteral("/nonexistent/shot.png");
        }
        RecordRow row(r, false, QString());
        const int height = row.heightForWidth(width);
        row.setGeometry(0, 0, width, height);
        row.show();
        QApplication::processEvents();
        const QList<QLabel*> lines = bodies(row);
        ASSERT_EQ(lines.size(), 2) << width;
        for (QLabel* l : lines) EXPECT_GE(l->height(), l->heightForWidth(l->width())) << width << " " << l->text().toStdString();
        const int firstBottom = lines[0]->mapTo(&row, QPoint(0, lines[0]->height())).y();
        EXPECT_LE(firstBottom, lines[1]->mapTo(&row, QPoint()).y()) << width;
    }
}
