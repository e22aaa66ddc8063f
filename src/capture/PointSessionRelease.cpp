// Key up: the session goes idle at once and one release task, on the GUI thread, delivers the capture
// from a snapshot. The task always runs to its end and releases the update work item on every path.
#include "capture/PointSession.h"

#include "base/KillPoint.h"
#include "platform/MainThread.h"

#include <QJsonDocument>
#include <QPointer>
#include "capture/Settled.h"
#include <qcoro/qcorotimer.h>

#include <chrono>


namespace {
constexpr double toastSeconds = 2.4;
constexpr qint64 kPasteSettleMs = 500;

// No grab, a failed grab and a grab with a null image all come out as a null image, so callers
// have one test to make.
QCoro::Task<QImage> imageOf(std::optional<QFuture<QImage>> grab) {
    if (!grab) co_return QImage();
    co_return (co_await settled(*grab)).value_or(QImage());
}

QCoro::Task<QByteArray> bytesOf(QFuture<QByteArray> f) { co_return (co_await settled(f)).value_or(QByteArray()); }
}

void PointSession::finish() {
    assertMainThread();
    if (ports_->readAloudUp()) return;
    if (!overlay_ || !screen_) return;
    Release r;
    r.releasedAt = QDateTime::currentDateTime();
    overlay_->orderOut();
    overlay_.reset();
    r.marks = marks_;
    r.payload = boxes(marks_, points(), pxPerPt());
    r.screen = screen_;
    r.place = place_;
    r.grab = grab_;
    r.drawn = drawn_;
    r.figure = figure_;
    r.breakLine = breakLine_;
    r.stream = cloud_;
    r.skip = cloudSkip_;
    r.outputLanguage = outputLanguage_;
    r.translationRequested = outputLanguage_ != defaultOutputLanguage_;
    outputLanguage_ = ports_->currentLanguage();
    cloud_.reset();
    drawn_.reset();
    if (recording_) r.take = ports_->recorderStop();
    r.previewNote = previewAt_ ? QString::asprintf("预览首字 %.2f 秒", *previewAt_) : QStringLiteral("预览 无(没出字)");
    recording_ = false;
    grab_.reset();
    r.destination = destination_;
    r.question = questionID_;
    r.work = updateWork_;
    updateWork_.reset();
    ++releasesRunning_;
    release(ports_, std::move(r), QPointer<PointSession>(this));
}

