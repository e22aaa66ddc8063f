/*
 * Plays whole captures through a PointSession whose six collaborators are in-memory fakes, then
 * checks what was pasted, recorded, logged and toasted. A test sets fields or callbacks on the
 * fakes before the step that reads them, drives the session with begin, addMark and finish or
 * cancel, and reads the fakes afterwards. The part after key up runs asynchronously:
 * Harness::capture waits for the released signal, and tests that play the steps by hand must do
 * the same before they look at results. The fakes keep their own clock, which tests can push
 * forward to get through long waits without spending the time.
 */
#include "capture/PointSession.h"

#include "capture/FakeCloud.h"
#include "capture/FakeDelivery.h"
#include "capture/FakeFigure.h"
#include "capture/FakeGates.h"
#include "capture/FakeHistory.h"
#include "capture/FakeRecorder.h"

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
// Every collaborator of the session, in memory, recording what the session did to it.
struct Harness {
    // Members are destroyed in reverse order, so the folder goes last, after the session and the
    // fakes that hold paths into it.
    QTemporaryDir shots;
    std::shared_ptr<FakeFigure> figure = std::make_shared<FakeFigure>();
    std::shared_ptr<FakeDelivery> delivery = std::make_shared<FakeDelivery>();
    std::shared_ptr<FakeCloud> cloud = std::make_shared<FakeCloud>();
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    std::shared_ptr<FakeGates> gates = std::make_shared<FakeGates>();
    std::shared_ptr<FakeHistory> history = std::make_shared<FakeHistory>();
    // The same stream object serves every capture made through one harness, so an outcome or op
    // set on it also holds for a second capture.
    std::shared_ptr<FakeStream> stream = cloud->stream;
    // These four are references into the fakes made above. Pointing history or gates at another
    // object later would leave them showing the old one.
    QList<QJsonObject>& records = history->records;
    QStringList& logs = history->logs;
    QStringList& toasts = gates->toasts;
    QSet<QUuid>& work = gates->work;
    // Declared last, so it is destroyed first, while the fakes and the references above still
    // exist.
    std::unique_ptr<PointSession> session;

    Harness() {
        recorder->folder = shots.path();
        history->folder = shots.path() + "/shots";
        // The callback looks session up when it runs, which is why it can be installed before the
        // session exists.
        gates->onKeyCancel = [this] { session->cancel(); };
        // The ports are passed by position, so this order has to follow that of SessionPorts.
        session = std::make_unique<PointSession>(
            std::make_shared<SessionPorts>(SessionPorts{figure, delivery, cloud, recorder, gates, history}));
    }

    // Key down, marks, key up, and wait for the release task to end.
    void capture(const QList<QRectF>& boxes = {QRectF(100, 100, 80, 40)}) {
        session->begin();
        // Gives anything begin() queued on the main thread a turn before the first mark is added.
        QCoreApplication::processEvents();
        for (const QRectF& r : boxes) session->addMark(r, {});
        // Let the text readers finish (they run on the global pool) and their answers arrive.
        QThreadPool::globalInstance()->waitForDone(5000);
        // waitForDone blocks the main thread, so answers queued to it arrive only once the event
        // loop runs here. Without this, finish() could come before the marks have their text, and
        // the "ocr" values would be missing.
        QTest::qWait(20);
        // A spy sees only signals emitted after it is made, so it has to exist before finish()
        // starts the release.
        QSignalSpy done(session.get(), &PointSession::released);
        session->finish();
        // wait() wants a further signal, so it is called only while a release is still running.
        // After one that has already ended, or when none was started, it would sit out the five
        // seconds and fail.
        if (session->releasesRunning() > 0) {
            EXPECT_TRUE(done.wait(5000));
        }
    }
    QStringList kinds() const { return delivery->kinds(); }
    // Null means that no such event has happened so far. The masking test uses this to tell
    // whether the hint went away before the image was pasted.
    const FakeDelivery::Event* find(const QString& what) const { return delivery->find(what); }
};
}

