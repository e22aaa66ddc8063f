/*
 * Checks the day heading and the search highlighting of the history page by exact output. The day
 * tests pass today in as an argument, so they don't depend on the clock; the highlight cases
 * reduce the HTML to brackets before comparing.
 */
#include "history/Greeting.h"
#include "history/SearchHighlightedText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Greeting, NamesTodayAndYesterdayBeforeTheDate) {
    const QDate today(2025, 3, 7);  // a Friday
    EXPECT_EQ(Greeting::day(today, today), "今天 · 3月7日 星期五");
    EXPECT_EQ(Greeting::day(today.addDays(-1), today), "昨天 · 3月6日 星期四");
    EXPECT_EQ(Greeting::day(today.addDays(-2), today), "3月5日 星期三");
    EXPECT_EQ(Greeting::day(QDate(2025, 1, 1), QDate(2025, 1, 2)), "昨天 · 1月1日 星期三");
}

TEST(SearchHighlightedText, EscapesTheTextAndMarksExactlyTheMatches) {
    const QString emoji = QString::fromUtf8("😀");
    struct Case {
        QString text, query, html;
    } cases[] = {
        {"a <b>&</b>", "", "a &lt;b&gt;&amp;&lt;/b&gt;"},
        {emoji + "hello" + emoji, "HELLO", emoji + "[hello]" + emoji},
        {"aaaa", "aa", "[aa][aa]"},
        {"<img src=x>", "img", "&lt;[img] src=x&gt;"},
    };
    for (const Case& c : cases) {
        QString html = SearchHighlightedText::highlighted(c.text, c.query);
        // Reduce the markup to brackets around each highlighted run.
        html.replace(QRegularExpression("<span style=\"background-color:[^\"]*\">"), "[");
        html.replace("</span>", "]");
        html.replace("<span style=\"white-space:pre-wrap\">", "");
        // The outer span's closing tag became a bracket too, and its opening tag was removed:
        // "aaaa" stands here as "[aa][aa]]", so the last character goes.
        html.chop(1);
        EXPECT_EQ(html, c.html) << c.text.toStdString();
    }
    // The accessible name keeps the raw text, without escapes or spans.
    SearchHighlightedText label("<i>x</i>", "x");
    EXPECT_EQ(label.accessibleName(), "<i>x</i>");
}
