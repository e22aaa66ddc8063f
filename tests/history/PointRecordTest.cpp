#include "history/PointRecord.h"

#include "base/Fmt.h"
#include "history/HistoryFixture.h"

#include <gtest/gtest.h>

namespace {
QList<qint64> ids(const QList<PointRecord>& records) {
    QList<qint64> out;
    for (const PointRecord& r : records) out << r.id;
    return out;
}
QByteArray at(const QString& stamp, QJsonObject o = {}) {
    o["time"] = stamp;
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}
}  // namespace

TEST(PointRecord, ParsesOnlyTheStampPattern) {
    EXPECT_EQ(PointRecord::parse(u"2025-03-07 09.05.02"), QDateTime(QDate(2025, 3, 7), QTime(9, 5, 2)));
    for (const char* bad : {"2025-03-07 09:05:02", "2025-3-07 09.05.02", "2025-02-30 09.05.02", "2025-03-07 24.00.00",
                            "2025-03-07 09.05.02 ", "", "２０２５-03-07 09.05.02"})
        EXPECT_EQ(PointRecord::parse(QString::fromUtf8(bad)), std::nullopt) << bad;
}

TEST(PointRecord, FixtureLoadsNewestFirstWithIdsAndOnlyTheImageInsideTheFolder) {
    HistoryFixture fx;
    const auto records = PointRecord::load(fx.file, fx.shots);
    // File order: two yesterday, not JSON, today's figure, not UTF-8, two more today.
    EXPECT_EQ(ids(records), (QList<qint64>{6, 5, 3, 1, 0}));
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[2].image, QFileInfo(fx.figureImage).canonicalFilePath());
    EXPECT_EQ(records[2].app, "Firefox");
    EXPECT_EQ(records[2].figure, 1);
    EXPECT_EQ(records[2].markCount, 1);
    EXPECT_EQ(records[2].textSeconds, 1.2);
    for (int i : {0, 3, 4}) EXPECT_EQ(records[i].image, std::nullopt) << "record " << i;
    EXPECT_EQ(records[1].image, std::nullopt);
}

TEST(PointRecord, IdsCountSkippedLinesButNotBlankOnes) {
    HistoryFixture fx;
    const QString s = "2025-03-07 10.00.0";
    fx.write(at(s + "1") + "\n\n" + at(s + "2") + at(s + "3"));
    EXPECT_EQ(ids(PointRecord::load(fx.file, fx.shots)), (QList<qint64>{2, 1, 0}));
    fx.write(at(s + "1") + "{\"time\":\"nope\"}\n" + "[1,2]\n" + "{\"time\":3}\n" + at(s + "2") + "{broken\n");
    EXPECT_EQ(ids(PointRecord::load(fx.file, fx.shots)), (QList<qint64>{4, 0}));
    EXPECT_TRUE(PointRecord::load(fx.root.path() + "/missing.jsonl", fx.shots).isEmpty());
}