TEST(PointSession, CaptureDeliversFigureThenLabelledTextAndKeepsRecordAndLog) {
    Harness h;
    // One box and one mark without size, so that both kinds go through the same payload.
    h.capture({QRectF(100, 100, 80, 40), QRectF(300, 200, 0, 0)});
    EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
    // The part after the x follows the number of marks: x2 for the two here, x1 in the tests with
    // one.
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
    // The record keeps the bare file name, so a reader has to join it to the history folder.
    EXPECT_TRUE(QFile::exists(h.shots.path() + "/shots/" + r["image"].toString()));
    EXPECT_EQ(r["audio_s"], 2.34);
    EXPECT_EQ(r["mic"], "Mic");
    EXPECT_FALSE(r.contains("fallback"));
    // The id is written only for a stream that has an op, and none is set here. The agent question
    // test sets one and finds it in the record.
    EXPECT_FALSE(r.contains("credit_operation_id"));
    const QJsonArray marks = r["marks"].toArray();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0]["ocr"], "OCR1");
    EXPECT_EQ(marks[1]["box"].toArray()[2], 0);  // a point mark has no size
    // The marks sent when the recording ends and those kept in the record are the same JSON, text
    // read from the screen included.
    EXPECT_EQ(h.stream->finalMarks, marks);
    EXPECT_TRUE(r["how"].toString().startsWith("云端 ready 15ms 服务器 120ms 转写 80ms 整理 40ms [Mic, -20dB]"));

    // The first line is written for the figure's keystroke, the second when the whole delivery is
    // over.
    ASSERT_EQ(h.logs.size(), 2);
    EXPECT_TRUE(h.logs[0].startsWith("已发贴图按键: 前台 ?, 等修饰键 "));
    // The numbers follow from the fakes: 2.34 s of audio prints as 2.3, "PNG1x2" is 6 bytes, and
    // the text is 7 characters: 2 for the label, 1 for the line break and 4 for the words.
    const QRegularExpression line(
        "^标记 2 处, 录音 2\\.3 秒, 预览 无\\(没出字\\)\\(只进气泡\\), 云端 ready .*, 图 6 bytes, 文字 7 字, "
        "松手到出图 \\d+\\.\\d\\d 秒, 到出字 \\d+\\.\\d\\d 秒$");
    EXPECT_TRUE(line.match(h.logs[1]).hasMatch()) << h.logs[1].toStdString();
}

// A durable result's paste is marked done only once the editor has had time to fetch it; the record
// and the log still time the text by when its paste went out.
TEST(PointSession, ADurableTextIsTimedByItsPasteNotByItsMarkingDone) {
    Harness h;
    // An op is what makes the stream's result a durable one.
    h.stream->op = QUuid::createUuid();
    h.capture();
    ASSERT_EQ(h.records.size(), 1);
    ASSERT_TRUE(h.stream->completed);
    const qint64 pasteGap = h.find("text")->at - h.find("image")->at;
    const QJsonObject r = h.records[0];
    // Both times count from key up, text_ms in milliseconds and image_s in seconds. With 0.15 s
    // and 350 ms the difference is 200, which is then held against the gap between the two pastes.
    // Time spent waiting before the result is marked done would widen the first figure but not the
    // second.
    EXPECT_LT(std::abs(r["text_ms"].toInteger() - qRound64(r["image_s"].toDouble() * 1000) - pasteGap), 250);
    const QRegularExpressionMatch m = QRegularExpression("松手到出图 (\\d+\\.\\d\\d) 秒, 到出字 (\\d+\\.\\d\\d) 秒$").match(h.logs.last());
    ASSERT_TRUE(m.hasMatch()) << h.logs.last().toStdString();
    // The log prints hundredths of a second, so rounding alone can move this difference by up to
    // 10 ms, well inside the tolerance.
    EXPECT_LT(std::abs(qRound64((m.captured(2).toDouble() - m.captured(1).toDouble()) * 1000) - pasteGap), 250);
}

// The service makes the text while the record's geometry is worked out.
TEST(PointSession, TheRecordingsEndGoesOutBeforeTheFiguresGeometryIsWorkedOut) {
    Harness h;
    // Empty until the hook runs, so a geometry step that never happened is told apart from one
    // that came too early.
    std::optional<bool> endedFirst;
    // The final marks reach the stream with the recording's end, so finding them here shows that
    // the end went out first.
    h.figure->onSpot = [&] { endedFirst = !h.stream->finalMarks.isEmpty(); };
    h.capture();
    ASSERT_TRUE(endedFirst.has_value());
    EXPECT_TRUE(*endedFirst);
    EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
}

// The target fetches the figure from the main thread: nothing else runs there until it has it.
TEST(PointSession, NothingFollowsTheFiguresKeystrokeUntilTheTargetHasIt) {
    Harness h;
    // The fake target needs 150 ms to fetch what was pasted, which opens a gap in which work done
    // too early would show.
    h.delivery->takesMs = 150;
    // A hook that never runs leaves -1 behind, which fails the comparison with the fetch time
    // below.
    qint64 spotAt = -1, savedAt = -1;
    h.figure->onSpot = [&] { spotAt = h.delivery->clockMs(); };
    h.history->onSavedShot = [&] { savedAt = h.delivery->clockMs(); };
    h.capture();
    ASSERT_EQ(h.kinds(), (QStringList{"image", "text"}));
    ASSERT_EQ(h.delivery->takenAt.size(), 2);
    const qint64 taken = h.delivery->takenAt[0];
    EXPECT_GE(spotAt, taken);
    EXPECT_GE(savedAt, taken);
    EXPECT_TRUE(QRegularExpression("^已发贴图按键: .*松手到按键 \\d+ms, 到目标取图 \\d+ms$").match(h.logs[0]).hasMatch())
        << h.logs[0].toStdString();
    // The record and the log time the figure and the text by when the target had them.
    EXPECT_GE(h.records[0]["image_s"].toDouble(), 0.14);
    // The three alternatives together mean 0.14 s or more: 0.15 matches the first, 0.32 the
    // second, 1.05 the third, and 0.13 none. That is the 150 ms fetch less 10 ms of slack.
    EXPECT_TRUE(h.logs.last().contains(QRegularExpression("松手到出图 0\\.1[4-9]|松手到出图 0\\.[2-9]|松手到出图 [1-9]")))
        << h.logs.last().toStdString();
}

