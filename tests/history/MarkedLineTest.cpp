/*
 * Checks how recorded text is cut into lines with an optional leading mark number, and how the
 * view shows them. The split is compared value by value; the view is inspected through its child
 * widgets, one label per line.
 */
#include "history/MarkedLine.h"
#include "history/MarkedText.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

// The first field joins the line's index to its trimmed text. Blank lines take no index, so
// "world" gets 1 despite the gap. Circled numbers count up to ⑳; ㉑, or a number after other text,
// stays part of the line.
TEST(MarkedLine, SplitTakesLeadingMarkNumbers) {
    struct Case { QString text; QList<MarkedLine> lines; };
    const Case cases[] = {
        {"①标题太小", {{"0①标题太小", 1, "标题太小"}}},
        {"  ① 标题太小  ", {{"0① 标题太小", 1, "标题太小"}}},
        {"⑳ last", {{"0⑳ last", 20, "last"}}},
        {"㉑ no", {{"0㉑ no", std::nullopt, "㉑ no"}}},
        {"③", {{"0③", 3, ""}}},
        {"hello\n\n\nworld", {{"0hello", std::nullopt, "hello"}, {"1world", std::nullopt, "world"}}},
        {"看 ① 这里", {{"0看 ① 这里", std::nullopt, "看 ① 这里"}}},
        {"\t \n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MarkedLine::split(c.text), c.lines) << c.text.toStdString();
}

TEST(MarkedText, ShowsOneRowPerLineWithBadgesAndHighlights) {
    MarkedText view("开头\n① 标题 太小\n② 按钮", std::nullopt, "按钮");
    view.resize(400, 200);
    const auto labels = view.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_TRUE(labels[2]->text().contains("background-color:#f47a32"));
    EXPECT_FALSE(labels[1]->text().contains("background-color"));
    // Badges are the widgets that are not labels but have an accessible name; only the lines with
    // ① and ② get one.
    int badges = 0;
    for (QWidget* w : view.findChildren<QWidget*>())
        if (!qobject_cast<QLabel*>(w) && !w->accessibleName().isEmpty()) ++badges;
    EXPECT_EQ(badges, 2);
}

TEST(MarkedText, LineLimitCutsEachLineSeparately) {
    const QString longLine = QString("word ").repeated(200);
    MarkedText view(longLine + "\n② short", 2, "");
    view.resize(300, 600);
    view.show();
    // Lets the layout settle, as the cut depends on the width the label gets.
    QApplication::processEvents();
    const auto labels = view.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_TRUE(labels[0]->text().contains(QChar(0x2026)));
    EXPECT_LT(labels[0]->text().size(), longLine.size());
    EXPECT_TRUE(labels[1]->text().contains("short"));
    // Two display lines tall, not one and not the whole text.
    const int line = labels[0]->fontMetrics().lineSpacing();
    // Two pixels of slack allow for rounding in the font metrics.
    EXPECT_GE(labels[0]->height(), 2 * line - 2);
    EXPECT_LT(labels[0]->height(), 3 * line);
}

