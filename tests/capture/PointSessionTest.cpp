#include "capture/PointSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
struct FakeOverlay : CaptureOverlay {
    bool shown = false, out = false;
    QString caption, heard, outputLanguage;
    QStringList offered;
    QList<Mark> marks;
    std::pair<bool, bool> undoRedo;
    quint64 windowId() const override { return 42; }
    void show(const QImage&) override { shown = true; }
    void orderOut() override { out = true; }
    void setMarks(const QList<Mark>& m) override { marks = m; }
    void setShape(MarkShape) override {}
    void setCaption(const QString& c) override { caption = c; }
    void setListening(bool) override {}
    void setHeard(const QString& t) override { heard = t; }
    void setUndoRedo(bool u, bool r) override { undoRedo = {u, r}; }
    void pushLevel(float) override {}
    void setOutputLanguage(const QString& lang) override { outputLanguage = lang; }
    void setOutputLanguages(const QStringList& langs, bool) override { offered = langs; }
};

struct FakeStream : CaptureStream {
    StreamOutcome outcome{true, "raw words", "你好世界", 120, 80, 40, false, {}};
    QList<QJsonArray> sent;
    bool cancelled = false, completed = false;
    std::optional<QUuid> op;
    enum class Claim { yes, no, throws } claim = Claim::yes;
    QJsonArray finalMarks;
    bool acceptLanguage = true, finishThrows = false, completeThrows = false;
    QString chosenLanguage;
    std::function<void(const QStringList&)> offerChanged;
    OutputLanguages outputLanguageAvailability() const override { return {{"zh-Hans", "en", "ja"}, true}; }
    void setOnOutputLanguages(std::function<void(const QStringList&)> callback) override { offerChanged = callback; }
    bool setOutputLanguage(const QString& lang) override {
        if (acceptLanguage) chosenLanguage = lang;
        return acceptLanguage;
    }
    void audio(const QByteArray&) override {}
    void marks(const QJsonArray& p) override { sent << p; }
    QCoro::Task<StreamOutcome> finish(QJsonArray payload, QString) override {
        finalMarks = payload;
        if (finishThrows) throw std::runtime_error("stream gone");
        StreamOutcome copy = outcome;  // QCoro moves from what co_return names
        co_return copy;
    }
    void cancel() override { cancelled = true; }
    std::optional<qint64> readyAfter() const override { return 15; }
    std::optional<StreamTimings> netTimings() const override { return std::nullopt; }
    std::optional<QString> confirmedOutputLanguage() const override { return std::nullopt; }
    std::optional<QUuid> creditOperationID() const override { return op; }
    bool beginAutomaticDelivery() override {
        if (claim == Claim::throws) throw std::runtime_error("claim");
        return claim == Claim::yes;
    }
    void completeAutomaticDelivery() override {
        if (completeThrows) throw std::runtime_error("journal full");
        completed = true;
    }
};

struct Event {
    QString what, detail;
    qint64 at;  // ms since the harness started
};

// Every collaborator of the session, in memory, recording what the session did to it.
struct Harness {
    QTemporaryDir shots;
    QElapsedTimer clock;
    QList<Event> events;
    QList<QJsonObject> records;
    QStringList logs, toasts;
    QSet<QUuid> work;
    FakeOverlay* overlay = nullptr;
    std::shared_ptr<FakeStream> stream = std::make_shared<FakeStream>();
    bool offline = false, signedIn = true, restarting = false, micOn = true, grabOk = true, destinationChanged = false;
    std::optional<qint64> question;
    QList<qint64> failedQuestions;
    int keyCancels = 0;
    qint64 modifiersUntil = 0;  // ms on the clock
    std::shared_ptr<SessionPorts> ports = std::make_shared<SessionPorts>();
    std::unique_ptr<PointSession> session;