// Our own menu, opened while the text is on its way, would take the keystroke: the text waits for
// it to close, or, when it stays open, waits on the clipboard, the user is told and nothing counts as sent.
TEST(PointSession, TheTextWaitsForOurOwnMenuToClose) {
    struct Case {
        const char* name;
        // Counted from the moment the geometry is worked out, not from key down.
        qint64 openMs;
        qint64 jump;  // how far each look at the open menu moves the clock
        bool pasted;
    } cases[] = {
        {"closed soon", 300, 0, true},
        {"left open", 60000, 1000, false},
    };
    for (const Case& c : cases) {
        Harness h;
        h.stream->op = QUuid::createUuid();
        h.delivery->jumpWhileHeld = c.jump;
        // This hook runs once the target has the figure, so the menu can only get in the way of
        // the text. That is why "image" is among the events in both cases.
        h.figure->onSpot = [&] { h.delivery->menuOpenUntil = h.delivery->clockMs() + c.openMs; };
        h.capture();
        EXPECT_TRUE(h.logs.contains("等本程序菜单关上再贴")) << c.name;
        ASSERT_EQ(h.records.size(), 1) << c.name;
        EXPECT_EQ(h.records[0]["image_and_text_sent"], c.pasted) << c.name;
        EXPECT_EQ(h.stream->completed, c.pasted) << c.name;  // not pasted: left open for the recovery sheet
        if (c.pasted) {
            EXPECT_EQ(h.kinds(), (QStringList{"image", "text"})) << c.name;
            EXPECT_GE(h.find("text")->at, h.delivery->menuOpenUntil) << c.name;
        } else {
            // "hold" stands where "text" would be: the content was put on the clipboard, but no
            // paste keystroke was sent.
            EXPECT_EQ(h.kinds(), (QStringList{"image", "hold"})) << c.name;
            EXPECT_TRUE(h.logs.contains(QRegularExpression("没贴字: 本程序菜单一直开着.*"))) << c.name;
            EXPECT_TRUE(h.toasts.contains("输入位置已变化，图文已复制。点回输入框按 Ctrl+V。")) << c.name;
        }
    }
}

TEST(PointSession, ModifiersHeldPastTwoSecondsLeaveImageAndTextOnTheClipboard) {
    Harness h;
    h.delivery->modifiersUntil = 60000;
    // Each look at the held keys moves the fake clock by 250 ms, so about eight looks pass the two
    // seconds. The log may therefore show anything from 2000 to 2999 ms.
    h.delivery->jumpWhileHeld = 250;
    h.capture();
    EXPECT_EQ(h.kinds(), QStringList{"hold"});
    // Figure and text are left in one step, since no image paste came before them.
    EXPECT_EQ(h.find("hold")->detail, "PNG1x1|图1\n你好世界");
    EXPECT_TRUE(QRegularExpression("^没贴图: 修饰键 2\\d{3}ms").match(h.logs[0]).hasMatch()) << h.logs[0].toStdString();
    EXPECT_TRUE(h.toasts.contains("输入位置已变化，图文已复制。点回输入框按 Ctrl+V。"));
    EXPECT_EQ(h.records[0]["image_and_text_sent"], false);
    EXPECT_TRUE(h.logs.last().startsWith("标记 1 处"));
}

TEST(PointSession, OfflineCaptureIsImageOnly) {
    Harness h;
    h.cloud->offline = true;
    h.gates->signedInNow = false;  // offline skips the sign-in gate
    h.session->begin();
    EXPECT_EQ(h.figure->overlay->caption, "网络或服务不可用，可截图；语音暂不可用 · 拖动框选 · 单击打点 · 右键撤销 · 松开 Alt 贴出 · Esc 取消");
    // This first capture exists only to read the caption. Being cancelled, it uses up no figure
    // number: the one that follows is still labelled 图1.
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
    // The last field is the reason for the failure. It comes back unchanged as the record's
    // fallback and in brackets in its "how".
    h.stream->outcome = StreamOutcome{false, {}, {}, {}, {}, {}, false, "云端回空"};
    h.capture();
    EXPECT_TRUE(h.toasts.contains("这段没转出文字。再按住说一次"));
    EXPECT_EQ(h.find("text")->detail, "图1");
    EXPECT_EQ(h.records[0]["fallback"], "云端回空");
    EXPECT_EQ(h.records[0]["how"], "云端没成(云端回空) [Mic, -20dB]");
    // The label was pasted after the image, yet a label alone does not count as the text having
    // been sent.
    EXPECT_EQ(h.records[0]["image_and_text_sent"], false);
}

