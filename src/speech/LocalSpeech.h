#pragma once
#include "base/Lang.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

class QThreadPool;

// On-device speech helpers not tied to a running recording.
namespace LocalSpeech {
// One recognised run of text and when it starts, in seconds from the start of the audio.
struct Piece {
    QString text;
    double at = 0;
    bool operator==(const Piece&) const = default;
};

// The recognition format: 16-bit signed mono PCM at this rate (the take file and recogniser input).
constexpr int sampleRate = 16000;

// The recognition locale of a language ("zh_CN" for Simplified Chinese; the desktop's for system).
QString localeFor(Lang lang);
// The recognition locale of the interface language.
QString locale();

// Loads the recogniser of `locale()` in the background, so that the first capture's preview does not
// wait for it. Nothing happens when no model fits the language.
void prepare();

// The whole audio file, recognised on this device: pieces in order, empty when anything fails.
QCoro::Task<QList<Piece>> transcribe(const QString& path);
// The same, blocking the calling thread (check modes and worker threads).
QList<Piece> transcribeNow(const QString& path);

// The playing length of an audio file in seconds; 0 when it cannot be read.
double duration(const QString& path);

// One display line: the texts joined and trimmed, blanks next to Chinese or Japanese characters and
// full-width punctuation removed.
QString display(const QList<Piece>& pieces);

// The threads recognition runs on.
QThreadPool& pool();
}
