#pragma once
#include "speech/LocalSpeech.h"
#include "speech/Pauses.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// Recognises a running recording on the device, for the preview while the user speaks. Recognition runs
// on a thread of its own; `feed` (audio thread) only queues the block and measures it, and never waits
// for a lock. After each spoken phrase followed by 0.3 s of quiet the recogniser is asked to settle
// the phrase. One object serves one recording.
class LiveSpeech {
public:
    // The text heard so far, and whether it is settled: final results only, reaching as far as any
    // guess seen so far, and `finish` not begun. Called on the recognition thread.
    using OnHeard = std::function<void(const QList<LocalSpeech::Piece>& pieces, bool settled)>;

    explicit LiveSpeech(OnHeard onHeard, const QString& locale = LocalSpeech::locale());
    ~LiveSpeech();
    LiveSpeech(const LiveSpeech&) = delete;
    LiveSpeech& operator=(const LiveSpeech&) = delete;

    // Audio thread: one 16 kHz mono block.
    void feed(const qint16* samples, qsizetype count);
    // Ends the input and returns the text of the whole recording; nothing when recognition never
    // started or could not close. Not combined with `cancel`.
    QCoro::Task<std::optional<QList<LocalSpeech::Piece>>> finish();
    // Ends the input and drops the recognition at once; no callback follows.
    void cancel();

    // Why no preview came, for the diagnostic line: "识别没起来: …", "识别中断: …", "收尾出错: …".
    std::optional<QString> error() const;
    // The recogniser is running and takes requests to settle.
    bool ready() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
    Pauses pauses_;  // audio thread only
};