TEST(PointSession, EscapeDuringTheHoldLeavesNothing) {
    Harness h;
    h.session->begin();
    h.session->addMark(QRectF(10, 10, 50, 50), {});
    ASSERT_TRUE(h.session->active());
    // The work item is taken at key down, so every way out of a capture has to give it back.
    EXPECT_EQ(h.work.size(), 1);
    h.session->cancel();
    h.session->finish();  // the key up after Escape finds nothing to finish
    // Leaves time for late answers, such as the text reader started for the mark, to show that
    // they bring nothing back to life.
    QTest::qWait(50);
    EXPECT_FALSE(h.session->active());
    EXPECT_TRUE(h.work.isEmpty());
    EXPECT_TRUE(h.stream->cancelled);
    EXPECT_TRUE(h.records.isEmpty());
    EXPECT_TRUE(h.delivery->events.isEmpty());
}

TEST(PointSession, SecondCaptureWithinFifteenMinutesContinuesOnANewParagraph) {
    Harness h;
    h.capture();
    // Cleared so that the lookup below can only find the second capture's text.
    h.delivery->events.clear();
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
        h.gates->restart = true;
        h.session->begin();
        EXPECT_FALSE(h.session->active());
        EXPECT_EQ(h.gates->keyCancels, 1);
        EXPECT_TRUE(h.work.isEmpty());
        // A refused key down does not advance the generation, so it leaves no trace of a capture
        // that never was.
        EXPECT_EQ(h.session->generation(), 0);
    }
    {
        Harness h;
        h.gates->signedInNow = false;
        h.session->begin();
        EXPECT_FALSE(h.session->active());
        EXPECT_EQ(h.gates->accountGates, 1);
    }
    {
        Harness h;
        h.gates->screen = false;
        h.session->begin();
        EXPECT_FALSE(h.session->active());
        // The whole list is compared, so the refusal has to give exactly this one message.
        EXPECT_EQ(h.toasts, QStringList{"当前是 Wayland 会话，截不了屏：请换成 X11 会话再用「圈来讲」。"});
    }
}

TEST(PointSession, GrabFailureCancelsTheCaptureWithAMessage) {
    Harness h;
    h.figure->grabOk = false;
    h.session->begin();
    // Runs the event loop, so that a failure reported through it has been dealt with before the
    // checks.
    QTest::qWait(20);
    EXPECT_FALSE(h.session->active());
    EXPECT_TRUE(h.work.isEmpty());
    EXPECT_TRUE(h.stream->cancelled);
    EXPECT_TRUE(h.toasts.contains("没能截取当前画面，请再试一次"));
}

TEST(PointSession, MarksWithoutAFigureEndWithoutImageAndFailTheAgentQuestion) {
    Harness h;
    // A question number turns the delivery into an answer for an agent. When the capture can't
    // answer, the question has to be failed, or the asker would be left without a reply.
    h.delivery->question = 7;
    // No value means that the figure could not be drawn. As there are marks, the capture then ends
    // without sending its words either.
    h.figure->draw = [](const QImage&, const QList<Mark>&, qint64, const QString&) { return std::nullopt; };
    h.capture();
    EXPECT_TRUE(h.delivery->events.isEmpty());
    EXPECT_EQ(h.delivery->failedQuestions, QList<qint64>{7});
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0]["how"], "截图失败");
    EXPECT_EQ(h.records[0]["fallback"], "截图失败");
    EXPECT_EQ(h.records[0]["asr"], "cloud");
    // The text is not waited for once the figure is lost: the stream is dropped, though the record
    // still names the cloud as its source.
    EXPECT_TRUE(h.stream->cancelled);
    EXPECT_TRUE(h.logs.isEmpty());
    EXPECT_TRUE(h.work.isEmpty());
}

TEST(PointSession, RefusedDeliveryClaimEndsQuietlyAndFailsTheQuestion) {
    struct Case {
        FakeStream::Claim claim;
        bool journal;
        // Whether the user is told to look in the saved results. That is so only when the claim
        // threw and the journal is there to hold them; a plain refusal stays silent.
        bool toast;
    } cases[] = {{FakeStream::Claim::throws, false, false}, {FakeStream::Claim::throws, true, true}, {FakeStream::Claim::no, true, false}};
    for (const Case& c : cases) {
        Harness h;
        h.delivery->question = 3;
        h.stream->claim = c.claim;
        h.stream->op = QUuid::createUuid();
        h.cloud->journal = c.journal;
        h.capture();
        EXPECT_EQ(h.toasts.contains("结果已保存，请从记录中恢复。"), c.toast);
        EXPECT_EQ(h.logs.contains("交付出错: 认领结果 (claim)"), c.claim == FakeStream::Claim::throws);
        // List equality also shows that the question is failed just once, whichever way the claim
        // went wrong.
        EXPECT_EQ(h.delivery->failedQuestions, QList<qint64>{3});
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
        // The image goes out before the stream's result is awaited, so it is already pasted when
        // the stream throws.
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
        // The lines are joined first because contains() on a string list matches whole entries
        // only, and the failure text would be just the start of one.
        EXPECT_FALSE(h.logs.join('\n').contains("交付出错"));
    }
}

