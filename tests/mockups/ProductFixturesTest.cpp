#include "base/Palette.h"
#include "mockups/MainDemo.h"
#include "mockups/MockData.h"
#include "mockups/MockGallery.h"
#include "mockups/MockImage.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <numeric>

namespace {

QSize sizeOf(const QString& path) { return QImage(path).size(); }

// Sets an environment variable for one scope.
struct Env {
    QByteArray name;
    Env(const char* n, const char* value) : name(n) { qputenv(n, value); }
    ~Env() { qunsetenv(name.constData()); }
};

}  // namespace

TEST(DemoRecords, FourCapturesWithCardsForTheFigures) {
    QTemporaryDir dir;
    int status = 0;
    const QList<PointRecord> records = MainDemo::records(dir.path(), status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(records.size(), 4);
    const QStringList apps = {"Cursor", "Cursor", "ChatGPT", "Safari"};
    const QList<std::optional<qint64>> figures = {2, 1, std::nullopt, 1};
    const int markLines[] = {2, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        const PointRecord& r = records[i];
        EXPECT_EQ(r.id, i);
        EXPECT_EQ(r.app, apps[i]);
        EXPECT_EQ(r.figure, figures[i]);
        EXPECT_EQ(r.pasted, r.raw);
        EXPECT_EQ(int(r.pasted.count(QLatin1Char('\n'))), markLines[i]) << r.pasted.toStdString();
        EXPECT_EQ(r.image.has_value(), figures[i].has_value());
        if (i > 0) EXPECT_LT(r.date, records[i - 1].date);
        EXPECT_EQ(r.markCount, 0);
        EXPECT_FALSE(r.audioSeconds);
    }
    EXPECT_TRUE(records[0].pasted.contains(QStringLiteral("\n② ")));
    for (int i : {0, 1, 3}) EXPECT_EQ(sizeOf(dir.filePath(QStringLiteral("demo%1.png").arg(i))), QSize(624, 392)) << i;
    EXPECT_FALSE(QFile::exists(dir.filePath("demo2.png")));
}

TEST(DemoRecords, StatisticsSwitchAddsUpAndMissingFolderFails) {
    {
        const Env on("DOVR_STATS_FIXTURE", "1");
        QTemporaryDir dir;
        int status = 0;
        const QList<PointRecord> records = MainDemo::records(dir.path(), status);
        const auto marks = std::accumulate(records.begin(), records.end(), qint64(0), [](qint64 n, const PointRecord& r) { return n + r.markCount; });
        const auto audio = std::accumulate(records.begin(), records.end(), 0.0, [](double s, const PointRecord& r) { return s + r.audioSeconds.value_or(0); });
        EXPECT_EQ(marks, 96);
        EXPECT_DOUBLE_EQ(audio, 2700);
        int sent = 0, translated = 0;
        for (const PointRecord& r : records) {
            sent += r.imageAndTextSent.value_or(false);
            translated += r.translated.value_or(false);
        }
        EXPECT_EQ(sent, 4);
        EXPECT_EQ(translated, 2);
    }
    {
        const Env off("DOVR_STATS_FIXTURE", "true");
        int status = 0;
        const QList<PointRecord> records = MainDemo::records(QStringLiteral("/nonexistent/dovrin-demo"), status);
        EXPECT_EQ(records.size(), 4);
        EXPECT_EQ(records[0].markCount, 0);
        EXPECT_EQ(status, 1);  // the cards could not be written: reported, not hidden
    }
}

TEST(MockRecords, FourCapturesAndTheirFakeScreenshots) {
    QTemporaryDir dir;
    int status = 0;
    const QList<PointRecord> records = MockData::records(dir.path(), status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[2].app, QStringLiteral("ChatGPT"));
    EXPECT_FALSE(records[2].image);
    EXPECT_EQ(records[3].app, QStringLiteral("Claude"));
    EXPECT_EQ(records[0].shown(), QStringLiteral("① 昵称这个输入框太窄了，和下面邮箱对齐，宽度占满。\n② 保存按钮点了没反应，看一下点击事件有没有绑上。"));
    for (int figure : {1, 2, 3}) EXPECT_EQ(sizeOf(dir.filePath(QStringLiteral("shot%1.png").arg(figure))), QSize(1280, 800));
    // Each screenshot shows its own marks, so the three pictures differ.
    const QImage a(dir.filePath("shot1.png")), b(dir.filePath("shot2.png")), c(dir.filePath("shot3.png"));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
}

namespace {
QImage tile(const MockImage& m) {
    QImage out(m.size.toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    m.paint(p, QPointF(0, 0));
    return out;
}
}  // namespace

TEST(MockImage, EmptyTileForNoPictureAndFilledForAnotherAspect) {
    const QColor canvas = Palette::canvas();
    for (const std::optional<QString>& url : {std::optional<QString>(), std::optional<QString>("/nonexistent/shot.png")}) {
        const QImage t = tile({url, QSizeF(340, 212), 14});
        EXPECT_EQ(t.pixelColor(170, 106).rgb(), canvas.rgb());
        EXPECT_EQ(t.pixelColor(0, 0).alpha(), 0);  // outside the rounded corner
    }
    QTemporaryDir dir;
    QImage fourThree(400, 300, QImage::Format_RGB32);
    fourThree.fill(QColor(200, 30, 30));
    const QString path = dir.filePath("43.png");
    ASSERT_TRUE(fourThree.save(path));
    const QImage t = tile({path, QSizeF(340, 212), 14});
    // Aspect fill: the picture reaches every side, no letterbox bands of canvas.
    for (QPoint at : {QPoint(170, 3), QPoint(170, 208), QPoint(3, 106), QPoint(336, 106), QPoint(170, 106)})
        EXPECT_EQ(t.pixelColor(at).rgb(), QColor(200, 30, 30).rgb()) << at.x() << "," << at.y();
}

TEST(MockGallery, ThreeColumnsInTheWideWindowTwoInTheSmallest) {
    QTemporaryDir dir;
    int status = 0;
    const QList<PointRecord> records = MockData::records(dir.path(), status);
    for (auto [width, height, perRow] : {std::tuple{1120, 760, 3}, std::tuple{960, 600, 2}}) {
        MockGallery gallery(records);
        gallery.resize(width, height);
        gallery.show();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(MockGallery::columns(width - 64), perRow);
        EXPECT_GE(gallery.builtCards(), perRow) << width;
        EXPECT_EQ(gallery.firstRowCards(), perRow) << width;
    }
}