    Harness() {
        clock.start();
        SessionPorts& p = *ports;
        p.keyCancel = [this] {
            ++keyCancels;
            session->cancel();
        };
        p.restarting = [this] { return restarting; };
        p.addWork = [this](const QUuid& id) { work.insert(id); };
        p.removeWork = [this](const QUuid& id) { work.remove(id); };
        p.offlineConfirmed = [this] { return offline; };
        p.signedIn = [this] { return signedIn; };
        p.accountGate = [this] { events << Event{"gate", {}, clock.elapsed()}; };
        p.micStatus = [this] { return micOn ? SessionPorts::Mic::authorized : SessionPorts::Mic::denied; };
        p.toast = [this](const QString& t, QScreen*, double) { toasts << t; };
        p.whereabouts = [] { return SessionPorts::Place{"Editor", QJsonObject{{"app", "Editor"}}}; };
        p.destination = [this] {
            return [this]() -> std::optional<QString> {
                if (destinationChanged) return QStringLiteral("输入框");
                return std::nullopt;
            };
        };
        p.pendingQuestion = [this] { return question; };
        p.failQuestion = [this](qint64 q) { failedQuestions << q; };
        p.nextFigure = [](const auto&, const std::optional<SessionPorts::LastFigure>& last, const std::optional<QString>& app,
                          const QDateTime& now) {
            if (last && last->at.secsTo(now) < 900) return std::pair<qint64, bool>(last->n + 1, last->app == app);
            return std::pair<qint64, bool>(1, false);
        };
        p.openStream = [this](const auto&, const QString&, const QUuid&) { return stream; };
        p.recorderStart = [this](auto, auto, auto) { return micOn; };
        p.recorderStop = [this] {
            return std::optional<CaptureTake>(CaptureTake{shots.path() + "/take.wav", 2.34, "Mic", "-20dB"});
        };
        p.makeOverlay = [this](QScreen*) {
            auto o = std::make_unique<FakeOverlay>();
            overlay = o.get();
            return o;
        };
        p.grabScreen = [this](QScreen*, QList<quint64>) {
            return QtFuture::makeReadyFuture(grabOk ? QImage(64, 64, QImage::Format_ARGB32) : QImage());
        };
        p.readMark = [](const QImage&, double, const Mark& m) { return std::optional<QString>(QStringLiteral("OCR%1").arg(m.number)); };
        p.render = [](const QImage&, QSizeF, const QList<Mark>& marks, qint64 figure, const QString&) {
            return std::optional<QByteArray>(QByteArray("PNG") + QByteArray::number(figure) + "x" + QByteArray::number(marks.size()));
        };
        p.shotsFolder = [this] { return shots.path() + "/shots"; };
        p.modifiersHeld = [this] { return clock.elapsed() < modifiersUntil; };
        p.pasteImage = [this](const QByteArray& png) { events << Event{"image", QString::fromLatin1(png), clock.elapsed()}; };
        p.pasteText = [this](const QString& t, const std::optional<QByteArray>&) { events << Event{"text", t, clock.elapsed()}; };
        p.hold = [this](const std::optional<QByteArray>& img, const QString& t) {
            events << Event{"hold", (img ? QString::fromLatin1(*img) : QString()) + "|" + t, clock.elapsed()};
        };
        p.saveRecord = [this](const QJsonObject& o, const QString&) { records << o; };
        p.log = [this](const QString& l) { logs << l; };
        session = std::make_unique<PointSession>(ports);
    }

    // Key down, marks, key up, and wait for the release task to end.
    void capture(const QList<QRectF>& boxes = {QRectF(100, 100, 80, 40)}) {
        session->begin();
        QCoreApplication::processEvents();
        for (const QRectF& r : boxes) session->addMark(r, {});
        // Let the text readers finish (they run on the global pool) and their answers arrive.
        QThreadPool::globalInstance()->waitForDone(5000);
        QTest::qWait(20);
        QSignalSpy done(session.get(), &PointSession::released);
        session->finish();
        if (session->releasesRunning() > 0) {
            EXPECT_TRUE(done.wait(5000));
        }
    }
    QStringList kinds() const {
        QStringList k;
        for (const Event& e : events) k << e.what;
        return k;
    }
    const Event* find(const QString& what) const {
        for (const Event& e : events)
            if (e.what == what) return &e;
        return nullptr;
    }
};
}

