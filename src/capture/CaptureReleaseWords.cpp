// The cloud text of a capture, with the user told when there will be none and why.
#include "capture/CaptureRelease.h"

#include <qcoro/qcorofuture.h>

namespace {
// Seconds for the toasts that report a result or a failure; the progress note below has its own,
// longer time.
constexpr double toastSeconds = 2.4;

QString micNote(const std::optional<CaptureTake>& take) {
    return take ? QStringLiteral(" [%1, %2]").arg(take->device, take->level) : QString();
}

// Needs both endAt and ms; without either the note is empty. With endSent 1000, endAt 1080, ms 600
// and result 1750 it gives 80 ms up and 1750 - 1080 - 600 = 70 ms down.
QString timingNote(const std::optional<StreamTimings>& t) {
    if (!t || !t->endAt || !t->ms) return {};
    return QStringLiteral(" 上行 %1ms 下行 %2ms").arg(*t->endAt - t->endSent).arg(t->result - *t->endAt - *t->ms);
}

qint64 orMinusOne(const std::optional<qint64>& v) { return v.value_or(-1); }
}

// The early exits are tested in order: offline first, then no audio, then no stream. The first two
// cancel a stream that was passed in, since finish() will not be called on it.
QCoro::Task<CaptureRelease::Words> CaptureRelease::words(const SessionPorts& p, std::optional<CaptureTake> audio,
                                                         bool micFailed, QJsonArray boxes, QScreen* screen,
                                                         std::shared_ptr<CaptureStream> stream,
                                                         std::optional<QString> skip, QString outputLanguage,
                                                         QFuture<void> noteAfter) {
    const QString cloud = QStringLiteral("cloud");
    if (skip == QStringLiteral("断网")) {
        if (stream) stream->cancel();
        p.gates->toast(p.gates->L("网络或服务不可用，可截图；语音暂不可用"), screen, toastSeconds);
        co_return Words{{}, QStringLiteral("断网"), {}, cloud, QStringLiteral("断网")};
    }
    if (!audio) {
        if (stream) stream->cancel();
        // A capture without speech is a normal case: no toast and no fallback, unlike a microphone
        // that failed.
        if (!micFailed) co_return Words{{}, QStringLiteral("没录音"), {}, cloud, std::nullopt};
        p.gates->toast(p.gates->L("麦克风没有响应，这次没录到声音。"), screen, toastSeconds);
        co_return Words{{}, QStringLiteral("麦克风没响应"), {}, cloud, QStringLiteral("麦克风没响应")};
    }
    if (!stream) {
        p.gates->toast(p.gates->L("云端没连上，这次没贴文字。再按住说一次"), screen, toastSeconds);
        // Without a skip reason, `how` shows "?" while the fallback still gets a readable text.
        co_return Words{{}, QStringLiteral("没连云端(%1)").arg(skip.value_or(QStringLiteral("?"))) + micNote(audio), {}, cloud,
                        skip.value_or(QStringLiteral("没连云端"))};
    }
    // A QCoro task starts running when called, so the stream is already finishing while the
    // figure's paste is awaited below.
    QCoro::Task<StreamOutcome> finishing = stream->finish(boxes, outputLanguage);
    // A default-constructed QFuture counts as finished, so a caller that passes none goes straight
    // on.
    co_await noteAfter;
    p.gates->toast(p.gates->L("AI 整理中…"), screen, 15);
    const StreamOutcome outcome = co_await std::move(finishing);
    // Must come before the toasts below, or it would take them away instead of the progress note.
    p.gates->hideToast();
    if (outcome.ok) {
        // A degraded result still returns its text; the fallback set below marks it in the record.
        if (outcome.degraded) p.gates->toast(p.gates->L("本次结果未完整整理，请核对后再使用。"), screen, toastSeconds);
        const QString how = QStringLiteral("云端 ready %1ms 服务器 %2ms 转写 %3ms 整理 %4ms")
                                .arg(orMinusOne(stream->readyAfter()))
                                .arg(orMinusOne(outcome.ms))
                                .arg(orMinusOne(outcome.asrMs))
                                .arg(orMinusOne(outcome.llmMs)) +
                            timingNote(stream->netTimings()) + (outcome.degraded ? QStringLiteral(" (未完整整理)") : QString()) +
                            micNote(audio);
        co_return Words{outcome.text, how, outcome.raw, cloud,
                        outcome.degraded ? std::optional<QString>(QStringLiteral("未完整整理")) : std::nullopt};
    }
    const QString& reason = outcome.reason;
    // The only outcome whose path is "credit" instead of "cloud"; the record stores that path as
    // "asr".
    if (reason == QStringLiteral("credit_result_pending")) {
        p.gates->toast(p.gates->L("结果仍在处理中，可从记录恢复。"), screen, toastSeconds);
        co_return Words{{}, QStringLiteral("等待结果"), {}, QStringLiteral("credit"), reason};
    }
    if (reason == QStringLiteral("output_language_failed")) {
        p.gates->toast(p.gates->L("本次目标语言处理失败，未贴入文字，请重试。"), screen, toastSeconds);
        co_return Words{{}, QStringLiteral("输出语言失败") + micNote(audio), {}, cloud, reason};
    }
    // With a refused token no toast is shown here, but the reason is still returned and recorded.
    if (!p.cloud->tokenRefused())
        p.gates->toast(reason == QStringLiteral("云端回空") ? p.gates->L("这段没转出文字。再按住说一次") : p.gates->L("云端没连上，这次没贴文字。再按住说一次"),
                screen, toastSeconds);
    co_return Words{{}, QStringLiteral("云端没成(%1)").arg(reason) + micNote(audio), {}, cloud, reason};
}