TEST(PointRecord, LinesWithoutAnImageNameTakeTheNewestCaptureImageOfTheMinuteBefore) {
    HistoryFixture fx;
    const QDateTime line(QDate(2025, 3, 7), QTime(10, 0, 30));
    auto imageAt = [&](int h, int m, int s) {
        const QString path = fx.shots + "/圈来讲 " + Fmt::fileStamp(QDateTime(line.date(), QTime(h, m, s))) + ".png";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return QFileInfo(path).canonicalFilePath();
    };
    struct Case {
        const char* what;
        QList<QTime> images;
        QJsonObject line;
        std::optional<QTime> expected;
    } cases[] = {
        {"latest within the minute", {{9, 59, 40}, {10, 0, 10}}, {{"figure", 3}}, QTime(10, 0, 10)},
        {"marks alone want an image", {{10, 0, 10}}, {{"marks", QJsonArray{1}}}, QTime(10, 0, 10)},
        {"after the line", {{10, 0, 31}}, {{"figure", 3}}, std::nullopt},
        {"a minute or more before", {{9, 59, 30}}, {{"figure", 3}}, std::nullopt},
        {"same second", {{10, 0, 30}}, {{"figure", 3}}, QTime(10, 0, 30)},
        {"no figure and no marks", {{10, 0, 30}}, {{"marks", QJsonArray{}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        for (const QString& name : QDir(fx.shots).entryList({"圈来讲*"})) QFile::remove(fx.shots + "/" + name);
        QMap<QTime, QString> made;
        for (const QTime& t : c.images) made[t] = imageAt(t.hour(), t.minute(), t.second());
        fx.write(at(Fmt::fileStamp(line), c.line));
        const auto records = PointRecord::load(fx.file, fx.shots);
        ASSERT_EQ(records.size(), 1) << c.what;
        const std::optional<QString> want = c.expected ? std::optional(made[*c.expected]) : std::nullopt;
        EXPECT_EQ(records[0].image, want) << c.what;
    }
}

TEST(PointRecord, TheMinuteRuleAlsoRefusesALinkOutOfTheFolder) {
    HistoryFixture fx;
    const QDateTime line(QDate(2025, 3, 7), QTime(10, 0, 30));
    const QString name = fx.shots + "/圈来讲 " + Fmt::fileStamp(line.addSecs(-5)) + ".png";
    ASSERT_EQ(::symlink(QFile::encodeName(fx.secret).constData(), QFile::encodeName(name).constData()), 0);
    fx.write(at(Fmt::fileStamp(line), {{"figure", 1}}));
    EXPECT_EQ(PointRecord::load(fx.file, fx.shots).value(0).image, std::nullopt);
}

TEST(PointRecord, KeysOfTheWrongTypeCountAsMissing) {
    HistoryFixture fx;
    fx.write(at("2025-03-07 10.00.00", {{"pasted", 5}, {"raw", QJsonArray{}}, {"place", "Firefox"}, {"figure", 1.5},
                                        {"text_s", "1.2"}, {"marks", 3}, {"audio_s", true}, {"translated", 1},
                                        {"image_and_text_sent", "yes"}, {"credit_operation_id", "not-a-uuid"},
                                        {"image", 7}}));
    const auto records = PointRecord::load(fx.file, fx.shots);
    ASSERT_EQ(records.size(), 1);
    const PointRecord& r = records[0];
    EXPECT_TRUE(r.pasted.isEmpty());
    EXPECT_TRUE(r.raw.isEmpty());
    EXPECT_EQ(r.app, std::nullopt);
    EXPECT_EQ(r.figure, std::nullopt);
    EXPECT_EQ(r.textSeconds, std::nullopt);
    EXPECT_EQ(r.markCount, 0);
    EXPECT_EQ(r.audioSeconds, std::nullopt);
    EXPECT_EQ(r.translated, std::nullopt);
    EXPECT_EQ(r.imageAndTextSent, std::nullopt);
    EXPECT_EQ(r.creditOperationID, std::nullopt);
    EXPECT_FALSE(r.hasResultFailure);
}

TEST(PointRecord, FailureFlagsAndOperation) {
    HistoryFixture fx;
    const QString op = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    fx.write(at("2025-03-07 10.00.00", {{"raw", "a"}, {"pasted", "b"}, {"text_result_success", false}}) +
             at("2025-03-07 10.00.01", {{"raw", "a"}, {"pasted", "b"}, {"fallback", ""}}) +
             at("2025-03-07 10.00.02", {{"raw", "a"}, {"pasted", "b"}, {"credit_operation_id", op}}) +
             at("2025-03-07 10.00.03", {{"raw", " "}, {"pasted", "b"}}));
    const auto r = PointRecord::load(fx.file, fx.shots);
    ASSERT_EQ(r.size(), 4);
    EXPECT_TRUE(r[3].hasResultFailure);
    EXPECT_FALSE(r[3].countsAsSuccessfulUse());
    EXPECT_TRUE(r[2].hasResultFailure);
    EXPECT_FALSE(r[1].hasResultFailure);
    EXPECT_TRUE(r[1].countsAsSuccessfulUse());
    EXPECT_EQ(r[1].creditOperationID, QUuid::fromString(op));
    EXPECT_FALSE(r[0].countsAsSuccessfulUse());
}

TEST(PointRecord, ShownDropsALeadingFigureLabelLine) {
    struct Case {
        QString pasted, raw, shown;
    } cases[] = {
        {"图3\n① 这里\n② 那里", "原话", "① 这里\n② 那里"},
        {"  图3 \n把按钮改成蓝色\n", "原话", "把按钮改成蓝色"},
        {"Image 3\nsee", "raw", "see"},
        {"图3", "原话", "原话"},
        {"", "原话", "原话"},
        {"图3 这里太小\n下一行", "原话", "图3 这里太小\n下一行"},
        {"就一句", "", "就一句"},
    };
    for (const Case& c : cases) {
        PointRecord r;
        r.pasted = c.pasted;
        r.raw = c.raw;
        EXPECT_EQ(r.shown(), c.shown) << c.pasted.toStdString();
    }
}