TEST(PointSession, CaptureDeliversFigureThenLabelledTextAndKeepsRecordAndLog) {
    Harness h;
    h.capture({QRectF(100, 100, 80, 40), QRectF(300, 200, 0, 0)});
    EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
    EXPECT_EQ(h.find("image")->detail, "PNG1x2");
    EXPECT_EQ(h.find("text")->detail, "图1\n你好世界");
    EXPECT_GE(h.find("text")->at - h.find("image")->at, 195);  // never sooner than 0.2 s after the image
    EXPECT_TRUE(h.work.isEmpty());
    EXPECT_TRUE(h.stream->completed);

    ASSERT_EQ(h.records.size(), 1);
    const QJsonObject r = h.records[0];
    EXPECT_EQ(r["image_and_text_sent"], true);
    EXPECT_EQ(r["asr"], "cloud");
    EXPECT_EQ(r["pasted"], "图1\n你好世界");
    EXPECT_EQ(r["raw"], "raw words");
    EXPECT_EQ(r["figure"], 1);
    EXPECT_TRUE(r["image"].toString().startsWith("圈来讲 "));
    EXPECT_TRUE(QFile::exists(h.shots.path() + "/shots/" + r["image"].toString()));
    EXPECT_EQ(r["audio_s"], 2.34);
    EXPECT_EQ(r["mic"], "Mic");
    EXPECT_FALSE(r.contains("fallback"));
    EXPECT_FALSE(r.contains("credit_operation_id"));
    const QJsonArray marks = r["marks"].toArray();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0]["ocr"], "OCR1");
    EXPECT_EQ(marks[1]["box"].toArray()[2], 0);  // a point mark has no size
    EXPECT_EQ(h.stream->finalMarks, marks);
    EXPECT_TRUE(r["how"].toString().startsWith("云端 ready 15ms 服务器 120ms 转写 80ms 整理 40ms [Mic, -20dB]"));

    ASSERT_EQ(h.logs.size(), 2);
    EXPECT_TRUE(h.logs[0].startsWith("已发贴图按键: 前台 ?, 等修饰键 "));
    const QRegularExpression line(
        "^标记 2 处, 录音 2\\.3 秒, 预览 无\\(没出字\\)\\(只进气泡\\), 云端 ready .*, 图 6 bytes, 文字 7 字, "
        "松手到出图 \\d+\\.\\d\\d 秒, 到出字 \\d+\\.\\d\\d 秒$");
    EXPECT_TRUE(line.match(h.logs[1]).hasMatch()) << h.logs[1].toStdString();
}

TEST(PointSession, ModifiersHeldPastTwoSecondsLeaveImageAndTextOnTheClipboard) {
    Harness h;
    h.modifiersUntil = 60000;
    h.capture();
    EXPECT_EQ(h.kinds(), QStringList{"hold"});
    EXPECT_EQ(h.find("hold")->detail, "PNG1x1|图1\n你好世界");
    EXPECT_TRUE(h.logs[0].startsWith("没贴图: 修饰键 20")) << h.logs[0].toStdString();
    EXPECT_TRUE(h.toasts.contains("输入位置已变化，图文已复制。点回输入框按 ⌘V。"));
    EXPECT_EQ(h.records[0]["image_and_text_sent"], false);
    EXPECT_TRUE(h.logs.last().startsWith("标记 1 处"));
}

TEST(PointSession, OfflineCaptureIsImageOnly) {
    Harness h;
    h.offline = true;
    h.signedIn = false;  // offline skips the sign-in gate
    h.session->begin();
    EXPECT_EQ(h.overlay->caption, "网络或服务不可用，可截图；语音暂不可用 · 拖动框选 · 单击打点 · 右键撤销 · 松开 ⌥ 贴出 · Esc 取消");
    h.session->cancel();
    h.capture();
    EXPECT_EQ(h.session->cloudSkip(), "断网");
    EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
    EXPECT_EQ(h.find("text")->detail, "图1");  // the label alone
    EXPECT_TRUE(h.toasts.contains("网络或服务不可用，可截图；语音暂不可用"));
    EXPECT_EQ(h.records[0]["fallback"], "断网");
    EXPECT_EQ(h.records[0]["how"], "断网");
    EXPECT_FALSE(h.records[0].contains("audio_s"));  // no recorder offline
}

TEST(PointSession, BlankCloudTextToastsAndPastesTheLabel) {
    Harness h;
    h.stream->outcome = StreamOutcome{false, {}, {}, {}, {}, {}, false, "云端回空"};
    h.capture();
    EXPECT_TRUE(h.toasts.contains("这段没转出文字。再按住说一次"));
    EXPECT_EQ(h.find("text")->detail, "图1");
    EXPECT_EQ(h.records[0]["fallback"], "云端回空");
    EXPECT_EQ(h.records[0]["how"], "云端没成(云端回空) [Mic, -20dB]");
    EXPECT_EQ(h.records[0]["image_and_text_sent"], false);
}

