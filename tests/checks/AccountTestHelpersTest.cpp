/*
 * Drives the account check's helpers over HTTP against a fake service that answers from a table of
 * paths and records each request. Tests set a reply, call a helper, then look at both the result
 * and what was sent. The fake is reset before each test, but AccountTest's counters and password
 * are shared by the whole process.
 */
#include "account/FakeService.h"
#include "account/License.h"
#include "checks/AccountTest.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

FakeService& service() {
    // Made once and never deleted, so the address in the environment stays valid for the whole
    // run. SetUp calls service() first, which puts that address in place before a helper sends its
    // first request.
    static FakeService* fake = [] {
        auto* f = new FakeService;
        qputenv("VORNTIDE_WEB_URL", f->url());
        return f;
    }();
    return *fake;
}

class AccountTestHelpers : public ::testing::Test {
protected:
    void SetUp() override { service().reset(); }
};

TEST_F(AccountTestHelpers, CheckLinesCountPassesAndNameFailures) {
    testing::internal::CaptureStdout();
    AccountTest::check(true, "好");
    AccountTest::check(false, "坏");
    AccountTest::check(false, "坏");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "✓ 好\n✗ 坏\n✗ 坏\n");
    // These exact numbers need no earlier check() in the same process, because SetUp resets only
    // the fake service.
    EXPECT_EQ(AccountTest::passed, 1);
    // Failures are kept one by one, not merged by name, so the same label failing twice is listed
    // twice.
    EXPECT_EQ(AccountTest::failed, (QStringList{"坏", "坏"}));
    EXPECT_EQ(AccountTest::status(), 1);
}

TEST_F(AccountTestHelpers, RepliesWithoutJsonOrWithoutAnswer) {
    service().replies["/v1/x"] = {500, "<html>oops</html>"};
    const AccountTest::Reply html = AccountTest::post("x", {{"a", 1}});
    EXPECT_EQ(html.code, 500);
    // A body that is not JSON becomes an empty object while the status code is kept.
    EXPECT_TRUE(html.json.isEmpty());
    EXPECT_EQ(service().requests.last().headers.value("content-type"), "application/json");
    EXPECT_FALSE(service().requests.last().headers.contains("authorization"));

    service().replies["/v1/x"] = {0, {}, 0, true};
    const AccountTest::Reply none = AccountTest::post("x", {});
    // A request without an HTTP answer is reported as code 0 with an empty object, not as an
    // exception.
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.json.isEmpty());
}

TEST_F(AccountTestHelpers, CallbackOnlyFromTheDovrinScheme) {
    const auto of = [](const char* redirect) {
        return AccountTest::callbackOf({200, QJsonObject{{"redirect", redirect}}});
    };
    auto f = of("dovrin://auth?state=S");
    EXPECT_EQ(f.state, "S");
    EXPECT_EQ(f.code, std::nullopt);
    f = of("dovrin://auth?code=one&code=two&state=S");
    // When the code is repeated the first one wins.
    EXPECT_EQ(f.code, "one");
    f = of("https://auth?code=one&state=S");
    EXPECT_EQ(f.code, std::nullopt);
    // A foreign scheme discards the state as well as the code, although both are in the address.
    EXPECT_EQ(f.state, std::nullopt);
    EXPECT_EQ(AccountTest::callbackOf({200, QJsonObject{{"redirect", 7}}}).code, std::nullopt);
}

TEST_F(AccountTestHelpers, PasswordLoginNeedsTheSessionsState) {
    const AccountTest::WebSession session{"dev", "dev-na", "S1", "verifier", "challenge"};
    AccountTest::password = "this-runs-own-secret";
    service().replies["/v1/web/password_login"] = {200, R"({"ticket":"t"})"};
    service().replies["/v1/web/finish"] = {200, R"({"redirect":"dovrin://auth?code=C&state=OTHER"})"};
    // The finish step does return a code, but its state is OTHER where the session has S1, so the
    // login yields nothing. Below, only that state changes, and the code C comes through.
    EXPECT_EQ(AccountTest::passwordLogin("a@example.test", session), std::nullopt);
    const QJsonObject sent = QJsonDocument::fromJson(service().requests.first().body).object();
    EXPECT_EQ(sent.value("password").toString(), "this-runs-own-secret");
    EXPECT_EQ(sent.value("state").toString(), "S1");
    // The verifier is part of the session but must stay out of the login request.
    EXPECT_FALSE(sent.contains("code_verifier"));

    service().replies["/v1/web/finish"] = {200, R"({"redirect":"dovrin://auth?code=C&state=S1"})"};
    EXPECT_EQ(AccountTest::passwordLogin("a@example.test", session), "C");
}

}  // namespace
