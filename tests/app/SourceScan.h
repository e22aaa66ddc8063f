#pragma once
// Reading the program's own sources in tests: the code without its comments, and its string literals.
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <functional>

namespace SourceScan {

inline QString unescape(const QString& literal) {
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const QChar n = literal[++i];
        out += n == 'n' ? QChar('\n') : n == 't' ? QChar('\t') : n;
    }
    return out;
}

// The code with its comments blanked out, string literals kept.
inline QString withoutComments(const QString& code) {
    QString out;
    out.reserve(code.size());
    enum { plain, string, character, line, block } state = plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i], next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (state) {
        case plain:
            if (c == '/' && next == '/') state = line;
            else if (c == '/' && next == '*') state = block;
            else if (c == '"') state = string;
            else if (c == '\'' ) state = character;
            break;
        case string:
        case character:
            if (c == '\\') {
                out += c;
                out += next;
                ++i;
                continue;
            }
            if ((state == string && c == '"') || (state == character && c == '\'')) state = plain;
            break;
        case line:
            if (c == '\n') state = plain;
            break;
        case block:
            if (c == '*' && next == '/') {
                state = plain;
                ++i;
                out += ' ';
                continue;
            }
            break;
        }
        out += (state == line || state == block) ? QChar(' ') : c;
    }
    return out;
}

// The string literals of code without comments, each with its line and its escapes resolved. A
// character literal such as '"' starts no string.
inline void literalsOf(const QString& code, const std::function<void(int line, const QString& text)>& each) {
    int line = 1, from = 0;
    enum { plain, string, character } state = plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '\n') ++line;
        if (state != plain && c == '\\') {
            ++i;
            continue;
        }
        if (state == plain && c == '"') {
            state = string;
            from = int(i) + 1;
        } else if (state == string && c == '"') {
            state = plain;
            each(line, unescape(code.mid(from, i - from)));
        } else if (state == plain && c == '\'') {
            state = character;
        } else if (state == character && c == '\'') {
            state = plain;
        }
    }
}

// Every string literal of every .cpp and .h under `root`, with its file (relative to root) and line.
inline void literals(const QString& root, const std::function<void(const QString& file, int line, const QString& text)>& each) {
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString file = f.fileName().mid(root.size() + 1);
        literalsOf(withoutComments(QString::fromUtf8(f.readAll())), [&](int line, const QString& text) { each(file, line, text); });
    }
}

}  // namespace SourceScan
