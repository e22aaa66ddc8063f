#pragma once
// Test speech: espeak-ng says a sentence into a WAV file.
#include <QString>

namespace SpeechWav {
// Writes `text` spoken by espeak-ng to `path`; false when espeak-ng is missing or fails.
bool say(const QString& text, const QString& path);
}
