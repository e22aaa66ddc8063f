#include "FakeStreamService.h"
#include "speech/CloudStream.h"

#include <QJsonArray>
#include <QMutex>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <cmath>

namespace {

struct Denial {
    int code = 0;
    QString reason, token;
};

// What the stream's callbacks report. Shared with them: the stream is shared too and a message still in
// flight may call back after the harness is gone.
struct Reported {
    QStringList log;
    QList<Denial> denials;
};

struct Harness {
    FakeStreamService service;
    std::shared_ptr<Reported> reported = std::make_shared<Reported>();
    QStringList& log = reported->log;
    QList<Denial>& denials = reported->denials;
    std::shared_ptr<CloudStream> stream;

    explicit Harness(std::optional<QString> outputLanguage = std::nullopt, int waitMs = 15000) {
        CloudStream::Setup s;
        s.url = service.url();
        s.token = QStringLiteral("tok-1");
        s.operation = QUuid::createUuid();
        s.outputLanguage = outputLanguage;
        s.lang = QStringLiteral("en");
        s.vocab = QStringList{"Vorn", "Tide"};
        s.personalWords = QStringList{"Tide"};
        s.deny = [r = reported](int code, const QString& reason, const QString& token) {
            r->denials.append({code, reason, token});
        };
        s.log = [r = reported](const QString& line) { r->log.append(line); };
        s.resultWaitMs = waitMs;
        stream = CloudStream::open(s);
        FakeStreamService::until([this] { return !service.ofType("start").isEmpty(); });
    }
    void ready(const QJsonObject& capabilities) {
        service.send({{"type", "ready"}, {"capabilities", capabilities}});
        FakeStreamService::until([this] { return stream->outputLanguageAvailability().resolved; });
    }
    // Answers the end message with `result`.
    void answerEnd(QJsonObject result) {
        service.onFrame = [this, result](const FakeStreamService::Frame& f) {
            if (f.json.value("type") == QLatin1String("end")) service.send(result);
        };
    }
    StreamOutcome finish(QJsonArray marks = {}, QString lang = {}) {
        return QCoro::waitFor(stream->finish(marks, lang));
    }
};

QJsonObject result(const QString& text) { return {{"type", "result"}, {"text", text}, {"raw", text}}; }

QByteArray tone(int samples, double amplitude) {
    QByteArray pcm(samples * 2, 0);
    for (int i = 0; i < samples; ++i) {
        const qint16 v = qint16(amplitude * std::sin(i * 0.1));
        pcm[2 * i] = char(v & 0xff);
        pcm[2 * i + 1] = char((v >> 8) & 0xff);
    }
    return pcm;
}

}  // namespace

TEST(CloudStream, AnnouncesTheCaptureWithTokenAndOperation) {
    Harness h(QStringLiteral("en"));
    const QJsonObject start = h.service.ofType("start").value(0).json;
    EXPECT_EQ(start.value("vocab").toString(), "Vorn,Tide");
    EXPECT_EQ(start.value("lang").toString(), "en");
    EXPECT_EQ(start.value("raw_complete_v1"), QJsonValue(true));
    EXPECT_EQ(start.value("protected_vocab").toArray(), QJsonArray{"Tide"});
    EXPECT_EQ(start.value("output_lang").toString(), "en");
    EXPECT_FALSE(start.contains("context"));
    EXPECT_EQ(h.service.request_.rawHeader("Authorization"), "Bearer tok-1");
    const QByteArray op = h.service.request_.rawHeader("x-vorn-operation-id");
    EXPECT_EQ(op.size(), 36);
    EXPECT_EQ(op, op.toLower());
}

TEST(CloudStream, NoStreamForTheSystemLanguageOrWithoutToken) {
    CloudStream::Setup s;
    s.url = QUrl("ws://127.0.0.1:9/x");
    s.token = "t";
    s.outputLanguage = QStringLiteral("system");
    EXPECT_EQ(CloudStream::open(s), nullptr);
    s.outputLanguage.reset();
    s.token.clear();
    EXPECT_EQ(CloudStream::open(s), nullptr);
}

TEST(CloudStream, BatchesAudioIntoFramesOfAtLeast100ms) {
    Harness h;
    h.answerEnd(result("ok"));
    for (int i = 0; i < 12; ++i) h.stream->audio(QByteArray(1000, '\0'));
    const StreamOutcome o = h.finish();
    ASSERT_TRUE(o.ok) << o.reason.toStdString();
    EXPECT_EQ(h.service.binarySizes(), (QList<qsizetype>{5000, 5000, 2000}));
    // The remainder goes out just before the end message.
    const auto& frames = h.service.frames;
    qsizetype end = -1;
    for (qsizetype i = 0; i < frames.size(); ++i)
        if (frames[i].json.value("type") == QLatin1String("end")) end = i;
    ASSERT_GT(end, 0);
    EXPECT_TRUE(frames[end - 1].binary);
}

