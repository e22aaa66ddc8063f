#pragma once
#include "platform/TextRecognizer.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// What only stands in for a secret and is none: mask glyphs ("••••", "****"), a stand-in word ("hidden",
// "未设置"), words in angle brackets ("<your key>"). One rule, asked of a value as read, of the value that
// starts at a place in a line, of another reading of the place, and of the ink itself.
namespace StandIn {
// What a stretch covered by an earlier pass reads as, in a later one: a stand-in for whatever it hides.
inline constexpr QChar covered = QChar(0x2588);  // █
// Mask glyphs or a stand-in word as they stand, no misreading of them.
bool shape(const QString& value);
// `shape`, or mask glyphs the reader took for one or two letters over and over.
bool text(const QString& value);
// Whether the value that starts at `from` in `line` is a stand-in as written: in angle brackets up to the
// closing one in its cell (or the cell's end, where a reading cut it off), the word, or a covered stretch.
bool at(const QString& line, qsizetype from);
// Whether another of `lines` reads a stand-in of Chinese characters, mask glyphs or words in angle
// brackets over most of `box`.
bool readElsewhere(const QRect& box, const QList<TextRecognizer::BoxedLine>& lines);
// Whether the ink in `box` of `gray` is one glyph drawn four times or more (******, ••••, ••••-••••): a
// mask the reader took for letters ("FORK", "*##rkeH8"). No key is one character over and over.
bool drawn(const QImage& gray, const QRect& box);
}
