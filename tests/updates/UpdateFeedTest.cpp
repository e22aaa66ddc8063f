#include "updates/UpdateFeed.h"

#include <gtest/gtest.h>

TEST(UpdateFeed, AVersionIsShortComponentsOfAsciiDigits) {
    struct Case {
        QString version;
        bool valid;
    } cases[] = {
        {"1", true},
        {"1.2.3.4", true},
        {"123456.0", true},
        {"1.2.3.4.5", false},
        {"1234567", false},
        {"", false},
        {"1.", false},
        {".1", false},
        {"1..2", false},
        {"dev", false},
        {"1.2\n", false},
        {"1.2/../x", false},
        {QString::fromUtf8("١.٢"), false},  // Arabic-Indic digits
        {QString::fromUtf8("１.２"), false},  // full-width digits
        {QString::fromUtf8("1.٣"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(UpdateFeed::validVersion(c.version), c.valid) << c.version.toStdString();
}

TEST(UpdateFeed, VersionsCompareNumerically) {
    EXPECT_GT(UpdateFeed::compare("1.10", "1.9"), 0);
    EXPECT_EQ(UpdateFeed::compare("1.2", "1.2.0"), 0);
    EXPECT_LT(UpdateFeed::compare("dev", "0.1"), 0);
    // Other scripts' digits read as 0 would have ranked beside real releases: they are no version at all.
    EXPECT_LT(UpdateFeed::compare(QString::fromUtf8("٩"), "0.1"), 0);
}
