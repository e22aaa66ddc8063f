/*
 * Checks the requests that the License calls send and how replies turn into values or exceptions.
 * A test scripts a reply, runs the call to its end and then compares the result or the request the
 * service recorded. For expected errors, failure() captures the exception and problemOf() turns it
 * back into a Problem whose fields can be compared. The stored token is part of the setup, since
 * it decides whether a bearer header is sent.
 */
#include "AccountFixture.h"
#include "account/License.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using LicenseService = AccountTest_;

// Returns what the call threw, of whatever type, or null when it threw nothing.
template <typename F>
std::exception_ptr failure(F&& f) {
    try {
        f();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Rethrowing is how the type is recovered from the pointer. Another type fails the test but still
// returns a placeholder with code -1, so the caller can go on.
License::Problem problemOf(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const License::Problem& p) {
        return p;
    } catch (...) {
        ADD_FAILURE() << "not a Problem";
    }
    return License::Problem(-1, "none");
}

TEST_F(LicenseService, AddressesFollowTheConfiguredWebHost) {
    EXPECT_EQ(License::web().toString().toUtf8(), service().url());
    // The web address already ends in "/", so "v1/" is simply appended.
    EXPECT_EQ(License::base().toString().toUtf8(), service().url() + "v1/");
    // Plain http is accepted for loopback hosts only, not for a private network address such as
    // 10.0.0.1. The last case merely begins like a loopback address and must be refused.
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"http://127.0.0.1:9/x", true},    {"http://[::1]:9/", true},          {"http://localhost/", true},
                 {"https://example.org/", true},    {"http://example.org/", false},     {"http://10.0.0.1/", false},
                 {"ftp://127.0.0.1/", false},       {"http://127.0.0.1.example.org/", false}};
    for (const auto& c : cases) EXPECT_EQ(License::secureEnough(QUrl(c.url)), c.ok) << c.url;
}

TEST_F(LicenseService, ErrorRepliesBecomeProblems) {
    // Without a usable JSON body the reason is built from the status, so 502 with HTML gives
    // "http_502". A reason in the body is taken over as it is, and a dropped connection gives code
    // 0 and "network".
    struct Case {
        FakeReply reply;
        int code;
        QString reason;
        std::optional<QString> message;
        std::optional<int> retry;
    } cases[] = {
        {{500, ""}, 500, "http_500", std::nullopt, std::nullopt},
        {{502, "<html>bad gateway</html>"}, 502, "http_502", std::nullopt, std::nullopt},
        {{429, R"({"reason":"rate_limited","error":"慢一点","retry_after":30})"}, 429, "rate_limited", QString("慢一点"), 30},
        {{401, R"({"reason":"device_revoked"})"}, 401, "device_revoked", std::nullopt, std::nullopt},
        {{0, "", 0, true}, 0, "network", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        service().replies["/v1/me"] = c.reply;
        const License::Problem p = problemOf(failure([] { run(License::me()); }));
        EXPECT_EQ(p.code, c.code);
        EXPECT_EQ(p.reason, c.reason);
        // With code 0 no service answered, so the message does not come from the scripted reply
        // and is not compared.
        if (c.code) {
            EXPECT_EQ(p.message, c.message);
        }
        EXPECT_EQ(p.retryAfter, c.retry);
    }
}

TEST_F(LicenseService, ExchangeSendsCodeDeviceAndVerifierWithoutBearer) {
    // A token is stored on purpose: the missing authorization header below then shows that the
    // exchange leaves it out, not that there was none to send.
    ASSERT_TRUE(License::save("tk_stored"));
    service().replies["/v1/auth/exchange"] = {200, R"({"token":"vt_new"})"};
    EXPECT_EQ(run(License::exchange("c0de", "verif")), "vt_new");
    // Exactly one request also means that a successful exchange is not repeated.
    ASSERT_EQ(service().requests.size(), 1);
    const FakeRequest& r = service().requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_FALSE(r.headers.contains("authorization"));
    EXPECT_EQ(r.headers.value("content-type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(r.body).object();
    EXPECT_EQ(body.value("code").toString(), "c0de");
    EXPECT_EQ(body.value("code_verifier").toString(), "verif");
    EXPECT_EQ(body.value("device_id").toString(), License::deviceID());

    // The reply is valid JSON with status 200 but has "tok" instead of "token", so it must not
    // pass as a success.
    service().replies["/v1/auth/exchange"] = {200, R"({"tok":"x"})"};
    const auto e = failure([] { run(License::exchange("c", "v")); });
    EXPECT_THROW(std::rethrow_exception(e), License::DecodeError) << "a 2xx without a token is a decoding error";
}

TEST_F(LicenseService, ProfileCarriesTheStoredBearerAndDecodesServiceFields) {
    // Holds one field the client does not know, "extra", which must not disturb the decoding.
    service().replies["/v1/me"] = {200, R"({"email":"a@example.test","name":"Ann","logins":["email"],
        "account_id":"acct-7","capabilities":{"output_language_v1":true},"extra":1})"};
    const License::Me me = run(License::me());
    EXPECT_FALSE(service().requests.last().headers.contains("authorization")) << "no token stored, no header";
    EXPECT_EQ(me.email, "a@example.test");
    EXPECT_EQ(me.name, "Ann");
    EXPECT_EQ(me.logins, QStringList{"email"});
    EXPECT_EQ(me.accountID, "acct-7");
    ASSERT_TRUE(me.capabilities);
    EXPECT_TRUE(me.capabilities->value("output_language_v1").toBool());

    // Saved between two calls: the next request must already carry the new token.
    ASSERT_TRUE(License::save("tk_me"));
    run(License::me());
    EXPECT_EQ(service().requests.last().headers.value("authorization"), "Bearer tk_me");

    // The address is required; a profile with just a name is a decoding error, although the status
    // is 200.
    service().replies["/v1/me"] = {200, R"({"name":"no mail"})"};
    EXPECT_THROW(std::rethrow_exception(failure([] { run(License::me()); })), License::DecodeError);
}

}  // namespace
