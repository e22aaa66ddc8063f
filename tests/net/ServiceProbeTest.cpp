/*
 * Runs the health probe against local servers that give one fixed reply each, and checks which
 * answers count as reachable. A test starts a CannedServer, passes its URL to the blocking helper
 * and compares the boolean. Where a request must not go out, the server's request counter is read
 * as well.
 */
#include "net/ServiceProbe.h"
#include "support/CannedServer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// waitFor runs an event loop until the task ends, so Qt events are still handled on this thread
// while the probe waits.
bool probe(const QUrl& url, double timeout = 10, bool direct = true) {
    return QCoro::waitFor(ServiceProbe::reachable(url, timeout, direct));
}

}  // namespace

TEST(ServiceProbe, OnlyAnOkTrueObjectAtStatus200Counts) {
    struct Case {
        QByteArray reply;
        bool reachable;
    } cases[] = {
        {http(200, R"({"ok":true,"version":"1"})"), true},
        {http(200, R"({"ok":false})"), false},
        {http(200, R"({"status":"fine"})"), false},
        {http(200, R"({"ok":"true"})"), false},
        {http(200, R"([{"ok":true}])"), false},
        {http(200, "ok"), false},
        {http(500, R"({"ok":true})"), false},
        {http(201, R"({"ok":true})"), false},
    };
    for (const Case& c : cases) {
        CannedServer server(c.reply);
        EXPECT_EQ(probe(server.url()), c.reachable) << c.reply.toStdString();
    }
}

TEST(ServiceProbe, ARedirectIsNotHealth) {
    CannedServer target(http(200, R"({"ok":true})"));
    CannedServer redirect(http(302, "", "Location: " + target.url().toString().toUtf8() + "\r\n"));
    EXPECT_FALSE(probe(redirect.url()));
    EXPECT_EQ(target.requests, 0);
}

TEST(ServiceProbe, SilenceTimesOut) {
    CannedServer silent({});
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(probe(silent.url(), 0.5));
    // The floor leaves 50 ms for an early timer; the ceiling lies under the helper's default of 10
    // s, so it also shows that the 0.5 s argument was used.
    EXPECT_GE(t.elapsed(), 450);
    EXPECT_LT(t.elapsed(), 8000);
}

TEST(ServiceProbe, LoopbackOnlyModeRefusesOtherAddressesWithoutSending) {
    CannedServer server(http(200, R"({"ok":true})"));
    const quint16 port = server.url().port();
    for (const QString& url : {QStringLiteral("http://localhost:%1/health"), QStringLiteral("https://127.0.0.1:%1/health"),
                               QStringLiteral("http://127.0.0.2:%1/health")})
        EXPECT_FALSE(probe(QUrl(url.arg(port)))) << url.toStdString();
    EXPECT_EQ(server.requests, 0);
    // The server's own URL still works, so the refusals above came from the address.
    EXPECT_TRUE(probe(server.url()));
}