TEST(PointSession, EscapeDuringTheHoldLeavesNothing) {
    Harness h;
    h.session->begin();
    h.session->addMark(QRectF(10, 10, 50, 50), {});
    ASSERT_TRUE(h.session->active());
    EXPECT_EQ(h.work.size(), 1);
    h.session->cancel();
    h.session->finish();  // the key up after Escape finds nothing to finish
    QTest::qWait(50);
    EXPECT_FALSE(h.session->active());
    EXPECT_TRUE(h.work.isEmpty());
    EXPECT_TRUE(h.stream->cancelled);
    EXPECT_TRUE(h.records.isEmpty());
    EXPECT_TRUE(h.events.isEmpty());
}

TEST(PointSession, SecondCaptureWithinFifteenMinutesContinuesOnANewParagraph) {
    Harness h;
    h.capture();
    h.events.clear();
    h.capture();
    EXPECT_EQ(h.session->figure(), 2);
    EXPECT_EQ(h.find("text")->detail, "\n\n图2\n你好世界") << QJsonDocument(h.records[1]).toJson().toStdString();
    EXPECT_EQ(h.records[1]["figure"], 2);
    EXPECT_NE(h.records[0]["image"], h.records[1]["image"]);  // same second, two files
    EXPECT_EQ(QDir(h.shots.path() + "/shots").entryList(QDir::Files).size(), 2);
}

TEST(PointSession, GatesRefuseBeforeAnythingStarts) {
    {
        Harness h;
        h.restarting = true;
        h.session->begin();
        EXPECT_FALSE(h.session->active());
        EXPECT_EQ(h.keyCancels, 1);
        EXPECT_TRUE(h.work.isEmpty());
        EXPECT_EQ(h.session->generation(), 0);
    }
    {
        Harness h;
        h.signedIn = false;
        h.session->begin();
        EXPECT_FALSE(h.session->active());
        EXPECT_EQ(h.kinds(), QStringList{"gate"});
    }
    {
        Harness h;
        h.ports->screenAllowed = [] { return false; };
        h.session->begin();
        EXPECT_FALSE(h.session->active());
        EXPECT_EQ(h.toasts, QStringList{"要用「圈来讲」，先在系统设置里允许Vorn Tide「录屏与系统录音」"});
    }
}

TEST(PointSession, GrabFailureCancelsTheCaptureWithAMessage) {
    Harness h;
    h.grabOk = false;
    h.session->begin();
    QTest::qWait(20);
    EXPECT_FALSE(h.session->active());
    EXPECT_TRUE(h.work.isEmpty());
    EXPECT_TRUE(h.stream->cancelled);
    EXPECT_TRUE(h.toasts.contains("没能截取当前画面，请再试一次"));
}

TEST(PointSession, MarksWithoutAFigureEndWithoutImageAndFailTheAgentQuestion) {
    Harness h;
    h.question = 7;
    h.ports->render = [](const QImage&, QSizeF, const QList<Mark>&, qint64, const QString&) { return std::nullopt; };
    h.capture();
    EXPECT_TRUE(h.events.isEmpty());
    EXPECT_EQ(h.failedQuestions, QList<qint64>{7});
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0]["how"], "截图失败");
    EXPECT_EQ(h.records[0]["fallback"], "截图失败");
    EXPECT_EQ(h.records[0]["asr"], "cloud");
    EXPECT_TRUE(h.stream->cancelled);
    EXPECT_TRUE(h.logs.isEmpty());
    EXPECT_TRUE(h.work.isEmpty());
}

TEST(PointSession, RefusedDeliveryClaimEndsQuietlyAndFailsTheQuestion) {
    struct Case {
        FakeStream::Claim claim;
        bool journal;
        bool toast;
    } cases[] = {{FakeStream::Claim::throws, false, false}, {FakeStream::Claim::throws, true, true}, {FakeStream::Claim::no, true, false}};
    for (const Case& c : cases) {
        Harness h;
        h.question = 3;
        h.stream->claim = c.claim;
        h.stream->op = QUuid::createUuid();
        h.ports->journalHolds = [&c](const QUuid&) { return c.journal; };
        h.capture();
        EXPECT_EQ(h.toasts.contains("结果已保存，请从记录中恢复。"), c.toast);
        EXPECT_EQ(h.logs.contains("交付出错: 认领结果 (claim)"), c.claim == FakeStream::Claim::throws);
        EXPECT_EQ(h.failedQuestions, QList<qint64>{3});
        EXPECT_TRUE(h.records.isEmpty());
        EXPECT_TRUE(h.work.isEmpty());
    }
}

