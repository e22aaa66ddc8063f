#include "agent/AgentRecord.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct History {
    QTemporaryDir dir;
    QString history = dir.path() + "/history", shots = dir.path() + "/shots";
    History() {
        QDir().mkpath(history);
        QDir().mkpath(shots);
        QFile(shots + "/fig.png").open(QIODevice::WriteOnly);
    }
    void write(const QList<QByteArray>& lines) {
        QFile file(history + "/history.jsonl");
        file.open(QIODevice::WriteOnly);
        for (const QByteArray& line : lines) file.write(line + "\n");
    }
    QList<AgentRecord> recent(int n) { return AgentRecord::recent(n, history, shots); }
    std::optional<AgentRecord> one(const QByteArray& line) {
        return AgentRecord::from(QJsonDocument::fromJson(line).object(), history, shots);
    }
};
}  // namespace

TEST(AgentRecord, RecentSkipsDamagedLinesAndEntriesWithNothingLeftToShow) {
    History h;
    h.write({R"({"time":"2025-03-14 09.05.33","image":"fig.png","pasted":"older"})",
             "{not json",
             R"({"time":"2025-03-14 10.00.00","image":"gone.png","pasted":""})",
             R"({"time":"2025-03-14 11.00.00","image":"gone.png","pasted":"图2"})",
             R"({"time":"2025-03-14 12.00.00","pasted":"newest"})",
             R"({"time":"2025-03-14 12.30.00","image":"gone.png","pasted":"half)"});
    const QList<AgentRecord> records = h.recent(5);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].text, "newest");
    EXPECT_FALSE(records[0].imagePath);
    EXPECT_EQ(records[1].when, "2025-03-14 09:05");
    EXPECT_EQ(records[1].imagePath, h.shots + "/fig.png");
    EXPECT_EQ(h.recent(1).size(), 1);
}

TEST(AgentRecord, RecentReadsBackAsFarAsItsRecordsLie) {
    History h;
    const QByteArray older = R"({"time":"2025-03-14 09.05.33","pasted":"the one before"})";
    const QByteArray longText(200 * 1024, 'a');
    QList<QByteArray> lines;
    for (int i = 0; i < 2000; ++i) lines << R"({"time":"2025-03-14 10.00.00","pasted":"line )" + QByteArray::number(i) + "\"}";
    lines << older << QByteArray(100 * 1024, '{') << R"({"time":"2025-03-14 12.00.00","pasted":")" + longText + "\"}";
    h.write(lines);
    // The newest line alone is longer than the first read, and the one before lies behind a damaged one.
    const QList<AgentRecord> two = h.recent(2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].text, QString::fromLatin1(longText));
    EXPECT_EQ(two[1].text, "the one before");
    EXPECT_EQ(h.recent(4).value(3).text, "line 1998");
    // A short history is read from its first line.
    h.write({R"({"pasted":"only"})"});
    EXPECT_EQ(h.recent(5).size(), 1);
}

TEST(AgentRecord, TextLosesOnlyAWholeFigureLabelLine) {
    History h;
    const struct {
        const char* pasted;
        QString text;
    } cases[] = {
        {"\n\n图3\n把按钮改成蓝色", "把按钮改成蓝色"},
        {"Image 3\nmake it blue", "make it blue"},
        {"看图3这里\n改成蓝色", "看图3这里\n改成蓝色"},
        {"图3", ""},
    };
    for (const auto& c : cases) {
        const QJsonObject entry{{"image", "fig.png"}, {"pasted", QString::fromUtf8(c.pasted)}};
        const auto record = AgentRecord::from(entry, h.history, h.shots);
        ASSERT_TRUE(record) << c.pasted;
        EXPECT_EQ(record->text, c.text) << c.pasted;
    }
    const auto silent = h.one(R"({"image":"fig.png","pasted":"图3","marks":[{"ocr":"x"}]})");
    EXPECT_EQ(silent->summary(), "\n(nothing was said)");
}

