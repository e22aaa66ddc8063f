#pragma once
// Test speech: espeak-ng says a sentence into a WAV file, read back as the cloud's 24 kHz 16-bit mono PCM.
#include <QByteArray>
#include <QString>

namespace SpeechWav {
// Writes `text` spoken by espeak-ng to `path`; false when espeak-ng is missing or fails.
bool say(const QString& text, const QString& path);
// The file as 16-bit little-endian mono PCM at 24000 samples per second; empty when unreadable.
QByteArray pcm24k(const QString& path);
}
