/*
 * Fixes the pure rules a live credit run is judged by. One part says where marks fall in an audio
 * stream and what is sent with them, another what a returned text must still contain, and the last
 * which speech file belongs to a language.
 */
#include "checks/CreditLiveRules.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace CreditLiveRules;

TEST(CreditLiveRules, MarksFallOnWholeChunksAndCarryEveryMarkSoFar) {
    // Offsets are in bytes at two bytes a sample: 7,200,000 samples make 14,400,000 bytes, and the
    // marks sit at 12, 48 and 82 percent of that.
    EXPECT_EQ(markOffsets(7200000), (QList<qint64>{1728000, 6912000, 11808000}));
    EXPECT_EQ(markOffsets(4320000), (QList<qint64>{1036800, 4147200, 7084800}));
    for (const qint64 samples : {qint64(7200000), qint64(4320000)})
        for (const qint64 offset : markOffsets(samples)) EXPECT_EQ(offset % kChunkBytes, 0) << offset;

    EXPECT_TRUE(marksAt(0, 7200000, true).isEmpty());
    // Marks are sent only at a mark's exact offset. One chunk later the list is empty again, even
    // though the first mark has passed.
    EXPECT_TRUE(marksAt(1728000 + kChunkBytes, 7200000, true).isEmpty());
    const QJsonArray native = marksAt(11808000, 7200000, true);
    ASSERT_EQ(native.size(), 3);
    EXPECT_EQ(native[2].toObject().value("n").toInt(), 3);
    EXPECT_TRUE(native[1].toObject().value("t").isDouble());
    // Time is the offset divided by 48,000 bytes a second: 6,912,000 gives 144 s, and further down
    // 1,036,800 gives 21.6 s.
    EXPECT_EQ(native[1].toObject().value("t").toDouble(), 144.0);
    EXPECT_EQ(native[0].toObject().value("box").toArray(), (QJsonArray{0.1, 0.1, 0.2, 0.2}));

    const QJsonArray adapter = marksAt(4147200, 4320000, false);
    ASSERT_EQ(adapter.size(), 2);
    EXPECT_DOUBLE_EQ(adapter[0].toObject().value("t").toDouble(), 21.6);
    EXPECT_DOUBLE_EQ(adapter[1].toObject().value("t").toDouble(), 86.4);
}

TEST(CreditLiveRules, TextRules) {
    struct Case {
        const char* text;
        bool version, arabic, marks, dimensions;
    };
    // Numbers count only as whole numbers: 160, 240, 480 and 1200 do not stand for 16, 24, 48 and
    // 120, and "7 2" is not 72. An x or a slash between sizes is accepted, and a mark that appears
    // twice fails.
    const Case cases[] = {
        {"Open Lyrra ① a ② b ③ c version 72, 16 24 48 120", true, true, true, true},
        {"版本七十二 ① ② ③", true, false, true, false},
        {"version seventy two ①②③", true, false, true, false},
        {"version Seventy-Two ① ① ② ③", true, false, false, false},
        {"① ② no version", false, false, false, false},
        {"sizes 160 240 480 1200 ①②③ 7 2", false, false, true, false},
        {"16x24, 48/120 ①②③", false, false, true, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(versionKept(text), c.version) << c.text;
        EXPECT_EQ(arabicVersion(text), c.arabic) << c.text;
        EXPECT_EQ(eachMarkOnce(text), c.marks) << c.text;
        EXPECT_EQ(dimensionsKept(text), c.dimensions) << c.text;
    }
    EXPECT_TRUE(nameKept(QStringLiteral("the LYRRA panel")));
    EXPECT_FALSE(nameKept(QStringLiteral("the lira panel")));
}

TEST(CreditLiveRules, DirectionsNameTheirSpeech) {
    EXPECT_EQ(speechFile(QStringLiteral("en"), 180), QStringLiteral("synthetic-en-180.wav"));
    EXPECT_EQ(speechFile(QStringLiteral("zh-Hans"), 300), QStringLiteral("synthetic-zh-300.wav"));
    // A language without its own label, such as fr here, falls back to zh.
    EXPECT_EQ(label(QStringLiteral("fr")), QStringLiteral("zh"));
}