TEST(AgentRecord, SummaryNamesThePlaceAndEachNumberedMark) {
    History h;
    const auto r = h.one(R"({"time":"2025-03-14 09.05.33","image":"fig.png","pasted":"改这里",
        "place":{"app":"Editor","title":"main.cpp"},
        "marks":[{"n":1,"ocr":"Save"},{"n":2},{"ocr":"stray"}]})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->summary(), "2025-03-14 09:05 in Editor · main.cpp\nWhat they said:\n改这里\n"
                            "Marks:\n1: text there: \"Save\"\n2: (no text read)");
    EXPECT_EQ(h.one(R"({"time":"short","pasted":"x","place":{"title":"T"}})")->summary().split('\n')[0], "short in T");
    EXPECT_FALSE(h.one(R"({"pasted":"x","place":{"app":3}})")->place);
}

TEST(AgentRecord, ATamperedLineNamesNoFileOutsideItsFolders) {
    History h;
    QFile(h.dir.path() + "/secret.png").open(QIODevice::WriteOnly);
    const char* lines[] = {
        R"({"image":"../secret.png","pasted":"x"})",
        R"({"image":"/etc/passwd","pasted":"x"})",
        R"({"image":"..","pasted":"x"})",
    };
    for (const char* line : lines) EXPECT_FALSE(h.one(line)->imagePath) << line;

    const QByteArray spot = R"("screen_pt":[1920,1080],"crop":[0,0,100,100],"scale":2,"pts":[[1,1,2,3,4]])";
    const struct {
        QByteArray raw;
        std::optional<QString> path;
    } raws[] = {
        {R"("raw_image":"raw/a.png")", h.history + "/raw/a.png"},
        {R"("raw":"raw/b.png")", h.history + "/raw/b.png"},
        {R"("raw_image":"raw/a.png","raw":"raw/b.png")", h.history + "/raw/a.png"},
        {R"("raw_image":"raw/../../secret.png")", std::nullopt},
        {R"("raw_image":"raw/x/../../secret.png")", std::nullopt},
        {R"("raw_image":"/etc/secret.png")", std::nullopt},
        {R"("raw_image":"raw/a.jpg")", std::nullopt},
    };
    for (const auto& c : raws) {
        const auto r = h.one("{\"pasted\":\"x\"," + spot + "," + c.raw + "}");
        ASSERT_TRUE(r && r->spot) << c.raw.constData();
        EXPECT_EQ(r->spot->rawPath, c.path) << c.raw.constData();
    }
}

TEST(AgentRecord, SpotNeedsEveryGeometryKeyAndKeepsOnlyFiveValueMarks) {
    History h;
    const auto r = h.one(R"({"pasted":"x","screen_pt":[1920,1080],"crop":[10,20,300,200],"scale":2,"display":1,
        "pts":[[1,10,20,30,40],[2,1,2,3],[3,1,2,3,4,5],[4.9,0,0,0,0]]})");
    ASSERT_TRUE(r && r->spot);
    EXPECT_EQ(r->spot->display, 1u);
    EXPECT_EQ(r->spot->crop, QRectF(10, 20, 300, 200));
    ASSERT_EQ(r->spot->marks.size(), 2);
    EXPECT_EQ(r->spot->marks[0], (AgentMark{1, QRectF(10, 20, 30, 40)}));
    EXPECT_EQ(r->spot->marks[1].number, 4);

    EXPECT_FALSE(h.one(R"({"pasted":"x","screen_pt":[1920,1080],"crop":[10,20,300],"scale":2,"pts":[]})")->spot);
    EXPECT_FALSE(h.one(R"({"pasted":"x","screen_pt":[1920,1080],"crop":[10,20,300,200],"pts":[]})")->spot);
    const auto farDisplay = h.one(R"({"pasted":"x","screen_pt":[1,1],"crop":[0,0,1,1],"scale":1,"pts":[],"display":-1})");
    EXPECT_FALSE(farDisplay->spot->display);
}
