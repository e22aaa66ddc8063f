/*
 * Checks the home page and the column beside it: the greeting, the recent section, the figures
 * drawn from the history, the count of personal terms and the sign-in prompt. The history is built
 * from a list of records in memory, and HomeView reports a wanted page through the callback it is
 * given, so no main window is needed. The account is staged by hand to move the column between
 * signed in and signed out.
 */
#include "window/HomeView.h"

#include "account/Account.h"
#include "history/HistoryStore.h"
#include "history/RecordRow.h"
#include "window/HomeSide.h"
#include "window/IsolatedHome.h"
#include "ui/PrimaryButton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Each record made here lasts 3 seconds, so the spoken total is three times the number of records.
PointRecord record(qint64 id, const QDateTime& at, const QString& text) {
    PointRecord r;
    r.id = id;
    r.date = at;
    r.pasted = r.raw = text;
    r.audioSeconds = 3.0;
    return r;
}
}  // namespace

TEST(HomeView, GreetingGoesByTheHour) {
    // Holds the hours on both sides of each change: morning starts at 5, afternoon at 12 and
    // evening at 18, which runs past midnight through 4.
    const std::pair<int, const char*> cases[] = {{4, "晚上好"},  {5, "早上好"},  {11, "早上好"}, {12, "下午好"},
                                                 {17, "下午好"}, {18, "晚上好"}, {0, "晚上好"},  {23, "晚上好"}};
    for (const auto& [hour, text] : cases) EXPECT_EQ(HomeView::greeting(hour), text) << hour;
}

TEST(HomeView, AnEmptyHistoryHasNoRecentSection) {
    IsolatedHome home;
    HistoryStore history(QList<PointRecord>{});
    HomeView view(&history, [](MainPage) {});
    view.resize(1100, 700);
    view.show();
    EXPECT_FALSE(view.recent()->isVisible());
    // Without records the figures stay on show as zeros with their units; only the recent section
    // goes away.
    EXPECT_EQ(view.side()->value("累计成功使用"), "0 次");
    EXPECT_EQ(view.side()->value("与 AI 说话"), "0 秒");
    EXPECT_EQ(view.side()->value("说给 AI"), "0 字");
    EXPECT_EQ(view.side()->value("截图"), "0 张");
    EXPECT_GT(view.contentHeight(), 0);
}

TEST(HomeView, OnlyTheNewestRecordIsListedAndTheLinkOpensAllOfThem) {
    IsolatedHome home;
    const QDateTime now = QDateTime::currentDateTime();
    HistoryStore history(QList<PointRecord>{record(2, now.addSecs(-60), "newest"), record(1, now.addDays(-2), "older")});
    QList<MainPage> opened;
    HomeView view(&history, [&](MainPage page) { opened << page; });
    view.resize(1100, 700);
    view.show();
    ASSERT_TRUE(view.recent()->isVisible());
    const auto rows = view.recent()->findChildren<RecordRow*>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->record().pasted, "newest");
    for (QPushButton* b : view.recent()->findChildren<QPushButton*>())
        if (b->accessibleName() == "全部记录") b->click();
    EXPECT_EQ(opened, QList<MainPage>{MainPage::records});
    // The total covers both records, 2 × 3.0 s, although only one of them is listed.
    EXPECT_EQ(view.side()->value("与 AI 说话"), "6 秒");
}

TEST(HomeSide, PersonalTermsCountDistinctWordsWithCase) {
    // The same word in two Unicode forms: é as one code point, and e followed by a combining
    // accent. The strings differ code point by code point but must count as one term.
    const QString composed = QStringLiteral("Café"), decomposed = QStringLiteral("Cafe\u0301");
    EXPECT_EQ(HomeSide::countTerms({}, {}), 0);
    EXPECT_EQ(HomeSide::countTerms({"Foo", "foo"}, {}), 2);
    // Foo, Bar and Baz make 3: the second Foo repeats within one list, and Bar stands in both.
    EXPECT_EQ(HomeSide::countTerms({"Foo", "Bar", "Foo"}, {"Bar", "Baz"}), 3);
    EXPECT_EQ(HomeSide::countTerms({composed}, {decomposed}), 1);
}

// Signed out, the column opens with the sign-in prompt and its button; a profile takes them away
// and losing it brings them back. The figures stay in both states.
TEST(HomeSide, TheSignInPromptFollowsTheAccount) {
    IsolatedHome home;
    HistoryStore history(QList<PointRecord>{});
    Account account;
    account.stage(std::nullopt, std::nullopt, std::nullopt);
    HomeSide side(&history, nullptr, &account);
    side.resize(340, 800);
    side.show();
    auto prompt = [&] {
        for (PrimaryButton* b : side.findChildren<PrimaryButton*>())
            if (b->text() == "登录或注册") return b->isVisibleTo(&side);
        return false;
    };
    EXPECT_TRUE(prompt());
    account.stage(License::Me{std::nullopt, "me@example.test", {}, {}, {}}, std::nullopt, std::nullopt);
    EXPECT_FALSE(prompt());
    // A denial with no profile must bring the prompt back, just as the plain signed-out state
    // shows it.
    account.stage(std::nullopt, License::Denial{"device_revoked"}, std::nullopt);
    EXPECT_TRUE(prompt());
    EXPECT_EQ(side.value("截图"), "0 张");
}
