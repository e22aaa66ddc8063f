/*
 * Checks that each page's raw value leads back to the same page, and that MainModel starts on the
 * home page and signals only when the page differs from the current one.
 */
#include "window/MainModel.h"
#include "window/MainPage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(MainPage, RawValuesNameTheFivePagesInTabOrder) {
    QStringList raws, titles;
    for (MainPage page : MainPages::allCases) {
        raws << MainPages::rawValue(page);
        titles << MainPages::title(page);
        EXPECT_EQ(MainPages::fromRaw(MainPages::rawValue(page)), page);
    }
    EXPECT_EQ(raws, (QStringList{"home", "records", "shots", "vocab", "settings"}));
    EXPECT_EQ(titles, (QStringList{"首页", "记录", "截图", "词本", "设置"}));
    // Matching is exact: a capital letter or a leading space is enough to be refused.
    for (const char* other : {"gallery", "Home", "", " home"}) EXPECT_FALSE(MainPages::fromRaw(other)) << other;
}

TEST(MainModel, StartsHomeAndTellsOnlyRealChanges) {
    MainModel model;
    EXPECT_EQ(model.page(), MainPage::home);
    QSignalSpy spy(&model, &MainModel::pageChanged);
    model.setPage(MainPage::home);
    model.setPage(MainPage::records);
    model.setPage(MainPage::records);
    // Of the three calls only home to records is a change.
    EXPECT_EQ(spy.count(), 1);
}