TEST(CloudStream, LogsOneLoudnessValuePerFullSecond) {
    Harness h;
    h.answerEnd(result("ok"));
    h.stream->audio(QByteArray(48000, '\0'));  // 1 s of digital silence
    h.stream->audio(tone(36000, 16384));       // 1.5 s of tone: one full second counted
    h.finish();
    const QList<int> levels = h.stream->levels();
    ASSERT_EQ(levels.size(), 2);
    EXPECT_EQ(levels[0], -99);
    EXPECT_EQ(levels[1], -9);  // a sine of half scale: RMS −9 dB
    ASSERT_EQ(h.log.size(), 1);
    EXPECT_EQ(h.log[0], QStringLiteral("推流 2 秒 每秒 dB: -99 -9"));
}

TEST(CloudStream, OfferFollowsTheReadyMessage) {
    struct Case {
        QJsonObject caps;
        QStringList offer;
    } cases[] = {
        {{{"output_language_v1", true}, {"output_languages", QJsonArray{"it", "en", "xx", "en"}}}, {"en", "it"}},
        {{{"output_language_v1", false}, {"output_languages", QJsonArray{"en"}}}, {}},
        {{{"output_languages", QJsonArray{"en"}}}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CloudStream::outputLanguages({{"type", "ready"}, {"capabilities", c.caps}}), c.offer);
    }
    EXPECT_TRUE(CloudStream::outputLanguages({{"type", "ready"}}).isEmpty());

    Harness h;
    QMutex m;
    QList<QStringList> told;  // appended on the network thread
    auto toldNow = [&] {
        QMutexLocker l(&m);
        return told;
    };
    h.stream->setOnOutputLanguages([&](const QStringList& l) {
        QMutexLocker lock(&m);
        told.append(l);
    });
    EXPECT_FALSE(h.stream->setOutputLanguage("en"));  // not resolved yet
    h.ready(cases[0].caps);
    FakeStreamService::until([&] { return toldNow().size() == 2; });
    EXPECT_EQ(toldNow(), (QList<QStringList>{{}, {"en", "it"}}));
    EXPECT_FALSE(h.stream->setOutputLanguage("fr"));
    EXPECT_TRUE(h.stream->setOutputLanguage("it"));
    FakeStreamService::until([&] { return !h.service.ofType("output_language").isEmpty(); });
    EXPECT_EQ(h.service.ofType("output_language").value(0).json.value("output_lang").toString(), "it");
    h.answerEnd({{"type", "result"}, {"text", "ciao"}, {"output_lang", "it"}, {"output_status", "completed"}, {"usable", true}});
    const StreamOutcome o = h.finish();
    ASSERT_TRUE(o.ok) << o.reason.toStdString();
    EXPECT_EQ(h.stream->confirmedOutputLanguage(), QStringLiteral("it"));
    EXPECT_EQ(h.service.ofType("end").value(0).json.value("output_lang").toString(), "it");
    EXPECT_FALSE(h.stream->setOutputLanguage("en"));  // after finish
}

TEST(CloudStream, ResultAcceptance) {
    struct Case {
        const char* name;
        QJsonObject result;
        std::optional<QString> expected;
        bool ok;
        QString textOrReason;
        bool degraded = false;
    } cases[] = {
        {"trims", {{"text", " word \n"}}, std::nullopt, true, "word"},
        {"blank", {{"text", " \n "}}, std::nullopt, false, "云端回空"},
        {"no text", {{"raw", "x"}}, std::nullopt, false, "云端回空"},
        {"degraded string", {{"text", "a"}, {"degraded", "partial"}}, std::nullopt, true, "a", true},
        {"empty degraded string", {{"text", "a"}, {"degraded", ""}}, std::nullopt, true, "a", false},
        {"language honoured", {{"text", "a"}, {"output_lang", "en"}, {"output_status", "completed"}, {"usable", true}},
         QStringLiteral("en"), true, "a"},
        {"not completed", {{"text", "a"}, {"output_lang", "en"}, {"output_status", "partial"}, {"usable", true}},
         QStringLiteral("en"), false, "output_language_failed"},
        {"usable missing", {{"text", "a"}, {"output_lang", "en"}, {"output_status", "completed"}},
         QStringLiteral("en"), false, "output_language_failed"},
        {"degraded with language",
         {{"text", "a"}, {"output_lang", "en"}, {"output_status", "completed"}, {"usable", true}, {"degraded", true}},
         QStringLiteral("en"), false, "output_language_failed"},
    };
    for (const Case& c : cases) {
        const StreamOutcome o = CloudStream::decodeResult(c.result, c.expected);
        EXPECT_EQ(o.ok, c.ok) << c.name;
        EXPECT_EQ(o.ok ? o.text : o.reason, c.textOrReason) << c.name;
        EXPECT_EQ(o.degraded, c.degraded) << c.name;
    }
    const StreamOutcome timed =
        CloudStream::decodeResult({{"text", "a"}, {"ms", 12}, {"asr_ms", 7}, {"llm_ms", 5}, {"raw", "A"}}, std::nullopt);
    EXPECT_EQ(timed.ms, 12);
    EXPECT_EQ(timed.asrMs, 7);
    EXPECT_EQ(timed.llmMs, 5);
    EXPECT_EQ(timed.raw, "A");
}

