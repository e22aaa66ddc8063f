#pragma once
#include "base/Lang.h"
#include "base/TextFormat.h"

#include <QString>

// A user-facing text in the interface language. The Simplified-Chinese source text is the lookup key;
// a text no table has comes back as written. Callable from any thread.
//
//   L("跟随系统")                 no arguments: returned as is, a "%" stays a "%"
//   L("鼠标键 %ld", button + 1)    printf-style placeholders filled by TextFormat
//
// A translation whose placeholders differ from its source's is not used: the source text is formatted
// instead, so a bad table entry can never misplace or drop an argument.
QString L(const QString& source);

// A text with an integer argument follows the language's singular for its first integer: "1 day".
template <typename... Args>
QString L(const QString& source, const Args&... args) {
    const Lang lang = Lang::current();
    const QList<FormatArg> list{FormatArg(args)...};
    return TextFormat::localized(lang.templateFor(source, TextFormat::count(list)), source, list, lang.locale());
}

// Marks a source text that is kept in a table or variable and looked up with L later, so the
// translation-coverage test finds it: L_NOOP("深色").
#define L_NOOP(text) QStringLiteral(text)
