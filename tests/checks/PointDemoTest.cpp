/*
 * Runs the demo from an input picture to a finished figure and checks its printed lines, its
 * status and the written file. Without a recording it reads three marks; with one, the
 * transcription comes first and two marks are read. The remaining tests cover the helpers that
 * build the rings and word the file sizes.
 */
#include "checks/PointDemo.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {
QString runDemo(const QString& input, const QString& output, int* status = nullptr) {
    QString text;
    QTextStream out(&text);
    const int code = PointDemo::run(input, output, out);
    if (status) *status = code;
    return text;
}
}  // namespace

TEST(PointDemo, RendersTheFigureAndPrintsEveryStage) {
    QTemporaryDir dir;
    // Larger than the 2000 pixel limit on the long side, so the output has to be scaled down to
    // pass.
    QImage in(3024, 1964, QImage::Format_RGB32);
    in.fill(QColor(240, 240, 240));
    ASSERT_TRUE(in.save(dir.filePath("in.png")));

    // Starts at a value no expectation accepts, so a status that was never set cannot pass for
    // success.
    int status = -1;
    const QStringList lines =
        runDemo(dir.filePath("in.png"), dir.filePath("out.png"), &status).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(status, 0);
    // Three readings, the drawing line and the closing place line make at least five.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("读 ① ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("读 ② "));
    EXPECT_TRUE(lines[2].startsWith("读 ③ "));
    EXPECT_TRUE(lines[2].endsWith("ms: (没字)"));
    EXPECT_TRUE(lines[3].startsWith("出图 ")) << lines[3].toStdString();
    EXPECT_TRUE(lines.join('\n').contains("① "));
    EXPECT_TRUE(lines.last().startsWith("（在 Chrome · Kestu AI · https://example.com/"));

    const QImage out(dir.filePath("out.png"));
    ASSERT_FALSE(out.isNull());
    EXPECT_LE(std::max(out.width(), out.height()), 2000);

    // An output that cannot be written is a failure, whatever was printed before it.
    runDemo(dir.filePath("in.png"), dir.filePath("missing/folder/out.png"), &status);
    EXPECT_EQ(status, 1);
}

TEST(PointDemo, NotAnImagePrintsOneLineAndWritesNothing) {
    QTemporaryDir dir;
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    int status = -1;
    EXPECT_EQ(runDemo(text.fileName(), dir.filePath("out.png"), &status), "读不出 " + text.fileName() + "\n");
    // An unreadable picture still ends with status 0; the printed line and the absent output are
    // what show it.
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("out.png")));
}

TEST(PointDemo, RingRunsPastItsStart) {
    const Mark ring = PointDemo::circled(2, QPointF(100, 50), 40, 20, 3.1);
    EXPECT_EQ(ring.stroke.size(), 56);
    EXPECT_TRUE(ring.isFreehand());
    // The centre is at y 50 with a vertical radius of 20, so the ring spans 30 to 70. The
    // tolerance is there because the stroke is a set of 56 points, which need not touch the exact
    // top and bottom.
    EXPECT_NEAR(ring.rect.top(), 30, 0.1);
    EXPECT_NEAR(ring.rect.bottom(), 70, 0.1);
}

TEST(PointDemo, FileSizesReadLikeAFileBrowser) {
    EXPECT_EQ(PointDemo::fileSize(812), "812 bytes");
    // Units are steps of 1000: dividing 345,400 by 1024 would give 337.
    EXPECT_EQ(PointDemo::fileSize(345'400), "345 KB");
    EXPECT_EQ(PointDemo::fileSize(1'234'567), "1.2 MB");
}

TEST(PointDemo, WithARecordingTheTranscriptionComesFirstAndTwoBoxesAreRead) {
    QTemporaryDir dir;
    QImage in(2000, 1200, QImage::Format_RGB32);
    in.fill(Qt::white);
    ASSERT_TRUE(in.save(dir.filePath("in.png")));
    // Setting the variable is what selects the recording path. The file does not exist, so the
    // transcription gives 0 characters, yet the run goes on and succeeds. It is unset right after
    // the run so that other tests keep the path with three marks.
    qputenv("DOVR_AUDIO", dir.filePath("no-such.wav").toUtf8());
    int status = -1;
    const QStringList lines =
        runDemo(dir.filePath("in.png"), dir.filePath("out.png"), &status).split('\n', Qt::SkipEmptyParts);
    qunsetenv("DOVR_AUDIO");
    EXPECT_EQ(status, 0);
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("识别 0 个字, 用时 ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("读 ① "));
    EXPECT_TRUE(lines[2].startsWith("读 ② "));
    EXPECT_TRUE(lines[3].startsWith("出图 "));

    const QList<Mark> marks = PointDemo::audioMarks(1000, 600);
    ASSERT_EQ(marks.size(), 2);
    EXPECT_FALSE(marks[1].isFreehand());
    // The second mark is a plain box that borrows its bounds from a ring centred at (770, 66) with
    // radii 160 and 26, so it covers about x 610 to 930 and y 40 to 92.
    EXPECT_EQ(marks[1].rect, PointDemo::circled(2, QPointF(770, 66), 160, 26, 3.1).rect);
}