TEST(CloudStream, LanguageCheckOnlyWhenTheServiceKnowsLanguages) {
    // Chosen language, no offer, result without language keys: accepted unchecked.
    Harness h(QStringLiteral("en"));
    h.answerEnd(result("hello"));
    const StreamOutcome o = h.finish();
    EXPECT_TRUE(o.ok);
    EXPECT_FALSE(h.stream->confirmedOutputLanguage());

    // With an offer, a result that does not confirm the language fails.
    Harness g(QStringLiteral("en"));
    g.ready({{"output_language_v1", true}, {"output_languages", QJsonArray{"en"}}});
    g.answerEnd({{"type", "result"}, {"text", "hello"}, {"output_lang", "en"}, {"output_status", "failed"}});
    EXPECT_EQ(g.finish().reason, "output_language_failed");
    EXPECT_FALSE(g.stream->confirmedOutputLanguage());
}

TEST(CloudStream, ErrorMessagesBecomeReasonsAndReportTheToken) {
    struct Case {
        QJsonObject error;
        QString reason;
        int denials;
    } cases[] = {
        {{{"type", "error"}, {"code", 401}, {"reason", "token_revoked"}}, "服务器 error 401", 1},
        {{{"type", "error"}, {"code", "quota"}, {"error", "too many"}}, "服务器 error quota: too many", 0},
        {{{"type", "error"}}, "服务器 error ?", 0},
        {{{"type", "error"}, {"reason", "unsupported_output_language"}, {"code", 400}}, "output_language_failed", 0},
        // 2^32 + 401 is not 401, however an int would hold it.
        {{{"type", "error"}, {"code", 4294967697.0}, {"reason", "token_revoked"}}, "服务器 error 4294967697", 0},
    };
    for (const Case& c : cases) {
        Harness h;
        h.service.send(c.error);
        // Taken in before the end is asked for: otherwise the end message goes out first.
        ASSERT_TRUE(FakeStreamService::until([&] { return h.stream->failure().has_value(); }));
        const StreamOutcome o = h.finish();
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.reason, c.reason);
        ASSERT_EQ(h.denials.size(), c.denials) << c.reason.toStdString();
        if (c.denials) {
            EXPECT_EQ(h.denials[0].code, 401);
            EXPECT_EQ(h.denials[0].reason, "token_revoked");
            EXPECT_EQ(h.denials[0].token, "tok-1");
        }
        // A failure before the end: no end message, a cancel instead.
        FakeStreamService::until([&] { return !h.service.ofType("cancel").isEmpty(); });
        EXPECT_TRUE(h.service.ofType("end").isEmpty());
    }
}

TEST(CloudStream, ErrorAfterTheResultKeepsTheResultButStillReportsTheCode) {
    Harness h;
    h.service.onFrame = [&](const FakeStreamService::Frame& f) {
        if (f.json.value("type") != QLatin1String("end")) return;
        h.service.send(result("kept"));
        h.service.send({{"type", "error"}, {"code", 401}});
    };
    const StreamOutcome o = h.finish();
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, "kept");
}

TEST(CloudStream, IgnoresWhatItCannotRead) {
    Harness h;
    QMutex m;
    QStringList partials;  // appended on the network thread
    h.stream->onPartial = [&](const QString& p) {
        QMutexLocker lock(&m);
        partials.append(p);
    };
    h.service.sendRaw("not json");
    h.service.sendRaw("[1,2]");
    h.service.send({{"type", 7}});
    h.service.send({{"type", "mystery"}});
    h.service.send({{"type", "partial"}});
    h.service.send({{"type", "partial"}, {"raw", "hello wor"}});
    FakeStreamService::until([&] {
        QMutexLocker lock(&m);
        return !partials.isEmpty();
    });
    QMutexLocker lock(&m);
    EXPECT_EQ(partials, QStringList{"hello wor"});
    lock.unlock();
    h.answerEnd(result("hello world"));
    EXPECT_TRUE(h.finish().ok);
}

