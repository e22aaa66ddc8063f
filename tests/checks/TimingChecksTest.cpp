/*
 * Checks the calculations behind the timing checks: medians and summary lines, pointing words
 * turned into numbered marks and their JSON, and the silence needed to cover a pause. Several
 * tests are tables whose rows pair an input with its expected value and stream a label into the
 * failure message. The last test changes DOVR_PAUSE for the whole process and unsets it at the
 * end.
 */
#include "checks/CloudTest.h"
#include "checks/LiveTest.h"
#include "checks/PacedFeed.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QList<LocalSpeech::Piece> pieces(std::initializer_list<std::pair<const char*, double>> list) {
    QList<LocalSpeech::Piece> out;
    for (const auto& [text, at] : list) out << LocalSpeech::Piece{QString::fromUtf8(text), at};
    return out;
}

TEST(CloudTest, MediansTruncateTowardZero) {
    struct Case {
        QList<qint64> values;
        qint64 median;
    };
    // An even count averages the two middle values and cuts the half toward zero: {3, 6} gives
    // 4.5, so 4, and {-1, 0} gives -0.5, so 0, where rounding down would give -1. The row {900,
    // 100, 300} shows that input need not be sorted.
    const Case cases[] = {{{300, 500}, 400}, {{900, 100, 300}, 300}, {{3, 6}, 4}, {{-1, 0}, 0}, {{-1}, -1}};
    for (const Case& c : cases) EXPECT_EQ(CloudTest::median(c.values), c.median) << c.values.size();
}

TEST(CloudTest, SummaryCountsFailuresAndReportsFastestAndSlowest) {
    CloudTest::Outcome missing;
    missing.fallback = QStringLiteral("没起来");
    CloudTest::Outcome ok;
    ok.ms = 420;
    ok.ready = 35;
    // The outcome without a time shows as -1 and still counts here: (-1 + 420) / 2 = 209.5, cut to
    // 209. The ready line leaves it out, so its median is 35.
    const QStringList lines = CloudTest::summary({missing, ok}, {}, {});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("== 汇总: 2 次, 云端成 1 次, 没成 1 次(没起来)"));
    EXPECT_EQ(lines[1], QStringLiteral("松手到出字 中位 209ms, 最慢 420ms, 最快 -1ms"));
    EXPECT_EQ(lines[2], QStringLiteral("连上到 ready 中位 35ms, 最慢 35ms"));

    // The network line appears once samples are passed; with two empty lists the summary above
    // stops at three lines.
    const QStringList withNet = CloudTest::summary({ok}, {12, 30}, {4, 8});
    EXPECT_EQ(withNet.last(), QStringLiteral("上行(发 end 到服务器收到) 中位 21ms 最慢 30ms · 下行(服务器发 result 到收到) 中位 6ms 最慢 8ms"));
}

TEST(CloudTest, CharsCountLettersAndDigitsAsPerceived) {
    EXPECT_EQ(CloudTest::chars(QStringLiteral("把按钮改成蓝色。")), 7);
    EXPECT_EQ(CloudTest::chars(QStringLiteral("Make it 2x, ok?")), 10);
    EXPECT_EQ(CloudTest::chars(QStringLiteral("e\u0301 👍🏽 ①")), 2);  // one accented letter, one circled number
}

TEST(CloudTest, ClockIsShanghaiTime) {
    // This instant is 03:07:54.901 in UTC, and Shanghai is eight hours ahead.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1797131274901), Qt::UTC);
    EXPECT_EQ(CloudTest::clock(at), QStringLiteral("11:07:54.901"));
}

