/*
 * Checks that writing a render's bytes gives 0 on success and 1 on failure, and that both variants
 * of the application icon decode to a full-size picture.
 */
#include "ui/AppIcon.h"
#include "app/RenderOutput.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RenderOutput, AFailedWriteSaysSoOnOneLineAndGivesOne) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(RenderOutput::finish("/nonexistent-folder/out.png", "bytes"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot write /nonexistent-folder/out.png\n");

    QTemporaryDir dir;
    // Captured and dropped: this case is judged by the return value and by no file being left
    // behind.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RenderOutput::finish(dir.filePath("empty.png"), {}), 1);  // a render that produced nothing
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.png")));

    EXPECT_EQ(RenderOutput::finish(dir.filePath("ok.bin"), "bytes"), 0);
    QFile written(dir.filePath("ok.bin"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "bytes");
}

TEST(AppIcon, RendersA1024SquarePng) {
    for (bool small : {false, true}) {
        const QImage image = QImage::fromData(AppIcon::png(small), "PNG");
        // Bytes that don't decode give a null image, so the test stops here before it reads
        // pixels.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(1024, 1024));
        // Something is drawn in the middle; the corners of the frame stay clear or hold artwork.
        EXPECT_GT(qAlpha(image.pixel(512, 512)) + qAlpha(image.pixel(300, 512)), 0);
    }
}