TEST(PointSession, UndoRedoClearKeepNumbersAndPayloadInStep) {
    Harness h;
    h.session->begin();
    for (int i = 0; i < 3; ++i) h.session->addMark(QRectF(100 + i * 50, 100, 20, 20), {});
    // Two undos leave mark 1 and keep 2 and 3 for redo. One redo brings back 2, with 3 still
    // waiting, so both undo and redo are on offer. The mark added next takes number 3 and discards
    // the old 3, which keeps numbers equal to positions.
    h.session->undoMark();
    h.session->undoMark();
    ASSERT_EQ(h.session->marks().size(), 1);
    h.session->redoMark();
    EXPECT_EQ(h.session->marks().last().number, 2);
    EXPECT_EQ(h.session->redoMarks().size(), 1);
    EXPECT_EQ(h.figure->overlay->undoRedo, (std::pair<bool, bool>{true, true}));
    h.session->addMark(QRectF(10, 10, 5, 5), {});
    EXPECT_EQ(h.session->marks().last().number, 3);
    EXPECT_TRUE(h.session->redoMarks().isEmpty());
    // Clearing sends one empty list, which tells the service to drop its marks; the second clear
    // must not add another.
    const int sent = h.stream->sent.size();
    h.session->clearMarks();
    EXPECT_TRUE(h.stream->sent.last().isEmpty());
    h.session->clearMarks();  // nothing left: nothing sent
    EXPECT_EQ(h.stream->sent.size(), sent + 1);
    h.session->cancel();
}

TEST(PointSession, PayloadMatchesTheFigureGeometry) {
    Harness h;
    // Boxes are measured from the crop's corner and then scaled by 2: (500 - 190) * 2 = 620 and
    // (300 - 105) * 2 = 390, with the size 100 by 50 becoming 200 by 100. The time 3.456 is
    // rounded to 3.46.
    h.figure->crop = QRectF(190, 105, 720, 440);
    const QList<Mark> marks{Mark{1, QRectF(500, 300, 100, 50), 3.456, {}}};
    const QJsonArray payload = h.session->boxes(marks, QSizeF(1440, 900), 2);
    EXPECT_EQ(payload[0]["box"].toArray(), (QJsonArray{620, 390, 200, 100}));
    EXPECT_EQ(payload[0]["t"].toDouble(), 3.46);
    // A mark whose text has not been read leaves the key out instead of sending an empty one.
    EXPECT_FALSE(payload[0].toObject().contains("ocr"));
}

TEST(PointSession, CaptionNamesMicrophoneShapeAndKey) {
    // Stands in for the translator and hands back the source strings, so the captions can be
    // compared as written.
    const auto same = [](const QString& s) { return s; };
    EXPECT_EQ(PointSession::hint(same, true, MarkShape::box), "拖动框选 · 单击打点 · 右键撤销 · 松开 Alt 贴出 · Esc 取消");
    // With a key of its own and the flag set, the caption says to press that key again instead of
    // letting go of Alt. The missing microphone is put in front.
    EXPECT_EQ(PointSession::hint(same, false, MarkShape::freehand, {QStringLiteral("Ctrl+Shift+X"), true}),
              "麦克风没开 · 按住鼠标画圈 · 单击打点 · 右键撤销 · 再按 Ctrl+Shift+X 贴出 · Esc 取消");
}

TEST(PointSession, KeepWarmOnlyAfterARecentCaptureAndAtMostEveryFiftySeconds) {
    Harness h;
    h.session->keepWarm();
    EXPECT_EQ(h.cloud->warmed, 0);  // never used
    h.session->begin();
    EXPECT_EQ(h.cloud->warmed, 1);
    h.session->keepWarm();
    EXPECT_EQ(h.cloud->warmed, 1);  // warmed by the key down just now
    h.session->cancel();
}

TEST(PointSession, SaveNeverOverwritesAndReportsAFolderItCannotWrite) {
    Harness h;
    const auto a = CaptureRelease::save(*h.history, "A");
    // Saved straight after the first, when a name built from the time alone could be the same.
    const auto b = CaptureRelease::save(*h.history, "B");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    // Nothing can be created under /proc, even by root, so the save fails whichever user runs the
    // tests.
    h.history->folder = QStringLiteral("/proc/no-such-place");
    EXPECT_FALSE(CaptureRelease::save(*h.history, "C"));
    EXPECT_TRUE(h.logs.last().startsWith("没存图"));
}

