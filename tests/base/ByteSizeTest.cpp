#include "base/ByteSize.h"

#include <gtest/gtest.h>

// The same sizes in three interface languages: the words and the decimal separator follow the
// language, the units and the powers of 1000 do not.
TEST(ByteSize, WritesSizesInTheInterfaceLanguage) {
    struct Case { qint64 bytes; const char* en; const char* de; const char* zh; };
    const Case cases[] = {
        {0, "Zero KB", "Null KB", "零 KB"},
        {1, "1 byte", "1 Byte", "1 字节"},
        {532, "532 bytes", "532 Byte", "532 字节"},
        {1011, "1 KB", "1 KB", "1 KB"},
        {1500, "2 KB", "2 KB", "2 KB"},
        {12345, "12 KB", "12 KB", "12 KB"},
        {1000000, "1 MB", "1 MB", "1 MB"},
        {3400000, "3.4 MB", "3,4 MB", "3.4 MB"},
        {2500000000, "2.5 GB", "2,5 GB", "2.5 GB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ByteSize::text(c.bytes, Lang::en), QString::fromUtf8(c.en)) << c.bytes;
        EXPECT_EQ(ByteSize::text(c.bytes, Lang::de), QString::fromUtf8(c.de)) << c.bytes;
        EXPECT_EQ(ByteSize::text(c.bytes, Lang::zhHans), QString::fromUtf8(c.zh)) << c.bytes;
    }
}
