#include "history/SearchMatch.h"

#include <gtest/gtest.h>

using R = SearchMatch::Range;

TEST(SearchMatch, FindsEveryOccurrenceWithoutOverlap) {
    const QString emoji = QString::fromUtf8("😀");  // two UTF-16 units
    struct Case {
        QString text, query;
        QList<R> expected;
    } cases[] = {
        {"anything", "   ", {}},
        {"anything", " \n\t", {}},
        {"", "a", {}},
        {"aaaa", "aa", {{0, 2}, {2, 4}}},
        {"aaa", "aa", {{0, 2}}},
        {"Save it, then SAVE again", " save ", {{0, 4}, {14, 18}}},
        {"ends with save", "SAVE", {{10, 14}}},
        {emoji + "hello" + emoji, "HELLO", {{2, 7}}},
        {emoji + emoji, emoji, {{0, 2}, {2, 4}}},
        {"把按钮改成蓝色", "按钮", {{1, 3}}},
        {"café", "cafe", {}},  // accents must match
        {"ＡＢ", "AB", {}},    // and widths
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchMatch::ranges(c.text, c.query), c.expected) << c.text.toStdString() << " / " << c.query.toStdString();
        EXPECT_EQ(SearchMatch::found(c.text, c.query.trimmed()), !c.expected.isEmpty()) << c.text.toStdString();
    }
}