TEST(PointSession, AFailingStepIsLoggedAndStillEndsTheRelease) {
    {   // The pasted result cannot be marked done: said in the log, the capture is still recorded.
        Harness h;
        h.stream->op = QUuid::createUuid();
        h.stream->completeThrows = true;
        h.capture();
        EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
        EXPECT_TRUE(h.logs.contains("交付出错: 记下已贴 (journal full)"));
        EXPECT_EQ(h.records.size(), 1);
        EXPECT_TRUE(h.work.isEmpty());
    }
    {   // Any other step that throws ends the release on its failure path: logged, work item given back.
        Harness h;
        h.stream->finishThrows = true;
        h.capture();
        EXPECT_EQ(h.kinds(), QStringList{"image"});
        EXPECT_TRUE(h.logs.contains("交付出错: 交付 (stream gone)"));
        EXPECT_TRUE(h.work.isEmpty());
        EXPECT_EQ(h.session->releasesRunning(), 0);
    }
    {   // No claim was made, so there is nothing to mark done.
        Harness h;
        h.stream->outcome = StreamOutcome{false, {}, {}, {}, {}, {}, false, "云端回空"};
        h.stream->completeThrows = true;
        h.capture();
        EXPECT_EQ(h.find("text")->detail, "图1");
        EXPECT_FALSE(h.logs.join('\n').contains("交付出错"));
    }
}

TEST(PointSession, UndoRedoClearKeepNumbersAndPayloadInStep) {
    Harness h;
    h.session->begin();
    for (int i = 0; i < 3; ++i) h.session->addMark(QRectF(100 + i * 50, 100, 20, 20), {});
    h.session->undoMark();
    h.session->undoMark();
    ASSERT_EQ(h.session->marks().size(), 1);
    h.session->redoMark();
    EXPECT_EQ(h.session->marks().last().number, 2);
    EXPECT_EQ(h.session->redoMarks().size(), 1);
    EXPECT_EQ(h.overlay->undoRedo, (std::pair<bool, bool>{true, true}));
    h.session->addMark(QRectF(10, 10, 5, 5), {});
    EXPECT_EQ(h.session->marks().last().number, 3);
    EXPECT_TRUE(h.session->redoMarks().isEmpty());
    const int sent = h.stream->sent.size();
    h.session->clearMarks();
    EXPECT_TRUE(h.stream->sent.last().isEmpty());
    h.session->clearMarks();  // nothing left: nothing sent
    EXPECT_EQ(h.stream->sent.size(), sent + 1);
    h.session->cancel();
}

TEST(PointSession, PayloadMatchesTheFigureGeometry) {
    Harness h;
    h.ports->cropRect = [](QSizeF, const QList<Mark>&) { return QRectF(190, 105, 720, 440); };
    const QList<Mark> marks{Mark{1, QRectF(500, 300, 100, 50), 3.456, {}}};
    const QJsonArray payload = h.session->boxes(marks, QSizeF(1440, 900), 2);
    EXPECT_EQ(payload[0]["box"].toArray(), (QJsonArray{620, 390, 200, 100}));
    EXPECT_EQ(payload[0]["t"].toDouble(), 3.46);
    EXPECT_FALSE(payload[0].toObject().contains("ocr"));
}

TEST(PointSession, CaptionNamesMicrophoneShapeAndKey) {
    SessionPorts p;
    EXPECT_EQ(PointSession::hint(p, true, MarkShape::box, true), "拖动框选 · 单击打点 · 右键撤销 · 松开 ⌥ 贴出 · Esc 取消");
    p.keyCanToggle = [] { return true; };
    p.keyLabel = [] { return QStringLiteral("⌃⇧X"); };
    EXPECT_EQ(PointSession::hint(p, false, MarkShape::freehand, true),
              "麦克风没开 · 按住鼠标画圈 · 单击打点 · 右键撤销 · 再按 ⌃⇧X 贴出 · Esc 取消");
}

TEST(PointSession, KeepWarmOnlyAfterARecentCaptureAndAtMostEveryFiftySeconds) {
    Harness h;
    int warmed = 0;
    h.ports->warm = [&warmed] { ++warmed; };
    h.session->keepWarm();
    EXPECT_EQ(warmed, 0);  // never used
    h.session->begin();
    EXPECT_EQ(warmed, 1);
    h.session->keepWarm();
    EXPECT_EQ(warmed, 1);  // warmed by the key down just now
    h.session->cancel();
}

