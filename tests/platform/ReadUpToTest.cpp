#include "platform/ReadUpTo.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ReadUpTo, ReadsToTheEndOrTheLimitWithoutReservingTheLimit) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/data";
    struct Case {
        qsizetype size;
        qint64 limit;
    } cases[] = {{0, 10}, {5, 10}, {10, 10}, {11, 10}, {200000, 256LL * 1024 * 1024}, {200000, 150000}};
    for (const Case& c : cases) {
        QByteArray content(c.size, '\0');
        for (qsizetype i = 0; i < c.size; ++i) content[i] = char(i * 7);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray read = readUpTo(in, c.limit);
        EXPECT_EQ(read, content.left(qsizetype(std::min<qint64>(c.size, c.limit)))) << c.size << " " << c.limit;
        // A small file under a large cap holds about its own size, not the cap.
        EXPECT_LE(read.capacity(), std::max<qsizetype>(2 * c.size, 64 * 1024)) << c.size << " " << c.limit;
    }
}

TEST(ReadUpTo, ReadsOnFromWhereTheDeviceStands) {
    QByteArray data("0123456789");
    QBuffer buffer(&data);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(buffer.seek(4));
    EXPECT_EQ(readUpTo(buffer, 100), "456789");
    EXPECT_EQ(readUpTo(buffer, 100), "");
}
