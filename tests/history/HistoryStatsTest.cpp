/*
 * Checks the figures computed from a list of records: totals, the median latency, speech time and
 * its wording, and character counts. Records are built in memory, so no history file is needed.
 * Most expectations turn on which values are left out, such as missing, zero, negative or infinite
 * ones.
 */
#include "history/HistoryStats.h"

#include "base/Lang.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
PointRecord record(std::optional<double> textSeconds, std::optional<double> audioSeconds = std::nullopt,
                   const QString& raw = {}) {
    PointRecord r;
    r.textSeconds = textSeconds;
    r.audioSeconds = audioSeconds;
    r.raw = raw;
    return r;
}
}  // namespace

TEST(HistoryStats, EmptyHistory) {
    const HistoryStats s(QList<PointRecord>{});
    EXPECT_EQ(s.total, 0);
    EXPECT_EQ(s.characters, 0);
    EXPECT_EQ(s.speechSeconds, 0);
    EXPECT_EQ(s.medianTextSeconds, std::nullopt);
    EXPECT_EQ(s.speechTime(), "0 秒");
}

// Only values above zero are ranked. In the first case 1.2, 3.4, 5.6 and 7.8 remain, and with an
// even count the higher of the two middle ones, 5.6, is taken rather than their average. With none
// left there is no median.
TEST(HistoryStats, MedianTakesTheUpperMiddleOfPositiveLatencies) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        QList<std::optional<double>> latencies;
        std::optional<double> median;
    } cases[] = {
        {{0.0, 1.2, 3.4, 5.6, 7.8}, 5.6},
        {{7.8, std::nullopt, 1.2, -2.0, 3.4}, 3.4},
        {{2.0}, 2.0},
        {{0.0, -1.0, std::nullopt}, std::nullopt},
    };
    for (const auto& c : cases) {
        QList<PointRecord> records;
        for (auto l : c.latencies) records << record(l);
        EXPECT_EQ(HistoryStats(records).medianTextSeconds, c.median);
    }
    // Speech time counts only positive, finite lengths.
    const HistoryStats speech({record(1, 30.5), record(1, -1), record(1, inf), record(1, std::nullopt), record(1, 29.4)});
    EXPECT_DOUBLE_EQ(speech.speechSeconds, 59.9);
}

// 1e300 fits no 64-bit integer, so the seconds must be capped before conversion: the expected
// minutes are 2^62 / 60, rounded down.
TEST(HistoryStats, SpeechTimeTruncatesToSecondsThenMinutes) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{59.9, "59 秒"}, {60, "1 分钟"}, {119, "1 分钟"}, {1e300, "76861433640456465 分钟"}};
    for (const auto& c : cases) {
        HistoryStats s;
        s.speechSeconds = c.seconds;
        EXPECT_EQ(s.speechTime(), QString::fromUtf8(c.text)) << c.seconds;
    }
}

// A character is a grapheme cluster, not a UTF-16 unit: a joined family is 1, and "a\r\nb" is 3
// because CR LF counts once.
TEST(HistoryStats, CountsUserPerceivedCharactersAndTheRest) {
    struct Case {
        QString text;
        qint64 count;
    } cases[] = {
        {"", 0},
        {"say hello", 9},
        {"把按钮改成蓝色", 7},
        {QString::fromUtf8("👍🏽ok"), 3},              // emoji with a skin tone
        {QString::fromUtf8("👨‍👩‍👧"), 1},                // joined family
        {QString::fromUtf8("e\u0301t\u00e9"), 3},       // combining accent
        {"a\r\nb", 3},
        {QString::fromUtf8("。ゔ"), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(HistoryStats::graphemes(c.text), c.count) << c.text.toStdString();

    PointRecord a = record(1.0, std::nullopt, "把按钮");
    a.figure = 1;
    a.markCount = 2;
    a.imageAndTextSent = true;
    a.pasted = "图1\n把按钮";
    PointRecord b = record(std::nullopt, std::nullopt, "ok");
    b.image = "/shots/x.png";
    b.markCount = -4;
    b.translated = true;
    b.hasResultFailure = true;
    b.pasted = "ok";
    const HistoryStats s({a, b, PointRecord{}});
    EXPECT_EQ(s.total, 3);
    // Only a counts: b carries a result failure and the third record is empty.
    EXPECT_EQ(s.successfulUses, 1);
    // Taken from raw, 3 + 2; the "图1" line in a's pasted text adds nothing.
    EXPECT_EQ(s.characters, 5);
    // A figure number is enough for a, an image path for b.
    EXPECT_EQ(s.withImage, 2);
    // The count of -4 in b adds nothing and takes nothing away from a's 2.
    EXPECT_EQ(s.marks, 2);
    EXPECT_EQ(s.imageAndText, 1);
    EXPECT_EQ(s.translated, 1);
}