TEST(PointSession, UnsavedFigureIsLeftOutOfTheRecord) {
    Harness h;
    h.history->folder = QStringLiteral("/proc/no-such-place");
    h.capture();
    EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));  // still pasted
    EXPECT_FALSE(h.records[0].contains("image"));
    // The figure was pasted under this number, so the number stays although no file is named.
    EXPECT_EQ(h.records[0]["figure"], 1);
}

TEST(PointSession, AgentQuestionGetsImageAndFixedTextInsteadOfAPaste) {
    for (const bool stillPending : {true, false}) {
        Harness h;
        h.delivery->question = 9;
        std::optional<DeliveryPort::Answer> got;
        // The added mark makes it visible in the result whether the text went through the learned
        // fixes.
        h.delivery->fixes = [](const QString& s) { return s + "!"; };
        h.delivery->answer = [&](qint64 q, const DeliveryPort::Answer& a) {
            // False means that the question is no longer waiting. The capture is still recorded,
            // but as not sent, and the user is told where to find it.
            if (!stillPending || q != 9) return false;
            got = a;
            return true;
        };
        // Written in capitals and braces to show that the record stores the id in lower case
        // without braces.
        h.stream->op = QUuid::fromString(QStringLiteral("{ABCDEF00-0000-0000-0000-00000000000A}"));
        h.capture();
        EXPECT_TRUE(h.delivery->events.isEmpty());  // nothing pasted
        // A figure given to an agent is not remembered as the last one, so it does not lead a
        // later paste to continue from it.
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
            // The marks travel as JSON text. QJsonObject keeps its keys sorted, so "box" comes
            // first.
            EXPECT_TRUE(got->marks.startsWith("[{\"box\""));
        } else {
            EXPECT_TRUE(h.toasts.contains("问题已过期，结果已保存在记录中。"));
        }
    }
}

TEST(PointSession, SpokenOnlyCaptureHasNoLabelAndNoImageKeys) {
    Harness h;
    // Empty braces give an empty list of marks, not the default argument with its one box.
    h.capture({});
    EXPECT_EQ(h.kinds(), QStringList{"text"});
    EXPECT_EQ(h.find("text")->detail, "你好世界");
    EXPECT_FALSE(h.records[0].contains("figure"));
    EXPECT_FALSE(h.records[0].contains("image"));
    // Four characters are the words alone: the label and its line break, which make it 7
    // elsewhere, are gone.
    EXPECT_TRUE(h.logs.last().contains("图 无, 文字 4 字"));
}

TEST(PointSession, NoRecordingAndNothingSaidWritesAnEmptyRecordOnly) {
    Harness h;
    h.recorder->micOn = false;
    h.capture({});
    EXPECT_TRUE(h.stream->cancelled);  // a stream without microphone is dropped at key down
    EXPECT_TRUE(h.delivery->events.isEmpty());
    ASSERT_EQ(h.records.size(), 1);
    EXPECT_EQ(h.records[0]["how"], "没录音");
    EXPECT_EQ(h.records[0]["pasted"], "");
    EXPECT_TRUE(h.logs.isEmpty());
}

TEST(PointSession, OutputLanguagePickedInTheHudLabelsTheFigureInThatLanguage) {
    Harness h;
    QStringList rendered;
    // Notes the language of each drawing, so a figure redrawn after the choice can be found among
    // them.
    h.figure->draw = [&](const QImage&, const QList<Mark>&, qint64, const QString& lang) {
        rendered << lang;
        return std::optional<QByteArray>(QByteArray("PNG"));
    };
    h.figure->label = [](const QString& lang, qint64 n) { return QStringLiteral("%1:%2").arg(lang).arg(n); };
    h.session->begin();
    ASSERT_TRUE(h.figure->overlay);
    EXPECT_EQ(h.figure->overlay->outputLanguage, "zh-Hans");
    EXPECT_EQ(h.figure->overlay->offered, (QStringList{"zh-Hans", "en", "ja"}));

    h.stream->acceptLanguage = false;  // refused: nothing changes
    // Calls the overlay's callback directly, as a pick in the panel would. The overlay shows the
    // new language only after the stream has accepted it.
    h.figure->overlay->onOutputLanguage("ja");
    EXPECT_EQ(h.figure->overlay->outputLanguage, "zh-Hans");
    h.stream->acceptLanguage = true;
    h.figure->overlay->onOutputLanguage("en");
    EXPECT_EQ(h.stream->chosenLanguage, "en");
    EXPECT_EQ(h.figure->overlay->outputLanguage, "en");

    h.session->addMark(QRectF(10, 10, 40, 40), {});
    QThreadPool::globalInstance()->waitForDone(5000);
    QTest::qWait(20);
    // The steps of capture() are repeated by hand because the language has to be picked between
    // key down and the first mark.
    QSignalSpy done(h.session.get(), &PointSession::released);
    h.session->finish();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_TRUE(rendered.contains("en"));
    EXPECT_EQ(h.find("text")->detail, "en:1\n你好世界");
    ASSERT_EQ(h.records.size(), 1);
}

