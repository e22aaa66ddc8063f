#pragma once
// The stand-in's deterministic clean-up: timed words and the capture's marks in, tidy text out.
// Words spoken before the first mark form an opening sentence; every mark gets a line that starts
// with its circled number (① … ⑳, then "(21)") followed by the words spoken while it was the
// newest mark. The real service uses a language model; tests only need a stable, readable shape.

#include "SpeechDecoder.h"

#include <QJsonArray>
#include <QList>
#include <QString>

namespace Tidy {
// "①".."⑳" for 1..20, "(n)" beyond.
QString label(int number);
// Joins words into a sentence: first letter upper case, a full stop unless it ends with one.
QString sentence(const QStringList &words);
// The clean text of a recording. `marks` is the capture's marks payload ("n", "t" in seconds).
QString compose(const QList<SpokenWord> &words, const QJsonArray &marks);
// The words as heard, joined by single blanks.
QString raw(const QList<SpokenWord> &words);
}
