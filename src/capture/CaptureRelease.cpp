// One release task per key up, on the GUI thread. It always runs to its end and gives the update
// work item back on every path, a failed step included.
#include "capture/CaptureRelease.h"

#include "base/KillPoint.h"
#include "capture/Settled.h"
#include "delivery/Paster.h"

#include <QJsonDocument>
#include <QPromise>

#include <exception>

namespace {
constexpr double toastSeconds = 2.4;
constexpr qint64 kPasteSettleMs = 500;

QCoro::Task<QImage> imageOf(std::optional<QFuture<QImage>> grab) {
    if (!grab) co_return QImage();
    co_return (co_await settled(*grab)).value_or(QImage());
}

QCoro::Task<QByteArray> bytesOf(QFuture<QByteArray> f) { co_return (co_await settled(f)).value_or(QByteArray()); }

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}
}

CaptureRelease::CaptureRelease(std::shared_ptr<const SessionPorts> ports, Release r)
    : ports_(std::move(ports)), p_(*ports_), r_(std::move(r)) {}

QCoro::Task<> CaptureRelease::run(std::shared_ptr<const SessionPorts> ports, Release r,
                                  std::function<void(const LastFigure&)> figurePasted) {
    CaptureRelease job(std::move(ports), std::move(r));
    try {
        co_await job.steps(std::move(figurePasted));
    } catch (...) {
        job.failed(QStringLiteral("交付"), std::current_exception());
    }
    if (job.r_.work) job.p_.gates->removeWork(*job.r_.work);
}

QCoro::Task<> CaptureRelease::steps(std::function<void(const LastFigure&)> figurePasted) {
    // GCC 12 destroys this frame early when a co_await sits in the if's condition.
    const bool drawn = co_await figure();
    if (!drawn) {
        endWithoutImage();
        co_return;
    }
    // The recording's end leaves for the service before the figure's paste and the record's geometry:
    // the service makes the text meanwhile.
    QPromise<void> pasted;
    pasted.start();
    QCoro::Task<> text = cloudText(pasted.future());
    std::exception_ptr failed;
    try {
        co_await pasteFigure(std::move(figurePasted));
        pasted.finish();
        co_await spot();
    } catch (...) {
        failed = std::current_exception();
    }
    pasted.finish();
    co_await std::move(text);
    if (failed) std::rethrow_exception(failed);
    if (!claim()) co_return;
    fix();
    if (r_.question) {
        answer();
        co_return;
    }
    co_await pasteText();
}

// The figure drawn ahead of key up when the marks are still those, else one drawn now. False when
// there are marks and no figure came of them. Masking not yet proved here: the figure may wait for
// it, and the user is told why.
QCoro::Task<bool> CaptureRelease::figure() {
    const std::function<void()> hintDone = r_.marks.isEmpty() ? std::function<void()>() : p_.figure->maskingHint(r_.screen);
    if (r_.drawn && r_.drawn->marks == r_.marks) {
        const QByteArray bytes = co_await bytesOf(r_.drawn->image);
        if (!bytes.isEmpty()) png_ = bytes;
    } else if (!r_.marks.isEmpty() && r_.grab) {
        const QImage image = co_await imageOf(r_.grab);
        if (!image.isNull() && r_.screen)
            png_ = p_.figure->render(image, QSizeF(r_.screen->geometry().size()), r_.marks, r_.figure, r_.outputLanguage);
        if (png_ && png_->isEmpty()) png_.reset();
    }
    if (hintDone) hintDone();
    co_return r_.marks.isEmpty() || png_.has_value();
}

void CaptureRelease::endWithoutImage() {
    if (r_.stream) r_.stream->cancel();
    if (r_.question) p_.delivery->failQuestion(*r_.question);
    words_ = Words{QString(), QStringLiteral("截图失败"), QString(), QStringLiteral("cloud"), QStringLiteral("截图失败")};
    imageAt_ = QDateTime::currentDateTime();
    keep(QString(), false, false);
    // A picture that could not be masked is never sent unmasked: the user hears why nothing came.
    const bool masking = r_.maskingFailed && *r_.maskingFailed;
    p_.gates->toast(masking ? p_.gates->L("隐私遮挡没能完成，这次什么也没有发送") : p_.gates->L("没能截取当前画面，请再试一次"),
                    r_.screen, toastSeconds);
}

// The paste, then the file: the target fetches the figure from the main thread, which does nothing
// else until it has. An agent's question gets the figure in its answer instead.
QCoro::Task<> CaptureRelease::pasteFigure(std::function<void(const LastFigure&)> figurePasted) {
    std::optional<DeliveryPort::Handover> handed;
    if (png_ && !r_.question) {
        figurePasted(LastFigure{r_.figure, QDateTime::currentDateTime(), r_.place ? std::optional(r_.place->app) : std::nullopt});
        handed = co_await deliverImage(*p_.delivery, *png_, r_.destination, log(), r_.releasedAt);
    }
    imagePasted_ = handed.has_value();
    // What the user waits for: the figure in the target, or at least our keystroke.
    imageAt_ = handed ? handed->takenAt.value_or(handed->keyAt) : QDateTime::currentDateTime();
    if (png_) imageName_ = save(*p_.history, *png_);
}