// Every capture asks for the interface language and the service confirms it: learned fixes are left
// out only when the user picked another output language for the capture and the text came back in one.
TEST(PointSession, LearnedFixesAreLeftOutOnlyForATextTranslatedOnRequest) {
    struct Case {
        const char* name;
        std::optional<QString> confirmed;
        QString picked;  // in the HUD; empty: the interface language stays
        bool durable;
        // Expected result; the record's "translated" is always its opposite. Only the last case
        // has both a pick and a confirmation: in the fourth, "en" was picked but never confirmed,
        // so the text counts as untranslated and is fixed.
        bool fixed;
    };
    const Case cases[] = {
        {"interface language confirmed, durable", "zh-Hans", "", true, true},
        {"interface language confirmed, streaming", "zh-Hans", "", false, true},
        {"nothing confirmed", std::nullopt, "", true, true},
        {"another language picked, none confirmed", std::nullopt, "en", true, true},
        {"another language picked and confirmed", "en", "en", true, false},
    };
    for (const Case& c : cases) {
        Harness h;
        h.stream->confirmedLanguage = c.confirmed;
        if (c.durable) h.stream->op = QUuid::createUuid();
        h.delivery->fixes = [](const QString& s) { return s + "!"; };
        h.session->begin();
        if (!c.picked.isEmpty()) h.figure->overlay->onOutputLanguage(c.picked);
        h.session->addMark(QRectF(10, 10, 40, 40), {});
        QThreadPool::globalInstance()->waitForDone(5000);
        QSignalSpy done(h.session.get(), &PointSession::released);
        h.session->finish();
        ASSERT_TRUE(done.wait(5000)) << c.name;
        ASSERT_EQ(h.records.size(), 1) << c.name;
        // Only the ending is compared, since the label comes before the words.
        EXPECT_EQ(h.find("text")->detail.endsWith("你好世界!"), c.fixed) << c.name;
        EXPECT_EQ(h.records[0]["translated"], !c.fixed) << c.name;
    }
}

TEST(PointSession, FrozenFrameLeavesOutTheOverlayAndOurOtherWindows) {
    Harness h;
    h.figure->own = {7};
    h.session->begin();
    // The order counts too: the window set above comes after the one excluded in any case.
    EXPECT_EQ(h.figure->excluded, (QList<quint64>{42, 7}));
    h.session->cancel();
}

// The trigger's arming time grabs the frame and readies the panel the capture then shows; an arming
// that never becomes a capture (a tap, a chord, a gate that refuses) lets go of both at once.
TEST(PointSession, TheFrameGrabbedWhileArmingIsTheCapturesOrIsLetGo) {
    Harness h;
    int alive = 0;
    // Colours each frame by its number, so a pixel tells which grab a picture came from.
    int serial = 0;
    h.figure->frame = [&] {
        ++alive;
        // The cleanup below is a plain function pointer and can't capture anything, so the
        // counter's address travels in the holder.
        auto* count = &alive;
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor(++serial, 0, 0));
        // A picture that reports when its pixels are gone (copies share them).
        return QImage(image.constBits(), 8, 8, image.bytesPerLine(), QImage::Format_RGB32,
                      [](void* holder) {
                          // Qt calls this when the last copy sharing the pixels is gone. The
                          // holder also owns the image whose memory the returned one borrows, so
                          // deleting it any earlier would leave that one pointing at freed pixels.
                          auto* held = static_cast<std::pair<int*, QImage>*>(holder);
                          --*held->first;
                          delete held;
                      },
                      new std::pair<int*, QImage>(count, image));
    };

    h.session->arm();
    h.session->begin();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.figure->grabs, 1) << "the capture grabs again";
    ASSERT_TRUE(h.figure->overlay && h.figure->overlay->shown);
    // Red 1 is the frame taken while arming; a second grab would show 2.
    EXPECT_EQ(qRed(h.figure->overlay->backdrop.pixel(0, 0)), 1);
    EXPECT_TRUE(h.figure->overlay->prepared) << "the capture shows the panel readied while arming";
    EXPECT_EQ(h.figure->overlaysMade, 1);
    h.session->cancel();
    EXPECT_EQ(h.figure->overlaysAlive, 0);

    const QList<std::pair<const char*, std::function<void()>>> endings{
        {"tap", [&] { h.session->disarm(); }},
        {"refused at key down", [&] {
             // The gate is closed only for this key down and opened again, so the next round
             // starts from the same state.
             h.gates->restart = true;
             h.session->begin();
             h.gates->restart = false;
         }},
        {"cancelled", [&] { h.session->cancel(); }},
    };
    for (const auto& [name, end] : endings) {
        h.session->arm();
        ASSERT_TRUE(h.figure->overlaysAlive == 1 && h.figure->overlay->prepared) << name;
        EXPECT_FALSE(h.figure->overlay->shown) << name;
        end();
        // The frame gets up to two seconds to be let go, while the panel has to be gone at the
        // first look.
        EXPECT_TRUE(QTest::qWaitFor([&] { return alive == 0; }, 2000)) << name << ": the frame is kept";
        EXPECT_EQ(h.figure->overlaysAlive, 0) << name << ": the panel readied while arming is kept";
    }

    // Without arming, and when our own window is up, the capture grabs at key down.
    h.figure->ownShown = true;
    const int before = h.figure->grabs;
    h.session->arm();
    EXPECT_EQ(h.figure->grabs, before);
    h.session->begin();
    EXPECT_EQ(h.figure->grabs, before + 1);
    h.session->cancel();
    // alive is declared after the harness and so is destroyed before it. Reaching zero here means
    // no frame is left whose cleanup would still write to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive == 0; }, 2000));
}

