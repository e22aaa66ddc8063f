#pragma once
#include "shots/Redactor.h"

#include <QList>
#include <QString>

// What to cover in one line of text, by the rows of the table of secret kinds (SecretKinds): the
// exact rules over what is written, and their loose forms over what the reader gave back.
namespace SecretMatch {

// One stretch to cover; `longToken` when only the long-token rule asked for it.
struct Cover {
    Redactor::Range range;
    bool longToken = false;
};

// The exact rules: every pattern match and the value of every labelled secret.
QList<Redactor::Range> exact(const QString& line, const Redactor::Rules& rules);
// Long tokens holding upper and lower case letters and digits, neither hash nor UUID; in a second
// reading (`again`) with two capitals and two small letters at least.
QList<Redactor::Range> longTokens(const QString& line, const Redactor::Rules& rules, bool again);

// What to cover in a line as the reader gave it (a tab stands between two readings of one row): the
// exact rules and the loose forms of every kind, the value after every label word, keys split by
// blanks the reader imagined, each widened to the whole token it lies in; stretches that overlap are
// united.
QList<Cover> covers(const QString& line, bool again);

}
