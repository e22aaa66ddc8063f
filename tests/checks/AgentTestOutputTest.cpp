/*
 * Checks the two ends of the agent check's console side: turning an optional argument string into
 * an object, and printing a JSON reply while saving its images to a given folder.
 */
#include "checks/AgentTestOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

TEST(AgentTestOutput, ArgumentsAreAnObjectOrNothing) {
    EXPECT_TRUE(AgentTestOutput::arguments(std::nullopt).isEmpty());
    // Broken JSON and a valid top-level array are treated alike: the caller gets an empty object,
    // not an error.
    EXPECT_TRUE(AgentTestOutput::arguments(QString("not json")).isEmpty());
    EXPECT_TRUE(AgentTestOutput::arguments(QString("[1,2]")).isEmpty());
    EXPECT_EQ(AgentTestOutput::arguments(QString(R"({"n":3})")).value("n").toInt(), 3);
}

TEST(AgentTestOutput, TextIsPrintedAndImagesGoIntoThePrivateFolder) {
    QTemporaryDir dir;
    const QByteArray reply = R"({"content":[{"text":"two figures"},
        {"data":")" + QByteArray("PNGBYTES").toBase64() + R"(","mimeType":"image/png"},
        {"data":")" + QByteArray("JPEG").toBase64() + R"(","mimeType":"image/jpeg"},
        {"data":"!!not base64!!"}],"isError":false})";
    QString text;
    QTextStream out(&text);
    EXPECT_EQ(AgentTestOutput::print(reply, dir.path(), out), 0);
    const QString png = dir.filePath("dovrin-agent-1.png"), jpg = dir.filePath("dovrin-agent-2.jpg");
    // Image files are numbered by their place in the content list, not by counting images: the
    // text is item 0, so the images are 1 and 2. Item 3 does not decode and is skipped without a
    // line or a change of status.
    EXPECT_EQ(text, "two figures\n[图] " + png + " 8 字节\n[图] " + jpg + " 4 字节\nisError: false\n");
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "PNGBYTES");
}

TEST(AgentTestOutput, AnUnwritableImageIsNotReportedAsWritten) {
    // Without a mimeType the file is named .png, and without isError the last line shows a
    // question mark.
    const QByteArray reply = R"({"content":[{"data":")" + QByteArray("x").toBase64() + R"("}]})";
    QString text;
    QTextStream out(&text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(AgentTestOutput::print(reply, "/nonexistent-folder", out), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cannot write /nonexistent-folder/dovrin-agent-0.png\n");
    EXPECT_EQ(text, "isError: ?\n");
}
