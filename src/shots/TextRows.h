#pragma once
#include "platform/TextRecognizer.h"

#include <QList>

#include <optional>

// The reader returns one row of text as several lines where its words stand far apart (a form's label
// column and its value, a table's cells) and now and then splits a key. Their first readings are joined
// here by the rows they share, left to right: a blank between two close together (a split run), a tab
// between two farther apart (cells or columns).
namespace TextRows {
// Each row that the reader returned as two readings or more, joined; a reading of the same place
// twice (overlapping bands) counts once.
QList<TextRecognizer::BoxedLine> joined(const QList<TextRecognizer::BoxedLine>& lines);
// A label word that stands as a cell of its own (a table's heading) joined with the word under it in
// the next row below: "API key\t<the key>".
QList<TextRecognizer::BoxedLine> headed(const QList<TextRecognizer::BoxedLine>& lines);

// A value whose name stands on a row above ("db_password": { … "value": "…"; "- name: DB_PASSWORD" over
// "value: …"): for each "value" key within four rows (six of its heights) below a secret's label, no further right than it,
// the label's row and the value joined as "<row>\t<value>", the value's boxes kept.
QList<TextRecognizer::BoxedLine> namedValues(const QList<TextRecognizer::BoxedLine>& lines);

// A label that only a second reading made out (the Latin model gives "秘钥:" as "ASA:"), joined with what
// the other readings of its row hold past it, from the nearest place one goes on: a form's value stands
// too far off for the second reading, which takes in the label and the next words, to hold it, and a
// closer reading may end a few letters into the value ("+secret=ud") where another reading goes on.
QList<TextRecognizer::BoxedLine> labelsReadAgain(const QList<TextRecognizer::BoxedLine>& lines);

// Characters `from` to `to` of a reading.
struct Stretch {
    const TextRecognizer::BoxedLine* line = nullptr;
    qsizetype from = 0, to = 0;
};

// The rest of a long key that a terminal or a narrow cell wrapped onto the next row: the first word of
// the row right below the key, where the key's block of text begins, shaped like a key's tail and much
// shorter than the key's row. `from` to `to` is the key in `line`.
std::optional<Stretch> wrappedTail(const QList<TextRecognizer::BoxedLine>& lines, const TextRecognizer::BoxedLine& line,
                                qsizetype from, qsizetype to);
// The body of each private key between its opening and closing lines: every character below the
// opening line and above the closing one, from the opening line's left edge to a key line's width.
QList<Stretch> keyBlocks(const QList<TextRecognizer::BoxedLine>& lines);

// Rows between two keys that each fill their row, one above the other at one left edge, within a few
// rows: the middle of a key wrapped over many rows of a narrow cell, where the reader gave a row as words
// ("…Smppr4ccdt joh6tnOHe3aa") or lost a piece's mark. `keys`: the boxes of keys that fill their rows.
QList<Stretch> betweenKeys(const QList<TextRecognizer::BoxedLine>& lines, const QList<QRect>& keys);

// The fields of comma-separated rows under a heading row of names (a CSV file in an editor or a
// terminal) whose name is a secret's label ("name,url,username,password,totp"): each such field below,
// in rows with as many fields, down to the first row without.
QList<Stretch> csvFields(const QList<TextRecognizer::BoxedLine>& lines);

// Rows of one-time codes under a line that speaks of codes ("Save these recovery codes…": 505298 641709):
// each such row, two codes or more of six to ten digits.
QList<Stretch> codeRows(const QList<TextRecognizer::BoxedLine>& lines);

// A value alone on its row right under the command or label that asks for it, as tools print them: a
// code of digits under one that names a one-time code or PIN ("$ pass otp bank" over "058643"), a
// password-shaped word under one that holds a secret's label ("$ nmcli -s -g wifi-sec.psk …" over
// "klitter97rugbrod").
QList<Stretch> valuesAlone(const QList<TextRecognizer::BoxedLine>& lines);

// A code of digits or a password of words and digits on its own among words the Latin model was unsure
// of: a label in a script the reader does not know asks for it ("…703941…" in an Arabic, Hebrew or Thai
// message, "…gulab_dosti25…" in an Urdu one), so the value's shape is all there is to go by. A year, a
// time, a date, an amount or a part of a longer number is no code; a reference of capitals and digits no
// password. Hex digits as long as a key's are one ("…b667abbe6929da722511742b3fde4020…" in an Odia form),
// unless the line names a hash.
QList<Stretch> valuesAmongOtherScript(const QList<TextRecognizer::BoxedLine>& lines);

// The rows of a wallet's recovery phrase that a narrow column wrapped: rows of its list's words one right
// under the other, twelve words or more in all, five of them different at least (each row alone may be too
// short to tell from prose).
QList<Stretch> phraseRows(const QList<TextRecognizer::BoxedLine>& lines);

// A key this long may run past the end of its row.
inline constexpr int wrappedKey = 20;
}
