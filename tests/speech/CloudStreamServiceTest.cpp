// The stream against the real stand-in service: speech in, recognised and tidied text out.
#include "SpeechWav.h"
#include "StandInService.h"
#include "platform/audio/WavAudioInput.h"
#include "speech/CloudStream.h"
#include "speech/Recorder.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

std::shared_ptr<CloudStream> openOn(const StandInService& service, std::optional<QString> lang = std::nullopt,
                                    std::function<void(int, const QString&, const QString&)> deny = {},
                                    int resultWaitMs = 15000) {
    CloudStream::Setup s;
    s.resultWaitMs = resultWaitMs;
    s.url = QUrl(QStringLiteral("ws://127.0.0.1:%1/api/dovrin/stream").arg(service.apiPort()));
    s.token = QStringLiteral("e2e-token");
    s.operation = QUuid::createUuid();
    s.outputLanguage = lang;
    s.lang = QStringLiteral("en");
    s.log = [](const QString&) {};
    if (deny) s.deny = deny;
    return CloudStream::open(s);
}

// Feeds PCM in pieces of about 20 ms.
void feed(CloudStream& stream, const QByteArray& pcm) {
    for (qsizetype at = 0; at < pcm.size(); at += 960) stream.audio(pcm.mid(at, 960));
}

QString speechFile(const QString& text) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::number(qHash(text)) + ".wav");
    return SpeechWav::say(text, path) ? path : QString();
}

// Plays a WAV file through the recorder, as the microphone would, into the stream; the bytes it sent.
qint64 record(const QString& wav, CloudStream& stream) {
    WavAudioInput* input = nullptr;
    Recorder recorder([&] {
        auto made = std::make_unique<WavAudioInput>(wav, WavAudioInput::Pace::fast);
        input = made.get();
        return made;
    });
    QTemporaryDir takes;
    recorder.setTakeFolder(takes.path());
    std::atomic<qint64> sent{0};
    const bool started = recorder.start(false, {}, {}, {}, [&](const QByteArray& pcm) {
        sent += pcm.size();
        stream.audio(pcm);
    });
    if (!started) return -1;
    QDeadlineTimer deadline(10000);
    while (!input->done() && !deadline.hasExpired()) QThread::msleep(10);
    recorder.stop();
    return sent;
}

}  // namespace

TEST(CloudStreamService, StreamsSpeechAndGetsTheTidyTextBack) {
    StandInService service;
    ASSERT_TRUE(service.running());
    const QString wav = speechFile("hello world");
    ASSERT_FALSE(wav.isEmpty()) << "espeak-ng did not speak";
    auto stream = openOn(service, std::nullopt, {}, 60000);  // a loaded machine recognises slowly
    ASSERT_TRUE(stream);
    const qint64 sent = record(wav, *stream);
    ASSERT_GT(sent, 24000);
    const QJsonArray marks{QJsonObject{{"n", 1}, {"t", 0.0}, {"box", QJsonArray{1, 2, 3, 4}}}};
    const StreamOutcome o = QCoro::waitFor(stream->finish(marks, {}));
    ASSERT_TRUE(o.ok) << o.reason.toStdString();
    EXPECT_TRUE(o.raw.contains("hello", Qt::CaseInsensitive)) << o.raw.toStdString();
    EXPECT_TRUE(o.text.startsWith(QStringLiteral("① "))) << o.text.toStdString();
    EXPECT_TRUE(o.ms.has_value());

    // What the service saw: the bearer header and operation id on the upgrade, the start frame,
    // audio frames of at least 100 ms, and the end frame.
    const QList<QJsonObject> log = service.log();
    QJsonObject open;
    QStringList types;
    QList<int> sizes;
    for (const QJsonObject& line : log) {
        const QString kind = line.value("kind").toString();
        if (kind == "ws_open") open = line;
        if (kind == "ws_text") types << line.value("frame").toObject().value("type").toString();
        if (kind == "ws_binary") sizes << line.value("bytes").toInt();
    }
    EXPECT_EQ(open.value("headers").toObject().value("authorization").toString(), "Bearer e2e-token");
    EXPECT_EQ(open.value("headers").toObject().value("x-vorn-operation-id").toString().size(), 36);
    EXPECT_EQ(types.value(0), "start");
    EXPECT_EQ(types.value(types.size() - 1), "end");
    ASSERT_FALSE(sizes.isEmpty());
    for (qsizetype i = 0; i + 1 < sizes.size(); ++i) EXPECT_GE(sizes[i], CloudStream::kFrameBytes);
    int total = 0;
    for (int s : sizes) total += s;
    EXPECT_EQ(total, sent);
}

TEST(CloudStreamService, ScriptedFailuresGiveTheirReasons) {
    struct Case {
        const char* scenario;
        QString reason;
        int waitMs;
    } cases[] = {
        // Answers get a minute (a loaded machine is slow); the missing one is given up on after a second.
        {"blank-text", QStringLiteral("云端回空"), 60000},
        {"error-401", QStringLiteral("服务器 error 401: the token was revoked"), 60000},
        {"no-result", QStringLiteral("松手后 15 秒没回 result"), 1000},
    };
    for (const Case& c : cases) {
        StandInService service(QString::fromLatin1(c.scenario));
        ASSERT_TRUE(service.running());
        QList<int> denied;
        auto stream = openOn(service, std::nullopt, [&](int code, const QString&, const QString& token) {
            if (token == "e2e-token") denied << code;
        }, c.waitMs);
        feed(*stream, QByteArray(24000, '\0'));
        QThread::msleep(200);
        const StreamOutcome o = QCoro::waitFor(stream->finish({}, {}));
        EXPECT_FALSE(o.ok) << c.scenario;
        EXPECT_EQ(o.reason, c.reason) << c.scenario;
        EXPECT_EQ(denied, QString(c.scenario) == "error-401" ? QList<int>{401} : QList<int>{}) << c.scenario;
    }
}

TEST(CloudStreamService, ASlowResultStillArrives) {
    StandInService service("slow-result", {"--slow-stream-ms", "800"});
    // The wait is generous so that a loaded machine's slow recognition does not pass for a lost result.
    auto stream = openOn(service, QStringLiteral("en"), {}, 60000);
    ASSERT_GT(record(speechFile("open the door"), *stream), 0);
    QElapsedTimer t;
    t.start();
    const StreamOutcome o = QCoro::waitFor(stream->finish({}, {}));
    EXPECT_TRUE(o.ok) << o.reason.toStdString();
    EXPECT_GE(t.elapsed(), 750);
    EXPECT_EQ(stream->confirmedOutputLanguage(), QStringLiteral("en"));
}