TEST(LiveTest, PointingMomentsFollowTheWordsAndTheGap) {
    struct Case {
        const char* name;
        QList<LocalSpeech::Piece> heard;
        QList<double> moments;
    };
    // A moment is the time of the piece in which the word starts, hence 0.6 for the split case.
    // Two moments must lie more than 0.8 s apart: 1.8 is dropped after 1.0, 1.81 is kept.
    const Case cases[] = {
        {"none", pieces({{"把按钮", 0.5}, {"改成蓝色", 1.0}}), {}},
        {"这个", pieces({{"把这个", 1.24}, {"改红", 2.0}}), {1.24}},
        {"split 这边", pieces({{"放到这", 0.6}, {"边", 0.9}}), {0.6}},
        {"这边 alone", pieces({{"这边改一下", 0.6}}), {}},
        {"0.8 s apart", pieces({{"这个", 1.0}, {"这里", 1.8}}), {1.0}},
        {"0.81 s apart", pieces({{"这个", 1.0}, {"这里", 1.81}}), {1.0, 1.81}},
    };
    for (const Case& c : cases) EXPECT_EQ(LiveTest::pointingMoments(c.heard), c.moments) << c.name;
}

TEST(LiveTest, MarksAreAtMostThreeAndOneAtAStartWithoutPointing) {
    const QList<Mark> none = LiveTest::marksAt({});
    ASSERT_EQ(none.size(), 1);
    EXPECT_DOUBLE_EQ(none[0].at, 0.3);
    EXPECT_EQ(none[0].rect, QRectF(100, 80, 260, 60));

    const QList<Mark> four = LiveTest::marksAt({1, 2, 3, 4});
    ASSERT_EQ(four.size(), 3);
    EXPECT_EQ(four[2].number, 3);
    EXPECT_EQ(four[2].rect, QRectF(700, 380, 260, 60));
    EXPECT_EQ(LiveTest::markLine(LiveTest::marksAt({1.244, 3.8})), QStringLiteral("标记: ① 1.24秒 ② 3.80秒"));
}

TEST(LiveTest, PayloadRoundsTimesAndCarriesSampleTextOnlyWhenAsked) {
    const QList<Mark> marks = LiveTest::marksAt({1.125, 2.5});
    const QJsonObject first = LiveTest::payload(marks, true).at(0).toObject();
    EXPECT_EQ(first.value("n").toInt(), 1);
    EXPECT_DOUBLE_EQ(first.value("t").toDouble(), 1.13);
    EXPECT_EQ(first.value("box").toArray(), QJsonArray({100, 80, 300, 60}));
    EXPECT_EQ(first.value("ocr").toString(), QStringLiteral("主题色 / 保存 / 取消"));
    EXPECT_FALSE(LiveTest::payload(marks, false).at(1).toObject().contains("ocr"));
}

TEST(PacedFeed, SilenceIsWholeBlocksCoveringThePause) {
    struct Case {
        double pause;
        int blocks;
    };
    // Blocks are rounded up, so 0.25 s in blocks of 0.1 s takes 3, while exact multiples such as
    // 0.2 must not gain an extra one.
    const Case cases[] = {{0, 0}, {-1, 0}, {0.05, 1}, {0.2, 2}, {0.25, 3}, {1.0, 10}};
    for (const Case& c : cases) EXPECT_EQ(PacedFeed::silentBlocks(c.pause, 0.1), c.blocks) << c.pause;
}

TEST(PacedFeed, PauseFromTheEnvironment) {
    struct Case {
        const char* value;
        double pause;
    };
    // Text that is no number, a negative value and nan all mean no pause. A test for "less than
    // zero" alone would miss nan, since ordering comparisons with it are false.
    const Case cases[] = {{"abc", 0}, {"0.25", 0.25}, {"-2", 0}, {"nan", 0}, {"", 0}};
    for (const Case& c : cases) {
        qputenv("DOVR_PAUSE", c.value);
        EXPECT_DOUBLE_EQ(PacedFeed::pauseFromEnvironment(), c.pause) << c.value;
    }
    qunsetenv("DOVR_PAUSE");
    EXPECT_EQ(PacedFeed::pauseFromEnvironment(), 0);
}

}  // namespace
