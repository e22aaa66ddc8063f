/*
 * Loads the version history and picks the lines to show in one language. The file is read on the
 * first call of all(), passed through parse, parseOne and parseNotes, and the resulting list is
 * kept for the life of the process. A failure at any of these levels travels up as an empty
 * optional and ends as an empty list.
 */
#include "updates/ReleaseNote.h"

#include "base/Paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr qint64 maxFileBytes = 4 * 1024 * 1024;

std::optional<ReleaseNote> parseOne(const QJsonValue& value) {
    // toObject() gives an empty object for any other type, so the lookups below are harmless
    // before the isObject() test.
    const QJsonObject o = value.toObject();
    const QJsonValue version = o.value("version"), date = o.value("date");
    if (!value.isObject() || !version.isString() || !date.isString()) return std::nullopt;
    auto notes = ReleaseNote::parseNotes(o.value("notes"));
    if (!notes) return std::nullopt;
    return ReleaseNote{version.toString(), date.toString(), std::move(*notes)};
}
}  // namespace

const QList<ReleaseNote>& ReleaseNote::all() {
    static const QList<ReleaseNote> notes = [] {
        QFile file(Paths::dataDir() + "/release_notes.json");
        // A failed read is kept too: the list stays empty until the next start. A file of exactly
        // 4194304 bytes is still read.
        if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes) return QList<ReleaseNote>{};
        return parse(file.readAll());
    }();
    return notes;
}

QList<ReleaseNote> ReleaseNote::parse(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isArray()) return {};
    QList<ReleaseNote> out;
    for (const QJsonValue& v : doc.array()) {
        auto note = parseOne(v);
        // Notes already parsed are dropped as well, so callers get the whole history or nothing.
        if (!note) return {};
        out << std::move(*note);
    }
    return out;
}

std::optional<ReleaseNote::Notes> ReleaseNote::parseNotes(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    Notes notes;
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isArray()) return std::nullopt;
        QStringList lines;
        for (const QJsonValue& line : it.value().toArray()) {
            if (!line.isString()) return std::nullopt;
            lines << line.toString();
        }
        notes.insert(it.key(), lines);
    }
    return notes;
}

QStringList ReleaseNote::pick(const Notes& notes, Lang lang) {
    if (notes.contains(lang.rawValue())) return notes.value(lang.rawValue());
    // With only zh-Hans and en present, zhHant gets the zh-Hans lines, while a language with
    // neither entry of its own nor this rule gets en.
    if (lang == Lang::zhHant && notes.contains("zh-Hans")) return notes.value("zh-Hans");
    return notes.value("en");
}
