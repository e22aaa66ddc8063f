#pragma once
#include <QChar>
#include <QString>

// Chinese, Japanese and Korean characters and their punctuation, full-width forms among them. Chinese and
// Japanese are written without blanks between words; the reader puts blanks between Korean syllables at
// random, so Korean is taken without them too.
namespace Cjk {
inline bool is(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xAC00 && u <= 0xD7A3) ||
           (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF);
}
// The same characters, as the inside of a regular expression's character class.
inline QString range() {
    return QStringLiteral("\\x{2E80}-\\x{9FFF}\\x{AC00}-\\x{D7A3}\\x{F900}-\\x{FAFF}\\x{FE30}-\\x{FE4F}\\x{FF00}-\\x{FFEF}");
}
}