TEST(PointSession, SaveNeverOverwritesAndReportsAFolderItCannotWrite) {
    Harness h;
    const auto a = CaptureRelease::save(*h.ports, "A");
    const auto b = CaptureRelease::save(*h.ports, "B");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    h.ports->shotsFolder = [] { return QStringLiteral("/proc/no-such-place"); };
    EXPECT_FALSE(CaptureRelease::save(*h.ports, "C"));
    EXPECT_TRUE(h.logs.last().startsWith("没存图"));
}

TEST(PointSession, UnsavedFigureIsLeftOutOfTheRecord) {
    Harness h;
    h.ports->shotsFolder = [] { return QStringLiteral("/proc/no-such-place"); };
    h.capture();
    EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));  // still pasted
    EXPECT_FALSE(h.records[0].contains("image"));
    EXPECT_EQ(h.records[0]["figure"], 1);
}

TEST(PointSession, AgentQuestionGetsImageAndFixedTextInsteadOfAPaste) {
    for (const bool stillPending : {true, false}) {
        Harness h;
        h.question = 9;
        std::optional<SessionPorts::Answer> got;
        h.ports->applyFixes = [](const QString& s) { return s + "!"; };
        h.ports->answerQuestion = [&](qint64 q, const SessionPorts::Answer& a) {
            if (!stillPending || q != 9) return false;
            got = a;
            return true;
        };
        h.stream->op = QUuid::fromString(QStringLiteral("{ABCDEF00-0000-0000-0000-00000000000A}"));
        h.capture();
        EXPECT_TRUE(h.events.isEmpty());  // nothing pasted
        EXPECT_FALSE(h.session->lastFigure().has_value());
        ASSERT_EQ(h.records.size(), 1);
        EXPECT_EQ(h.records[0]["pasted"], "你好世界!");  // no label for an agent
        EXPECT_EQ(h.records[0]["image_and_text_sent"], stillPending);
        EXPECT_EQ(h.records[0]["credit_operation_id"], "abcdef00-0000-0000-0000-00000000000a");
        EXPECT_EQ(h.records[0]["translation_requested"], false);
        EXPECT_TRUE(h.logs.isEmpty());
        if (stillPending) {
            ASSERT_TRUE(got);
            EXPECT_EQ(got->image, "PNG1x1");
            EXPECT_EQ(got->raw, "raw words");
            EXPECT_TRUE(got->marks.startsWith("[{\"box\""));
        } else {
            EXPECT_TRUE(h.toasts.contains("问题已过期，结果已保存在记录中。"));
        }
    }
}

TEST(PointSession, SpokenOnlyCaptureHasNoLabelAndNoImageKeys) {
    Harness h;
    h.capture({});
    EXPECT_EQ(h.kinds(), QStringList{"text"});
    EXPECT_EQ(h.find("text")->detail, "你好世界");
    EXPECT_FALSE(h.records[0].contains("figure"));
    EXPECT_FALSE(h.records[0].contains("image"));
    EXPECT_TRUE(h.logs.last().contains("图 无, 文字 4 字"));
}

TEST(PointSession, NoRecordingAndNothingSaidWritesAnEmptyRecordOnly) {
    Harness h;
    h.micOn = false;
    h.capture({});
    EXPECT_TRUE(h.stream->cancelled);  // a stream without microphone is dropped at key down
    EXPECT_TRUE(h.events.isEmpty());
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0]["how"], "没录音");
    EXPECT_EQ(h.records[0]["pasted"], "");
    EXPECT_TRUE(h.logs.isEmpty());
}

