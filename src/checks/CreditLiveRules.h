#pragma once
// What the two live runs of the durable-operation check send and what they require of the result:
// the speech file of a direction, the marks of the moment, and the text rules (the proper name, the
// closing version, the three mark references, the dimensions).
#include <QJsonArray>
#include <QList>
#include <QString>

namespace CreditLiveRules {
constexpr qint64 kRate = 24000;
constexpr qint64 kChunkBytes = 4800;               // 0.1 s of 16-bit mono PCM
constexpr qint64 kBytesPerSecond = 2 * kRate;
constexpr qint64 kProgressBytes = 60 * kBytesPerSecond;
constexpr qint64 kShortfall = 7200;                // 0.3 s of samples
inline const char* const kVocab = "Kestu,Lyrra,PNG,JPEG,CSV,UTF,Option";

QStringList protectedVocab();
// "en" for English speech, "zh" for anything else.
QString label(const QString& source);
// "synthetic-<label>-<seconds>.wav".
QString speechFile(const QString& source, int seconds);

// The byte offsets of the three marks in a recording of `samples` samples (12 %, 48 % and 82 %).
QList<qint64> markOffsets(qint64 samples);
// The marks sent once the chunk at `offset` is out: every mark so far, each {"n", "t", "box"}; "t" in
// whole seconds when `wholeSeconds`, else in seconds with their fraction. Empty between marks.
QJsonArray marksAt(qint64 offset, qint64 samples, bool wholeSeconds);

bool nameKept(const QString& text);           // "lyrra", any case
bool versionKept(const QString& text);        // "72", "seventy-two", "seventy two" or "七十二"
bool arabicVersion(const QString& text);      // "72"
bool eachMarkOnce(const QString& text);       // ①, ② and ③ exactly once each
bool dimensionsKept(const QString& text);     // 16, 24, 48 and 120 as whole numbers
}
