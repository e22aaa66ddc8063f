// The application's own share of a capture's cloud round trip on the streaming path, against a
// service on another thread that answers the end message at once:
//  - release → end message received by the service (finish() called until the frame arrived),
//  - result sent by the service → text ready (finish() returned its outcome).
// Each iteration streams 1 s of audio first, as a short capture would. Times are in milliseconds.
#include "speech/CloudStream.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>
#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lives on its own thread; answers "end" with a result and notes when the end arrived and the result left.
class InstantService : public QObject {
public:
    std::atomic<qint64> endReceived{0}, resultSent{0};
    std::atomic<bool> started{false};
    quint16 port = 0;

    void listen() {
        server_ = new QWebSocketServer("bench", QWebSocketServer::NonSecureMode, this);
        server_->listen(QHostAddress::LocalHost, 0);
        port = server_->serverPort();
        connect(server_, &QWebSocketServer::newConnection, this, [this] {
            QWebSocket* s = server_->nextPendingConnection();
            connect(s, &QWebSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QWebSocket::textMessageReceived, s, [this, s](const QString& text) {
                const QString type = QJsonDocument::fromJson(text.toUtf8()).object().value("type").toString();
                if (type == "start") started = true;
                if (type != "end") return;
                endReceived = nowNs();
                const QString result = R"({"type":"result","text":"Make this red.","raw":"make this red","ms":1})";
                resultSent = nowNs();
                s->sendTextMessage(result);
            });
        });
    }

private:
    QWebSocketServer* server_ = nullptr;
};

struct Fixture {
    QThread thread;
    InstantService service;
    Fixture() {
        service.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(&service, [this] { service.listen(); }, Qt::BlockingQueuedConnection);
    }
    ~Fixture() {
        thread.quit();
        thread.wait();
    }
};

void spinUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void BM_ReleaseAndResult(benchmark::State& state) {
    static Fixture fixture;
    std::vector<double> toEnd, toText;
    const QByteArray piece(960, '\x10');  // 20 ms of audio
    for (auto _ : state) {
        state.PauseTiming();
        fixture.service.started = false;
        CloudStream::Setup s;
        s.url = QUrl(QStringLiteral("ws://127.0.0.1:%1/api/dovrin/stream").arg(fixture.service.port));
        s.token = "bench";
        s.operation = QUuid::createUuid();
        s.log = [](const QString&) {};
        auto stream = CloudStream::open(s);
        spinUntil([&] { return fixture.service.started.load(); });
        for (int i = 0; i < 50; ++i) stream->audio(piece);
        QThread::msleep(20);
        state.ResumeTiming();

        const qint64 released = nowNs();
        const StreamOutcome outcome = QCoro::waitFor(stream->finish({}, {}));
        const qint64 ready = nowNs();
        if (!outcome.ok) state.SkipWithError(outcome.reason.toUtf8().constData());
        toEnd.push_back((fixture.service.endReceived - released) / 1e6);
        toText.push_back((ready - fixture.service.resultSent) / 1e6);
    }
    state.counters["release_to_end_p50_ms"] = percentile(toEnd, 0.5);
    state.counters["release_to_end_p99_ms"] = percentile(toEnd, 0.99);
    state.counters["result_to_text_p99_ms"] = percentile(toText, 0.99);
    state.counters["release_to_end_max_ms"] = *std::max_element(toEnd.begin(), toEnd.end());
    state.counters["result_to_text_p50_ms"] = percentile(toText, 0.5);
    state.counters["result_to_text_max_ms"] = *std::max_element(toText.begin(), toText.end());
}
BENCHMARK(BM_ReleaseAndResult)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