TEST(PointSession, OutputLanguagePickedInTheHudLabelsTheFigureInThatLanguage) {
    Harness h;
    QStringList rendered;
    h.ports->render = [&](const QImage&, QSizeF, const QList<Mark>&, qint64, const QString& lang) {
        rendered << lang;
        return std::optional<QByteArray>(QByteArray("PNG"));
    };
    h.ports->figureLabel = [](const QString& lang, qint64 n) { return QStringLiteral("%1:%2").arg(lang).arg(n); };
    h.session->begin();
    ASSERT_TRUE(h.overlay);
    EXPECT_EQ(h.overlay->outputLanguage, "zh-Hans");
    EXPECT_EQ(h.overlay->offered, (QStringList{"zh-Hans", "en", "ja"}));

    h.stream->acceptLanguage = false;  // refused: nothing changes
    h.overlay->onOutputLanguage("ja");
    EXPECT_EQ(h.overlay->outputLanguage, "zh-Hans");
    h.stream->acceptLanguage = true;
    h.overlay->onOutputLanguage("en");
    EXPECT_EQ(h.stream->chosenLanguage, "en");
    EXPECT_EQ(h.overlay->outputLanguage, "en");

    h.session->addMark(QRectF(10, 10, 40, 40), {});
    QThreadPool::globalInstance()->waitForDone(5000);
    QTest::qWait(20);
    QSignalSpy done(h.session.get(), &PointSession::released);
    h.session->finish();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_TRUE(rendered.contains("en"));
    EXPECT_EQ(h.find("text")->detail, "en:1\n你好世界");
    ASSERT_EQ(h.records.size(), 1);
}

TEST(PointSession, FrozenFrameLeavesOutTheOverlayAndOurOtherWindows) {
    Harness h;
    QList<quint64> excluded;
    h.ports->ownWindows = [] { return QList<quint64>{7}; };
    h.ports->grabScreen = [&](QScreen*, QList<quint64> excluding) {
        excluded = excluding;
        return QtFuture::makeReadyFuture(QImage(64, 64, QImage::Format_ARGB32));
    };
    h.session->begin();
    EXPECT_EQ(excluded, (QList<quint64>{42, 7}));
    h.session->cancel();
}

TEST(PointSession, ReadAloudRecorderTakesTheKeyOnlyWhileItWantsIt) {
    Harness h;
    int downs = 0, ups = 0, cancels = 0;
    bool taking = true;
    h.ports->readAloudDown = [&] { return ++downs, taking; };
    h.ports->readAloudUp = [&] { return ++ups, taking; };
    h.ports->readAloudCancel = [&] { ++cancels; };
    h.session->begin();
    h.session->finish();
    EXPECT_FALSE(h.session->active());
    EXPECT_TRUE(h.work.isEmpty());
    EXPECT_TRUE(h.events.isEmpty());
    h.session->cancel();
    EXPECT_EQ(cancels, 1);

    // Its panel gone, the keys reach the capture as before.
    taking = false;
    h.capture();
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(h.records.size(), 1);
}

TEST(PointSession, WithMaskingOnTheFigureComesFromTheMaskedFrameOrNotAtAll) {
    {   // Masked: the figure is drawn from the masked frame; the hint is taken away before the paste.
        Harness h;
        QList<QRgb> drawnFrom;
        QStringList hint;
        h.ports->redactSecrets = [] { return true; };
        h.ports->mask = [](const QImage& frame) {
            QImage masked = frame.copy();
            masked.fill(QColor(0x8C, 0x8C, 0x8C));
            return QtFuture::makeReadyFuture(std::optional<QImage>(masked));
        };
        h.ports->maskingHint = [&](QScreen*) -> std::function<void()> {
            hint << "shown";
            return [&] { hint << (h.find("image") ? "late" : "done"); };
        };
        h.ports->render = [&](const QImage& image, QSizeF, const QList<Mark>&, qint64, const QString&) {
            drawnFrom << image.pixel(0, 0);
            return std::optional<QByteArray>("PNG");
        };
        h.capture();
        ASSERT_FALSE(drawnFrom.isEmpty());
        for (QRgb px : drawnFrom) EXPECT_EQ(QColor(px), QColor(0x8C, 0x8C, 0x8C));
        EXPECT_EQ(hint, (QStringList{"shown", "done"}));
        EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
    }
    {   // Masking could not be done (unwired, failed or late): no figure leaves, the capture says so.
        Harness h;
        h.ports->redactSecrets = [] { return true; };
        h.capture();
        EXPECT_TRUE(h.events.isEmpty());
        EXPECT_TRUE(h.toasts.contains("没能截取当前画面，请再试一次"));
        ASSERT_EQ(h.records.size(), 1);
        EXPECT_EQ(h.records[0]["fallback"], "截图失败");
        EXPECT_TRUE(h.work.isEmpty());
    }
    {   // Off: the frame is never sent to masking.
        Harness h;
        int masked = 0;
        h.ports->mask = [&](const QImage&) {
            ++masked;
            return QtFuture::makeReadyFuture(std::optional<QImage>());
        };
        h.capture();
        EXPECT_EQ(masked, 0);
        EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
    }
}
