#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The words recognition and the cloud clean-up should get right: the user's own list in vocab.txt, the
// words of learned fixes and a built-in list. The file's words are kept until the file changes, so an
// edit counts from the next capture on; only its first 256 KiB are read. Any thread.
namespace Vocab {
// <support>/vocab.txt, beside corrections.json.
QString userFile();
const QStringList& builtIn();
// The user's words, in file order (a repeated line is listed again). Lines that are not UTF-8 are
// skipped, the rest kept; the user is told once.
QStringList user();
struct Decoded {
    QString text;      // the lines that decode, joined with line feeds
    int badLines = 0;  // lines between line feeds that are not UTF-8
};
Decoded decode(const QByteArray& bytes);
// The user's words, then the words of learned fixes, each once.
QStringList personalWords();
// The personal words, then the built-in list, each once.
QStringList words();
// Writes the commented starter file when there is none.
void seed();
// The seeded content.
QString seedText();

// Where the words of learned fixes come from: the application wires in the shared corrections store;
// an empty function means none.
void setLearnedWords(std::function<QStringList()> source);
// The user words of a file's text (split at any newline, trimmed, comments and blank lines dropped).
QStringList parse(const QString& text);
}
