#include "AccountFixture.h"
#include "account/License.h"
#include "account/WebLogin.h"
#include "platform/WebAuth.h"

#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QRegularExpression urlSafe("^[A-Za-z0-9_-]+$");

TEST(WebLoginValues, ProofKeyAndStateHaveTheirLengthsAndAlphabet) {
    for (int i = 0; i < 50; ++i) {
        const auto pkce = WebLogin::pkce();
        const auto state = WebLogin::random(16);
        ASSERT_TRUE(pkce && state);
        EXPECT_EQ(pkce->verifier.size(), 64);
        EXPECT_EQ(pkce->challenge.size(), 43);
        EXPECT_EQ(state->size(), 22);
        for (const QString& s : {pkce->verifier, pkce->challenge, *state})
            EXPECT_TRUE(urlSafe.match(s).hasMatch()) << s.toStdString();
        EXPECT_EQ(pkce->challenge, WebLogin::challengeFor(pkce->verifier));
    }
    // The worked example of RFC 7636, appendix B.
    EXPECT_EQ(WebLogin::challengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(WebLoginValues, CallbackCheckReadsTheFirstStateAndNeedsACode) {
    struct Case {
        const char* url;
        std::optional<QString> code;
    } cases[] = {
        {"dovrin://auth?code=c1&state=S", QString("c1")},
        {"dovrin://auth?state=S&code=c1&code=c2", QString("c1")},
        {"dovrin://auth?code=c1&state=T", std::nullopt},
        {"dovrin://auth?code=c1", std::nullopt},
        {"dovrin://auth?state=S", std::nullopt},
        {"dovrin://auth?state=S&code=", std::nullopt},
        {"dovrin://auth?state=T&state=S&code=c1", std::nullopt},
        {"dovrin://auth?state=S&state=T&code=c1", QString("c1")},
        {"dovrin://auth", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WebLogin::callbackCode(QUrl(c.url), "S"), c.code) << c.url;
}

using WebLoginFlow = AccountTest_;

TEST_F(WebLoginFlow, LoginAddressListsItsItemsInOrder) {
    const QUrl url = WebLogin::loginURL("st+&ate", "chal");
    EXPECT_EQ(url.toString(QUrl::RemoveQuery), service().url() + "login");
    QStringList keys;
    for (const auto& item : QUrlQuery(url).queryItems()) keys << item.first;
    EXPECT_EQ(keys, (QStringList{"device_id", "device_name", "lang", "state", "code_challenge"}));
    EXPECT_EQ(QUrlQuery(url).queryItemValue("state", QUrl::FullyDecoded), "st+&ate");
    EXPECT_EQ(QUrlQuery(url).queryItemValue("device_id"), License::deviceID());
}

// A browser stand-in: answers the login page with the callback that `answer` builds from it.
void browser(std::function<QString(const QUrlQuery&)> answer, QList<QUrl>* opened = nullptr) {
    WebAuth::setOpener([=](const QUrl& page) {
        if (opened) *opened << page;
        const QString callback = answer(QUrlQuery(page));
        if (!callback.isEmpty())
            QTimer::singleShot(0, [callback] { WebAuth::handleCallback(QUrl(callback)); });
        return true;
    });
}

TEST_F(WebLoginFlow, MatchingCallbackIsExchangedWithTheAttemptsVerifier) {
    service().replies["/v1/auth/exchange"] = {200, R"({"token":"vt_fresh"})"};
    QList<QUrl> opened;
    browser([](const QUrlQuery& q) { return "dovrin://auth?code=abc&state=" + q.queryItemValue("state"); }, &opened);
    WebLogin login;
    const WebLogin::Outcome outcome = run(login.start(nullptr));
    EXPECT_EQ(outcome.kind, WebLogin::Outcome::Kind::success);
    EXPECT_EQ(outcome.value, "vt_fresh");
    ASSERT_EQ(service().count("/v1/auth/exchange"), 1);
    const QJsonObject body = QJsonDocument::fromJson(service().requests.last().body).object();
    EXPECT_EQ(body.value("code").toString(), "abc");
    EXPECT_EQ(WebLogin::challengeFor(body.value("code_verifier").toString()),
              QUrlQuery(opened.value(0)).queryItemValue("code_challenge"));

    // A second attempt uses a new state and verifier.
    run(login.start(nullptr));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(QUrlQuery(opened[0]).queryItemValue("state"), QUrlQuery(opened[1]).queryItemValue("state"));
    EXPECT_NE(QUrlQuery(opened[0]).queryItemValue("code_challenge"), QUrlQuery(opened[1]).queryItemValue("code_challenge"));
    WebAuth::setOpener({});
}

TEST_F(WebLoginFlow, OurCallbackWithoutACodeFailsWithoutAnyExchange) {
    browser([](const QUrlQuery& q) { return "dovrin://auth?state=" + q.queryItemValue("state"); });
    WebLogin login;
    const WebLogin::Outcome outcome = run(login.start(nullptr));
    EXPECT_EQ(outcome.kind, WebLogin::Outcome::Kind::failed);
    EXPECT_EQ(outcome.value, "登录没成功，请再试一次");
    EXPECT_EQ(service().count("/v1/auth/exchange"), 0);
    WebAuth::setOpener({});
}

// A stray or forged callback must not end a genuine sign-in that is still under way.
TEST_F(WebLoginFlow, ACallbackWithAnotherStateIsIgnoredAndTheAttemptKeepsWaiting) {
    service().replies["/v1/auth/exchange"] = {200, R"({"token":"vt_fresh"})"};
    QList<bool> taken;
    WebAuth::setOpener([&taken](const QUrl& page) {
        const QString state = QUrlQuery(page).queryItemValue("state");
        QTimer::singleShot(0, [&taken, state] {
            for (const QString& url : {QStringLiteral("dovrin://auth?code=evil&state=forged"),
                                       QStringLiteral("dovrin://auth?code=evil"),
                                       "dovrin://auth?code=abc&state=" + state})
                taken << WebAuth::handleCallback(QUrl(url));
        });
        return true;
    });
    WebLogin login;
    const WebLogin::Outcome outcome = run(login.start(nullptr));
    EXPECT_EQ(outcome.kind, WebLogin::Outcome::Kind::success);
    EXPECT_EQ(taken, (QList<bool>{false, false, true}));
    ASSERT_EQ(service().count("/v1/auth/exchange"), 1);
    EXPECT_EQ(QJsonDocument::fromJson(service().requests.last().body).object().value("code").toString(), "abc");
    WebAuth::setOpener({});
}

TEST_F(WebLoginFlow, ExchangeFailureAndCancelledOrUnopenedBrowser) {
    service().replies["/v1/auth/exchange"] = {400, R"({"reason":"bad_verifier","error":"验证失败"})"};
    browser([](const QUrlQuery& q) { return "dovrin://auth?code=abc&state=" + q.queryItemValue("state"); });
    WebLogin login;
    WebLogin::Outcome outcome = run(login.start(nullptr));
    EXPECT_EQ(outcome.kind, WebLogin::Outcome::Kind::failed);
    EXPECT_EQ(outcome.value, "验证失败");

    WebAuth::setOpener([](const QUrl&) { return false; });
    EXPECT_EQ(run(login.start(nullptr)).kind, WebLogin::Outcome::Kind::cancelled);

    WebAuth::setOpener([](const QUrl&) {
        QTimer::singleShot(0, [] {
            EXPECT_FALSE(WebAuth::handleCallback(QUrl("https://auth?code=abc&state=x"))) << "another scheme";
            WebAuth::cancel();
        });
        return true;
    });
    EXPECT_EQ(run(login.start(nullptr)).kind, WebLogin::Outcome::Kind::cancelled);
    EXPECT_FALSE(WebAuth::waiting());
    EXPECT_FALSE(WebAuth::handleCallback(QUrl("dovrin://auth?code=late"))) << "nothing waits";
    WebAuth::setOpener({});
}

TEST_F(WebLoginFlow, FailedRandomSourceEndsTheAttemptBeforeTheBrowserOpens) {
    WebLogin::randomBytes = [](unsigned char*, int) { return false; };
    EXPECT_EQ(WebLogin::random(16), std::nullopt);
    EXPECT_FALSE(WebLogin::pkce().has_value());
    bool opened = false;
    WebAuth::setOpener([&](const QUrl&) { return opened = true; });
    WebLogin login;
    const WebLogin::Outcome outcome = run(login.start(nullptr));
    EXPECT_EQ(outcome.kind, WebLogin::Outcome::Kind::failed);
    EXPECT_EQ(outcome.value, "无法生成安全随机数，请再试一次");
    EXPECT_FALSE(opened);
    WebLogin::randomBytes = nullptr;
    WebAuth::setOpener({});
}

}  // namespace
