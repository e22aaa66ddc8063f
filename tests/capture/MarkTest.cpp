/*
 * Pins down how a mark's kind follows from its rectangle and stroke, what makes two marks equal,
 * and how the two shapes are spelled as raw strings.
 */
#include "capture/Mark.h"
#include "base/MarkShape.h"

#include <gtest/gtest.h>

TEST(Mark, KindIsDecidedPointThenFreehandThenBox) {
    struct Case { QRectF rect; QList<QPointF> stroke; Mark::Kind kind; };
    // The order of the checks shows in the first row: its stroke would make it freehand, but a
    // size of zero in both directions makes it a point. Zero in one direction is not enough.
    const Case cases[] = {
        {QRectF(5, 5, 0, 0), {QPointF(1, 1), QPointF(2, 2)}, Mark::Kind::point},  // zero size wins over a stroke
        {QRectF(5, 5, 0, 10), {}, Mark::Kind::box},                                // a vertical drag is a box
        {QRectF(5, 5, 20, 10), {QPointF(5, 5), QPointF(25, 15)}, Mark::Kind::freehand},
        {QRectF(5, 5, 20, 10), {}, Mark::Kind::box},
    };
    for (const auto& c : cases) EXPECT_EQ((Mark{1, c.rect, 0, c.stroke}.kind()), c.kind);
}

TEST(Mark, EqualityComparesEveryField) {
    const Mark a{1, QRectF(0, 0, 10, 10), 0.5, {}};
    EXPECT_EQ(a, (Mark{1, QRectF(0, 0, 10, 10), 0.5, {}}));
    EXPECT_NE(a, (Mark{1, QRectF(0, 0, 10, 10), 0.6, {}}));
    EXPECT_NE(a, (Mark{2, QRectF(0, 0, 10, 10), 0.5, {}}));
}

// An unknown spelling gives no value instead of a default shape.
TEST(MarkShape, RawValuesAreCaseSensitive) {
    EXPECT_EQ(MarkShapes::fromRaw("freehand"), MarkShape::freehand);
    EXPECT_EQ(MarkShapes::fromRaw("box"), MarkShape::box);
    EXPECT_FALSE(MarkShapes::fromRaw("Box").has_value());
    EXPECT_EQ(MarkShapes::rawValue(MarkShape::freehand), "freehand");
}