QCoro::Task<> PointSession::release(std::shared_ptr<const SessionPorts> ports, Release r, QPointer<PointSession> self) {
    const SessionPorts& p = *ports;
    // Called at every co_return below. It captures by reference, which holds across suspensions
    // because the locals live in the coroutine frame; self is tested anew, as the session may be
    // destroyed during a wait.
    auto done = [&] {
        if (r.work) p.removeWork(*r.work);
        if (self) {
            --self->releasesRunning_;
            emit self->released();
        }
    };

    // Masking not yet proved here: the figure may wait for it, and the user is told why.
    const std::function<void()> hintDone = r.marks.isEmpty() ? std::function<void()>() : p.maskingHint(r.screen);
    std::optional<QByteArray> png;
    // The figure rendered ahead is used only if the marks are still the same. If that render came
    // out empty, png stays unset and no second render is tried.
    if (r.drawn && r.drawn->marks == r.marks) {
        const QByteArray bytes = co_await bytesOf(r.drawn->image);
        if (!bytes.isEmpty()) png = bytes;
    } else if (!r.marks.isEmpty() && r.grab) {
        const QImage image = co_await imageOf(r.grab);
        if (!image.isNull() && r.screen) png = p.render(image, QSizeF(r.screen->geometry().size()), r.marks, r.figure, r.outputLanguage);
        if (png && png->isEmpty()) png.reset();
    }
    if (hintDone) hintDone();
    // Marks that cannot be shown end the capture; without marks a missing image is normal and the
    // text goes on alone.
    if (!r.marks.isEmpty() && !png) {
        co_await endWithoutImage(p, r);
        co_return done();
    }

    std::optional<QString> imageName;
    bool imagePasted = false;
    if (png) imageName = save(p, *png);
    // For a question the image travels in the answer below and is not pasted.
    if (png && !r.question) {
        // Set before the wait for delivery, since the next capture may begin meanwhile and is
        // numbered from lastFigure_.
        if (self) self->lastFigure_ = LastFigure{r.figure, QDateTime::currentDateTime(), r.place ? std::optional(r.place->app) : std::nullopt};
        imagePasted = co_await deliverImage(p, *png, r.destination, p.log);
    }
    const QDateTime imageAt = QDateTime::currentDateTime();

    QJsonObject spot;
    if (png && r.grab) {
        const QImage image = co_await imageOf(r.grab);
        if (!image.isNull() && r.screen) spot = p.spot(image, r.screen, r.marks);
    }

    const Words w = co_await words(p, r.take, r.payload, r.screen, r.stream, r.skip, r.outputLanguage);
    const QString& text = w.text;

    if (!text.isEmpty() && r.stream) {
        bool claimed = false;
        try {
            // The text goes out only after this claim. A false result or an exception ends the
            // release, and a pending question is failed rather than left waiting.
            claimed = r.stream->beginAutomaticDelivery();
        } catch (...) {
            // The journal holds the result only when the durable path kept one; otherwise there is
            // nothing to recover from, and saying so would send the user looking for it.
            const auto op = r.stream->creditOperationID();
            if (op && p.journalHolds(*op)) p.toast(p.L("结果已保存，请从记录中恢复。"), r.screen, toastSeconds);
            if (r.question) p.failQuestion(*r.question);
            co_return done();
        }
        if (!claimed) {
            if (r.question) p.failQuestion(*r.question);
            co_return done();
        }
    }

    const bool translated = r.stream && r.stream->confirmedOutputLanguage().has_value();
    // Text in a confirmed output language is passed on as it came; applyFixes() is for the rest.
    const QString fixed = translated ? text : p.applyFixes(text);
    // True only if the language was changed from the default, the stream confirmed one, and there
    // is text.
    const bool translatedFlag = translated && r.translationRequested && !text.isEmpty();

    if (r.question) {
        SessionPorts::Answer answer;
        answer.image = png.value_or(QByteArray());
        answer.text = fixed;
        answer.raw = w.raw;
        answer.marks = QJsonDocument(r.payload).toJson(QJsonDocument::Compact);
        const bool delivered = p.answerQuestion(*r.question, answer);
        // An answer that could not be delivered is still recorded below, which is what the toast
        // tells the user.
        if (!delivered) p.toast(p.L("问题已过期，结果已保存在记录中。"), r.screen, toastSeconds);
        p.saveRecord(record(p, r, w, fixed, delivered && png && !fixed.isEmpty(), translatedFlag, png, imageName, spot, imageAt),
                     r.take ? r.take->url : QString());
        if (!text.isEmpty() && r.stream) {
            try {
                // Comes after the record is saved; an exception is swallowed so that done() still
                // runs.
                r.stream->completeAutomaticDelivery();
            } catch (...) {
            }
        }
        co_return done();
    }

    QString finalText = fixed;
    if (png) {
        // The result is two line breaks if breakLine is set, the label, then the text on its own
        // line. With no text the label stands alone.
        finalText = p.figureLabel(r.outputLanguage, r.figure) + (fixed.isEmpty() ? QString() : "\n" + fixed);
        if (r.breakLine) finalText = "\n\n" + finalText;
    }
    const QString audio = r.take ? r.take->url : QString();
    if (!png && text.isEmpty()) {
        p.saveRecord(record(p, r, w, QString(), false, false, png, imageName, spot, imageAt), audio);
        co_return done();
    }
    // Leaves at least 200 ms between imageAt and the text. If 120 ms have passed it waits 80;
    // after 350 ms the gap is -150 and there is no wait.
    const qint64 gapMs = 200 - imageAt.msecsTo(QDateTime::currentDateTime());
    if (gapMs > 0) co_await sleepAtLeast(gapMs);
    // Possible even with recognised text, when applyFixes() returns an empty string and there is
    // no image.
    if (finalText.isEmpty()) {
        p.saveRecord(record(p, r, w, QString(), false, translatedFlag, png, imageName, spot, imageAt), audio);
        p.log(logLine(r, w, png, QString(), imageAt));
        co_return done();
    }
    const TextDelivery sent = co_await deliverText(p, finalText, png, imagePasted, r.destination, p.log);
    if (r.stream) {
        if (r.stream->creditOperationID()) {
            KillPoint::at("pasteKeystroke");
            // The editor fetches the text from us after the keystroke: a paste counts as completed only
            // once it has had time to, so a crash in between leaves it open for recovery.
            if (sent.pasted) co_await sleepAtLeast(kPasteSettleMs);
        }
        try {
            r.stream->completeAutomaticDelivery();
        } catch (...) {
        }
    }
    if (sent.pasted) p.watchEdits(sent.text, 0.3);
    else
        p.toast(png ? p.L("输入位置已变化，图文已复制。点回输入框按 ⌘V。") : p.L("输入位置已变化，文字已复制。点回输入框按 ⌘V。"),
                r.screen, toastSeconds);
    // A figure label pasted without any recognised words does not count as both sent.
    const bool bothSent = sent.pasted && png && imagePasted && !text.isEmpty();
    p.saveRecord(record(p, r, w, sent.text, bothSent, translatedFlag, png, imageName, spot, imageAt), audio);
    p.log(logLine(r, w, png, sent.text, imageAt));
    co_return done();
}

QCoro::Task<> PointSession::endWithoutImage(const SessionPorts& p, const Release& r) {
    // Without the figure the words are not delivered either, so the stream is cancelled. The
    // caller still runs done() for the work item.
    if (r.stream) r.stream->cancel();
    if (r.question) p.failQuestion(*r.question);
    // record() compares w.how with this very string to leave out the operation id, so the two must
    // change together.
    Words w{QString(), QStringLiteral("截图失败"), QString(), QStringLiteral("cloud"), QStringLiteral("截图失败")};
    QJsonObject rec = record(p, r, w, QString(), false, false, std::nullopt, std::nullopt, {}, QDateTime::currentDateTime());
    p.saveRecord(rec, r.take ? r.take->url : QString());
    p.toast(p.L("没能截取当前画面，请再试一次"), r.screen, toastSeconds);
    co_return;
}