TEST(PointSession, ReadAloudRecorderTakesTheKeyOnlyWhileItWantsIt) {
    Harness h;
    h.gates->readAloudTakes = true;
    h.session->begin();
    h.session->finish();
    EXPECT_FALSE(h.session->active());
    EXPECT_TRUE(h.work.isEmpty());
    EXPECT_TRUE(h.delivery->events.isEmpty());
    h.session->cancel();
    EXPECT_EQ(h.gates->readAloudCancels, 1);

    // Its panel gone, the keys reach the capture as before.
    h.gates->readAloudTakes = false;
    h.capture();
    // One from the refused hold and one from this capture: the reader is offered each key down and
    // key up first, even when it does not want them.
    EXPECT_EQ(h.gates->readAloudDowns, 2);
    EXPECT_EQ(h.gates->readAloudUps, 2);
    EXPECT_EQ(h.records.size(), 1);
}

TEST(PointSession, WithMaskingOnTheFigureComesFromTheMaskedFrameOrNotAtAll) {
    {   // Masked: the figure is drawn from the masked frame; the hint is taken away before the paste.
        Harness h;
        QList<QRgb> drawnFrom;
        QStringList hint;
        h.figure->redact = true;
        h.figure->masking = [](const QImage& frame) {
            // One flat grey over the whole copy, so any pixel shows whether a drawing came from
            // the masked frame or the original.
            QImage masked = frame.copy();
            masked.fill(QColor(0x8C, 0x8C, 0x8C));
            return QtFuture::makeReadyFuture(std::optional<QImage>(masked));
        };
        h.figure->hint = [&](QScreen*) -> std::function<void()> {
            hint << "shown";
            // Looks for the image at the moment the hint is removed: "late" would mean that the
            // paste had gone out with the hint still on screen.
            return [&] { hint << (h.find("image") ? "late" : "done"); };
        };
        h.figure->draw = [&](const QImage& image, const QList<Mark>&, qint64, const QString&) {
            drawnFrom << image.pixel(0, 0);
            return std::optional<QByteArray>("PNG");
        };
        h.capture();
        ASSERT_FALSE(drawnFrom.isEmpty());
        // Checks every drawing, not just the one that was pasted, as none may be made from the
        // unmasked frame.
        for (QRgb px : drawnFrom) EXPECT_EQ(QColor(px), QColor(0x8C, 0x8C, 0x8C));
        EXPECT_EQ(hint, (QStringList{"shown", "done"}));
        EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
    }
    {   // Masking could not be done (unwired, failed or late): no figure leaves, the capture says why.
        Harness h;
        // Masking is asked for, but no masking function is set on the fake, so no masked frame can
        // come back. The words are kept back along with the figure.
        h.figure->redact = true;
        h.capture();
        EXPECT_TRUE(h.delivery->events.isEmpty());
        EXPECT_TRUE(h.toasts.contains("隐私遮挡没能完成，这次什么也没有发送"));
        EXPECT_FALSE(h.toasts.contains("没能截取当前画面，请再试一次"));
        ASSERT_EQ(h.records.size(), 1);
        EXPECT_EQ(h.records[0]["fallback"], "截图失败");
        EXPECT_TRUE(h.work.isEmpty());
    }
    {   // Off: the frame is never sent to masking.
        Harness h;
        int masked = 0;
        h.figure->masking = [&](const QImage&) {
            ++masked;
            // Would answer that masking failed, so a frame sent here by mistake would also cost
            // the capture its figure.
            return QtFuture::makeReadyFuture(std::optional<QImage>());
        };
        h.capture();
        EXPECT_EQ(masked, 0);
        EXPECT_EQ(h.kinds(), (QStringList{"image", "text"}));
    }
}