TEST(CloudStream, LostConnectionAndTimeout) {
    Harness lost;
    lost.service.drop();
    ASSERT_TRUE(FakeStreamService::until([&] { return lost.stream->failure().has_value(); }));
    EXPECT_TRUE(lost.finish().reason.startsWith(QStringLiteral("连不上或断了: ")));

    Harness slow(std::nullopt, 300);
    const StreamOutcome o = slow.finish();
    EXPECT_EQ(o.reason, QStringLiteral("松手后 15 秒没回 result"));
    FakeStreamService::until([&] { return !slow.service.ofType("cancel").isEmpty(); });
    EXPECT_EQ(slow.service.ofType("cancel").size(), 1);
}

TEST(CloudStream, CancelTwiceClosesOnce) {
    Harness h;
    h.stream->cancel();
    h.stream->cancel();  // its cancel message finds the socket closing and goes nowhere
    FakeStreamService::until([&] { return h.service.closes > 0; });
    FakeStreamService::until([&] { return false; }, 50);
    EXPECT_EQ(h.service.ofType("cancel").size(), 1);
    EXPECT_EQ(h.service.closes, 1);
    EXPECT_EQ(h.service.closeCode, 1001);
    // Audio and marks are ignored once closed.
    h.stream->audio(QByteArray(9600, '\0'));
    h.stream->marks({});
    FakeStreamService::until([&] { return false; }, 50);
    EXPECT_TRUE(h.service.binarySizes().isEmpty());
    EXPECT_TRUE(h.service.ofType("marks").isEmpty());
}

TEST(CloudStream, NetTimingAfterTheResult) {
    Harness h;
    EXPECT_FALSE(h.stream->netTimings());
    h.service.send({{"type", "ready"}});
    h.answerEnd({{"type", "result"}, {"text", "x"}, {"end_at", 1234.9}, {"ms", 40}});
    ASSERT_TRUE(h.finish().ok);
    const auto t = h.stream->netTimings();
    ASSERT_TRUE(t);
    EXPECT_GT(t->endSent, 0);
    EXPECT_GE(t->result, t->endSent);
    EXPECT_EQ(t->endAt, 1234);
    EXPECT_EQ(t->ms, 40);
    EXPECT_TRUE(h.stream->readyAfter().has_value());
}

TEST(CloudStream, AResultBeforeTheEndIsNotFinal) {
    Harness h;
    QMutex m;
    bool marker = false;  // set on the network thread
    h.stream->onPartial = [&](const QString&) {
        QMutexLocker lock(&m);
        marker = true;
    };
    h.service.send(result("early"));
    h.service.send({{"type", "partial"}, {"raw", "marker"}});  // arrives after the early result
    FakeStreamService::until([&] {
        QMutexLocker lock(&m);
        return marker;
    });
    h.answerEnd(result("final"));
    const StreamOutcome o = h.finish();
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, "final");
}

TEST(CloudStream, OutOfRangeNumbersAreAbsent) {
    Harness h;
    h.answerEnd({{"type", "result"}, {"text", "x"}, {"end_at", 1e300}, {"ms", 1e300}, {"llm_ms", -7e22}});
    const StreamOutcome o = h.finish();
    ASSERT_TRUE(o.ok);
    EXPECT_FALSE(o.ms);
    EXPECT_FALSE(o.llmMs);
    const auto t = h.stream->netTimings();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->endAt);
    EXPECT_FALSE(t->ms);
}

// A message far beyond anything the service sends ends the stream instead of reaching the preview or
// the paste.
TEST(CloudStream, AnOversizedMessageEndsTheStream) {
    for (const char* type : {"partial", "result"}) {
        Harness h;
        QMutex m;
        qsizetype longest = 0;
        h.stream->onPartial = [&](const QString& p) {
            QMutexLocker lock(&m);
            longest = std::max(longest, p.size());
        };
        const QString huge(4 * 1024 * 1024, QLatin1Char('a'));
        h.service.onFrame = [&](const FakeStreamService::Frame& f) {
            if (f.json.value("type") == QLatin1String("end"))
                h.service.send({{"type", type}, {"raw", huge}, {"text", huge}});
        };
        const StreamOutcome o = h.finish();
        EXPECT_FALSE(o.ok) << type;
        EXPECT_TRUE(o.reason.startsWith(QStringLiteral("连不上或断了: "))) << o.reason.toStdString();
        QMutexLocker lock(&m);
        EXPECT_EQ(longest, 0);
    }
}
