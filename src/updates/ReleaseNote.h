#pragma once
#include "base/Lang.h"

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One release as the version history lists it. The shipped file release_notes.json is an array of
// {"version", "date", "notes": {"<lang>": [lines]}}, newest first; any object that lacks a key or has a
// value of another type makes the whole file unusable.
struct ReleaseNote {
    using Notes = QHash<QString, QStringList>;

    QString version;
    QString date;
    Notes notes;

    // The shipped notes, read once; empty when the file is missing, unreadable or malformed.
    static const QList<ReleaseNote>& all();
    static QList<ReleaseNote> parse(const QByteArray& json);
    // {"<lang>": [lines]}, or none when it is not exactly that shape.
    static std::optional<Notes> parseNotes(const QJsonValue& value);
    // The lines for `lang`: its own, else (Traditional Chinese only) Simplified Chinese, else English,
    // else none. A present but empty entry is used as it is.
    static QStringList pick(const Notes& notes, Lang lang);

    QStringList lines() const { return pick(notes, Lang::current()); }
};
