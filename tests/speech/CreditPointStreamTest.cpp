// The durable stream's way to the result: paced status queries, after the stream closed its socket
// on "processing" or after the socket was lost.
#include "FakeCreditService.h"
#include "speech/CreditPointStream.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {
QCoro::Task<> finishInto(std::shared_ptr<CreditPointStream> stream, std::optional<StreamOutcome>* out) {
    *out = co_await stream->finish(QJsonArray(), QStringLiteral("en"));
}

struct CreditPointStreamTest : ::testing::Test {
    QTemporaryDir home;
    QByteArray savedHome;
    const QUuid op = QUuid::createUuid();
    FakeCreditService service{op};
    std::shared_ptr<CreditPointStream> stream;
    std::optional<StreamOutcome> outcome;
    std::optional<QCoro::Task<>> finishing;

    void SetUp() override {
        savedHome = qgetenv("CFFIXED_USER_HOME");
        qputenv("CFFIXED_USER_HOME", home.path().toUtf8());  // the point log goes here
        service.onFrame = [this](const QJsonObject& o) {
            if (o.value("type") == "start") service.ready(240000);
        };
        CreditRuntimeContext c;
        c.baseURL = service.base();
        c.token = QStringLiteral("token-1");
        c.accountID = QStringLiteral("account-1");
        c.journalRoot = home.path() + "/history/credit-results";
        c.maxSamples = 240000;
        c.languages = QStringList{"en", "zh-Hans"};
        stream = CreditPointStream::make(c, QStringLiteral("en"), op, QString(), {});
        ASSERT_TRUE(FakeCreditService::until([this] { return stream->outputLanguageAvailability().resolved; }));
    }
    void TearDown() override {
        if (finishing && !outcome) {
            stream->resultWaitMs = 0;  // a failed test's wait ends now, before the fixture goes
            FakeCreditService::until([this] { return outcome.has_value(); });
        }
        qputenv("CFFIXED_USER_HOME", savedHome);
    }

    // Key up: the end goes out, and the service answers that it is making the result.
    void endRecording() {
        finishing = finishInto(stream, &outcome);
        ASSERT_TRUE(FakeCreditService::until([this] { return service.types.contains("end"); }));
        service.processing();
    }
    bool statusQueries(int n) {
        return FakeCreditService::until([this, n] { return service.statusTimes.size() >= n; });
    }
    void expectTheResult() {
        ASSERT_TRUE(FakeCreditService::until([this] { return outcome.has_value(); }));
        EXPECT_TRUE(outcome->ok) << outcome->reason.toStdString();
        EXPECT_EQ(outcome->text, CreditFixture::reply(op, service.delivery).value("text").toString());
        EXPECT_EQ(service.claims, 1);
        EXPECT_TRUE(stream->journal()->saved(op).has_value());
    }
};

// After "processing" the stream closes its socket itself and the paced queries bring the result,
// never sooner than their pause.
TEST_F(CreditPointStreamTest, AfterProcessingTheSocketClosesAndThePacedQueriesBringTheResult) {
    stream->pollGapMs = 150;
    endRecording();
    ASSERT_TRUE(FakeCreditService::until([this] { return service.closes == 1; }));
    EXPECT_EQ(service.closeCode, 1001);
    ASSERT_TRUE(statusQueries(3));
    EXPECT_FALSE(outcome.has_value());
    service.available = true;
    expectTheResult();
    const QList<qint64> at = service.statusTimes;
    for (qsizetype i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 135) << "query " << i;
}

// Without the word (the socket lost after "processing"), the queries keep their pause and bring it.
TEST_F(CreditPointStreamTest, ALostSocketLeavesThePacedQueriesToFetchTheResult) {
    stream->pollGapMs = 150;
    endRecording();
    ASSERT_TRUE(statusQueries(1));
    service.drop();
    ASSERT_TRUE(statusQueries(3));
    service.available = true;
    expectTheResult();
    const QList<qint64> at = service.statusTimes;
    for (qsizetype i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 135) << "query " << i;
}
}  // namespace
