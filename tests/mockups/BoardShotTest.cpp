#include "mockups/BoardCursor.h"
#include "mockups/BoardShot.h"

#include <gtest/gtest.h>

namespace {
using Marks = QList<QPair<int, QString>>;
const QString name = QStringLiteral("name"), save = QStringLiteral("save"), title = QStringLiteral("title"),
              side3 = QStringLiteral("side3");
}  // namespace

TEST(BoardShot, MarksByVariantAndShown) {
    const struct {
        int variant, shown;
        Marks marks;
    } cases[] = {
        {1, 0, {}},
        {1, 1, {{1, name}}},
        {1, 2, {{1, name}, {2, save}}},
        {1, 5, {{1, name}, {2, save}}},
        {2, 0, {{1, title}}},
        {2, 1, {{1, title}}},
        {2, 2, {{1, title}, {2, save}}},
        {3, -1, {{1, side3}}},
        {3, 2, {{1, side3}}},
        {0, 2, {}},
        {4, 2, {}},
        {-3, 9, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoardShot(Brands::native(), c.variant, c.shown).geometry().marks, c.marks) << c.variant << "/" << c.shown;
}

TEST(BoardShot, AMarkedNameFieldPushesTheRestDown) {
    const auto plain = BoardShot(Brands::ink(), 1, 0).geometry();
    const auto marked = BoardShot(Brands::ink(), 1, 1).geometry();
    EXPECT_DOUBLE_EQ(marked.emailField.top() - plain.emailField.top(), 12);
    EXPECT_DOUBLE_EQ(marked.save.top() - plain.save.top(), 12);
    EXPECT_DOUBLE_EQ(marked.nameField.left() - plain.nameField.left(), 6);
    // an unmarked page is laid out exactly like variant 0
    const auto none = BoardShot(Brands::ink(), 0, 2).geometry();
    EXPECT_EQ(none.emailField, plain.emailField);
    EXPECT_EQ(none.save, plain.save);
}

TEST(BoardShot, TitleMarkSitsWhereTheBadgeFits) {
    const auto g = BoardShot(Brands::signal(), 2, 0).geometry();
    // the outline starts 6 points out from the title; the badge reaches 12 beyond that
    EXPECT_DOUBLE_EQ(g.title.left() - 6 - 12, 188);
    EXPECT_DOUBLE_EQ(g.title.top() - 6 - 12, 20);
    const auto s = BoardShot(Brands::signal(), 3, 0).geometry();
    EXPECT_DOUBLE_EQ(s.side3.left() - 6 - 12, 8);
}

TEST(BoardShot, SaveButtonKeepsToTheRightEdge) {
    EXPECT_DOUBLE_EQ(BoardShot(Brands::native(), 0, 0).geometry().save.right(), 688);
    EXPECT_DOUBLE_EQ(BoardShot(Brands::native(), 1, 2).geometry().save.right(), 682);
}

TEST(BoardCursor, OnlyTheHeightCounts) {
    EXPECT_NEAR(BoardCursor::path(QRectF(0, 0, 100, 20)).boundingRect().width(), 9.24, 1e-9);
    EXPECT_NEAR(BoardCursor::path(QRectF(10, 5, 3, 84.8)).boundingRect().height(), 84.8 * 0.95, 1e-9);
}