// Where on the screen the figure was taken, for the record; read after the paste, never before it.
QCoro::Task<> CaptureRelease::spot() {
    if (!png_ || !r_.grab) co_return;
    const QImage image = co_await imageOf(r_.grab);
    if (!image.isNull() && r_.screen) spot_ = p_.figure->spot(image, r_.screen, r_.marks);
}

QCoro::Task<> CaptureRelease::cloudText(QFuture<void> noteAfter) {
    words_ = co_await words(p_, r_.take, r_.payload, r_.screen, r_.stream, r_.skip, r_.outputLanguage, noteAfter);
}

// A durable result is pasted by one party only: the capture claims it before pasting, and leaves it
// to the records page when the claim is refused or cannot be made.
bool CaptureRelease::claim() {
    if (words_.text.isEmpty() || !r_.stream) return true;
    try {
        claimed_ = r_.stream->beginAutomaticDelivery();
    } catch (...) {
        failed(QStringLiteral("认领结果"), std::current_exception());
        // The journal holds the result only when the durable path kept one; otherwise there is
        // nothing to recover from, and saying so would send the user looking for it.
        const auto op = r_.stream->creditOperationID();
        if (op && p_.cloud->journalHolds(*op)) p_.gates->toast(p_.gates->L("结果已保存，请从记录中恢复。"), r_.screen, toastSeconds);
    }
    if (!claimed_ && r_.question) p_.delivery->failQuestion(*r_.question);
    return claimed_;
}

// Learned fixes apply to text in the language spoken, not to a translation: a text is translated only
// when the user chose another output language for this capture and the service confirmed one. Every
// capture asks for the interface language, which the service confirms too.
void CaptureRelease::fix() {
    const bool translated = r_.translationRequested && r_.stream && r_.stream->confirmedOutputLanguage().has_value();
    fixed_ = translated ? words_.text : p_.delivery->applyFixes(words_.text);
    translated_ = translated && !words_.text.isEmpty();
}

void CaptureRelease::answer() {
    DeliveryPort::Answer answer;
    answer.image = png_.value_or(QByteArray());
    answer.text = fixed_;
    answer.raw = words_.raw;
    answer.marks = QJsonDocument(r_.payload).toJson(QJsonDocument::Compact);
    const bool delivered = p_.delivery->answerQuestion(*r_.question, answer);
    if (!delivered) p_.gates->toast(p_.gates->L("问题已过期，结果已保存在记录中。"), r_.screen, toastSeconds);
    keep(fixed_, delivered && png_ && !fixed_.isEmpty(), translated_);
    complete();
}

// The text after the figure, labelled with its number, never sooner than 0.2 s after the figure.
QCoro::Task<> CaptureRelease::pasteText() {
    if (!png_ && words_.text.isEmpty()) {
        keep(QString(), false, false);
        co_return;
    }
    QString text = fixed_;
    if (png_) {
        text = p_.figure->figureLabel(r_.outputLanguage, r_.figure) + (fixed_.isEmpty() ? QString() : "\n" + fixed_);
        if (r_.breakLine) text = "\n\n" + text;
    }
    const qint64 gapMs = Paster::kTextAfterImageMs - imageAt_.msecsTo(QDateTime::currentDateTime());
    if (gapMs > 0) co_await sleepAtLeast(gapMs);
    if (text.isEmpty()) {
        keep(QString(), false, translated_);
        p_.history->log(logLine(QString()));
        co_return;
    }
    const TextDelivery sent = co_await deliverText(*p_.delivery, text, png_, imagePasted_, r_.destination, log());
    textAt_ = sent.handover ? sent.handover->takenAt.value_or(sent.handover->keyAt) : QDateTime::currentDateTime();
    if (r_.stream && r_.stream->creditOperationID()) {
        KillPoint::at("pasteKeystroke");
        // The editor fetches the text from us after the keystroke: a paste counts as completed only
        // once it has had time to, so a crash in between leaves it open for recovery.
        if (sent.pasted) co_await sleepAtLeast(kPasteSettleMs);
    }
    // A text that was not pasted stays open in the journal, where the recovery sheet offers it.
    if (sent.pasted) {
        complete();
        p_.delivery->watchEdits(sent.text, 0.3);
    } else {
        p_.gates->toast(png_ ? p_.gates->L("输入位置已变化，图文已复制。点回输入框按 Ctrl+V。") : p_.gates->L("输入位置已变化，文字已复制。点回输入框按 Ctrl+V。"),
                 r_.screen, toastSeconds);
    }
    keep(sent.text, sent.pasted && png_ && imagePasted_ && !words_.text.isEmpty(), translated_);
    p_.history->log(logLine(sent.text));
}

// Marks the claimed result as pasted. When that cannot be written the result stays open in the
// journal, where the records page offers it again; the capture itself is done.
void CaptureRelease::complete() {
    if (!claimed_) return;
    try {
        r_.stream->completeAutomaticDelivery();
    } catch (...) {
        failed(QStringLiteral("记下已贴"), std::current_exception());
    }
}

void CaptureRelease::keep(const QString& pasted, bool sent, bool translated) {
    p_.history->saveRecord(record(pasted, sent, translated), r_.take ? r_.take->url : QString());
}

void CaptureRelease::failed(const QString& step, std::exception_ptr error) {
    p_.history->log(QStringLiteral("交付出错: %1 (%2)").arg(step, describe(error)));
}

CaptureRelease::Log CaptureRelease::log() const {
    return [history = p_.history](const QString& line) { history->log(line); };
}
