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
// Runs of key characters with the shape of a key whatever their prefix (KeyShape::tokenShaped), or the
// parts of a link or path that have it.
QList<Redactor::Range> longTokens(const QString& line, const Redactor::Rules& rules);

// What to cover in a line as the reader gave it (a tab stands between two readings of one row): the
// exact rules and the loose forms of every kind, the value after every label word, keys split by
// blanks the reader imagined, each widened to the whole token it lies in; stretches that overlap are
// united.
QList<Cover> covers(const QString& line);

// What is public by design however random it reads (a publishable key, an OAuth client's id, a message's
// id in an address's shape), at `r` in `line`.
bool publicValue(const QString& line, Redactor::Range r);
// Seven digits or more, most of what is there: a phone number however it is written.
bool phoneLike(QStringView v);
// One group of an app password's four as the reader gives them: four small letters, an l read as I or !.
inline const QString appGroup = QStringLiteral("[a-zI!]{4}");
// The first one to three groups of an app password, one of them without a vowel (no word of prose: "weak",
// "done", "read this").
bool appPasswordStart(QStringView groups);

// Where each integrity hash lies ("sha512-" and its digest), the reader's blanks inside it: no secret.
QList<Redactor::Range> integrityHashes(const QString& line);

}
