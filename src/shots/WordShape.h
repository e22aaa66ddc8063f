#pragma once
#include <QString>

// What a word the Latin model read looks like, which decides how much more reading its line gets:
// whether it may begin a secret, whether another script may hide behind it, whether it counts when the
// line's confidence is weighed.
namespace WordShape {
// May begin a secret: a documented key prefix, the start of a web token or a private key, an address, a
// password-like label, a long run of mixed letters and digits, or a phone number.
bool suspect(const QString& word);
// Latin that no other script comes out as (a hash, read well or misread a character or two, a web address
// without credentials, a name in code, a file name, a key that begins with its documented prefix): the
// Chinese model need not read it again.
bool plainlyLatin(const QString& word);
// Letters alone whose case changes four times or more ("sAuMpLys"): read with little confidence, the Latin
// model's way with a script it does not know rather than a name in code.
bool chopped(const QString& word);
// Read with little confidence, it does not make its line doubtful.
bool plainWord(const QString& word);
// How many words before a key-like `value` a short label in another script may stand: 1 for "14:" right
// before it, 2 for "E88" with a separator between; 0 for none. Such a label is read again with the
// Chinese model however sure the Latin one was, as the value is only masked when its label is known.
int labelBack(const QString& twoBack, const QString& previous, const QString& value);
// A value of a few letters right after a label and its separator: a placeholder in Chinese ("未设置")
// comes out of the Latin model so ("Fixe"), and is read again with the Chinese model before it is taken
// for a password.
bool shortAfterLabel(const QString& twoBack, const QString& previous, const QString& value);
// Two to five letters: what the Latin model makes of a short Chinese word. Alone on its line it may be a
// form's or a table's cell whose label stands further along the row ("AIRE" for "未设置" after "密码："),
// and is read again with the Chinese model too.
bool fewLetters(const QString& word);
// The same with a dash among the letters: Japanese katakana's long-vowel mark, which the Latin model reads
// as one ("NAI-K" for "パスワード").
bool fewLettersDashed(const QString& word);
}
