/*
 * Runs the compose call against loopback servers in the same process and turns its outcome into a
 * string, "ok" or the reason it failed. The API address and the account folder both come from
 * environment variables, so these must be set before the call that reads them. The decoding test
 * needs neither.
 */
#include "account/License.h"
#include "speech/PointAPI.h"
#include "support/CannedServer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// compose() against the API at `base`; the failure reason, or "ok".
QString composeAt(const QUrl& base) {
    qputenv("VORNTIDE_API_URL", base.toString().toUtf8());
    // waitFor keeps handling events until the coroutine ends, which lets the servers on this
    // thread accept and answer the request.
    const QString outcome = QCoro::waitFor([]() -> QCoro::Task<QString> {
        try {
            const QList<LocalSpeech::Piece> pieces{LocalSpeech::Piece{QString::fromLatin1("hi"), 0}};
            co_await PointAPI::compose(pieces, 1, QJsonArray(), std::nullopt, std::nullopt, QUuid::createUuid());
            co_return QString::fromLatin1("ok");
        } catch (const PointAPI::Failure& f) {
            co_return f.reason;
        } catch (const std::exception& e) {
            co_return QString::fromUtf8(e.what());
        }
    }());
    qunsetenv("VORNTIDE_API_URL");
    return outcome;
}

bool signIn() {
    // Static, so the folder outlives this call and the saved token stays readable for the tests
    // that follow.
    static QTemporaryDir account;
    qputenv("DADIDU_DADUZED_ODO", account.path().toUtf8());
    return License::testDir() == account.path() && License::save(QStringLiteral("tok"));
}

}  // namespace

// A redirect would hand the bearer token (and, for 307/308, the body) to whatever host it names.
TEST(PointAPI, ARedirectIsAFailureAndIsNotFollowed) {
    if (!signIn()) GTEST_SKIP() << "the account folder was fixed earlier in this process";
    for (int status : {301, 302, 303, 307, 308}) {
        CannedServer elsewhere(http(200, R"({"raw":"a","text":"a"})"));
        CannedServer api(http(status, "", "Location: " + elsewhere.url("/steal").toString().toUtf8() + "\r\n"));
        EXPECT_EQ(composeAt(api.url("/")).toStdString(), QStringLiteral("服务器 %1").arg(status).toStdString());
        EXPECT_EQ(api.requests, 1);
        EXPECT_EQ(elsewhere.requests, 0) << status;
    }
}

TEST(PointAPI, OutOfRangeTimingsAreLeftOut) {
    // 1e300 is far above the 64-bit integer range and -9.3e18 lies just below its minimum of about
    // -9.22e18, so neither converts. Both fields stay empty, while 120 comes through.
    const auto r = PointAPI::Result::decode(R"({"raw":"a","text":"b","ms":1e300,"llm_ms":-9.3e18})");
    EXPECT_FALSE(r.ms);
    EXPECT_FALSE(r.llmMs);
    EXPECT_EQ(PointAPI::Result::decode(R"({"raw":"a","text":"b","ms":120})").ms, 120);
}
