#include "mockups/BrushEnso.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const BrushEnso::Key wet{0.5, 0.5, 0.28, false, false};
const BrushEnso::Key dry{0.46, 0.45, 0.255, true, false};
const BrushEnso::Key bold{0.5, 0.5, 0.28, false, true};

std::set<int> fullLength(const BrushEnso::Key& key) {
    std::set<int> out;
    for (const auto& b : BrushEnso::bristles(key))
        if (b.fullLength) out.insert(b.k);
    return out;
}

int segments(const BrushEnso::Key& key) {
    int n = 0;
    for (const auto& b : BrushEnso::bristles(key)) n += int(b.segments.size());
    return n;
}

std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

std::set<int> joined(std::initializer_list<std::set<int>> parts) {
    std::set<int> s;
    for (const auto& p : parts) s.insert(p.begin(), p.end());
    return s;
}

}  // namespace

TEST(BrushEnso, NoiseOfTheFirstBristle) {
    EXPECT_NEAR(BrushEnso::noise(78.233), 0.18291635, 5e-9);
}

TEST(BrushEnso, OuterBristlesNeverDraw) {
    for (const auto& key : {wet, dry, bold, BrushEnso::Key{0.1, 0.9, 0.6, true, true}}) {
        const auto all = BrushEnso::bristles(key);
        ASSERT_EQ(all.size(), 80);
        EXPECT_TRUE(all[0].segments.isEmpty());
        EXPECT_TRUE(all[79].segments.isEmpty());
    }
}

TEST(BrushEnso, FullLengthBristlesOfBothStyles) {
    const std::set<int> normal = joined({{29}, range(33, 36), {38, 39}, range(43, 47), range(49, 51)});
    EXPECT_EQ(fullLength(wet), normal);
    EXPECT_EQ(fullLength(dry), normal);
    const std::set<int> heavy = joined({{17, 18}, range(20, 23), {25, 26, 29}, range(33, 36), {38, 39}, range(43, 47),
                                        range(49, 51), range(53, 62)});
    EXPECT_EQ(fullLength(bold), heavy);
}

TEST(BrushEnso, SegmentCountsDependOnlyOnTheStyle) {
    const int normal = segments(wet), heavy = segments(bold);
    EXPECT_NEAR(normal, 25400, 400);
    EXPECT_NEAR(heavy, 29200, 400);
    EXPECT_EQ(segments(dry), normal);
    EXPECT_EQ(segments(BrushEnso::Key{0.3, 0.7, 0.2, false, true}), heavy);
}

TEST(BrushEnso, DryInkChangesOnlyOpacity) {
    const auto a = BrushEnso::bristles(wet);
    const auto b = BrushEnso::bristles(BrushEnso::Key{0.5, 0.5, 0.28, true, false});
    for (int k = 1; k < 79; ++k) {
        ASSERT_EQ(a[k].segments.size(), b[k].segments.size());
        if (!a[k].segments.isEmpty()) EXPECT_EQ(a[k].segments.first().to, b[k].segments.first().to);
        EXPECT_GE(a[k].opacity, 0.9);
        EXPECT_GE(b[k].opacity, 0.72);
    }
}

TEST(BrushEnso, MasksAreCachedByGeometryAndRepeatable) {
    // Geometries nothing drew before: the cache is the process's, shared with the tests before this one
    // and with an earlier run of this one.
    static int run = 0;
    const double radius = 0.25 + 0.001 * ++run;
    const BrushEnso::Key fresh{0.49, 0.51, radius, false, false};
    const int before = BrushEnso::cachedMasks();
    const QImage first = BrushEnso::mask(fresh);
    ASSERT_EQ(first.size(), QSize(BrushEnso::side, BrushEnso::side));
    EXPECT_EQ(first.format(), QImage::Format_Alpha8);
    EXPECT_EQ(BrushEnso::cachedMasks(), before + 1);
    EXPECT_EQ(BrushEnso::mask(fresh).constBits(), first.constBits());  // the same image, not a redraw
    EXPECT_EQ(BrushEnso::cachedMasks(), before + 1);

    const QImage other = BrushEnso::mask(BrushEnso::Key{0.49, 0.51, radius, false, true});
    EXPECT_EQ(BrushEnso::cachedMasks(), before + 2);
    EXPECT_NE(other, first);
}

TEST(BrushEnso, RingStaysInsideItsBand) {
    const QImage m = BrushEnso::mask(wet);
    // ink near the top of the ring, nothing at the centre or in the corners
    EXPECT_GT(qAlpha(m.pixel(824, 824 - 470)), 0);
    EXPECT_EQ(qAlpha(m.pixel(824, 824)), 0);
    EXPECT_EQ(qAlpha(m.pixel(5, 5)), 0);
}

TEST(BrushEnso, ShadingIsNotPartOfTheMask) {
    const int before = BrushEnso::cachedMasks();
    QImage a(200, 200, QImage::Format_ARGB32_Premultiplied), b = a;
    a.fill(Qt::transparent);
    b.fill(Qt::transparent);
    QPainter pa(&a), pb(&b);
    BrushEnso::paint(pa, QRectF(0, 0, 200, 200), Qt::red, dry);
    BrushEnso::paint(pb, QRectF(0, 0, 200, 200), Qt::blue, dry);
    EXPECT_LE(BrushEnso::cachedMasks(), before + 1);
}
